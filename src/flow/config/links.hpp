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

// Reads the addresses; each must be an http or https address. A file with a fault is refused:
// DataError names the file and every field at fault (the platform refuses to open the empty
// addresses a caller falls back on).
Links load_links(const std::string& file);

}  // namespace rr::flow
