// The three outside web addresses the screens open (data/flow/links.json).
#pragma once

#include <string>

namespace rr::flow {

struct Links {
  std::string PrivacyPolicyUrl;
  std::string StorePageUrl;
  std::string DeveloperPageUrl;
};

inline constexpr const char* kLinksFile = "flow/links.json";

// Reads the addresses; each is an http or https address, or "" (or no field) for a page the game
// does not have. A file with a fault is refused: DataError names the file and every field at
// fault (an empty address opens nothing and tells the player so).
Links load_links(const std::string& file);

}  // namespace rr::flow
