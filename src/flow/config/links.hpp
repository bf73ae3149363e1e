// The three outside web addresses the screens open (data/flow/links.json).
#pragma once

#include <string>

#include "flow/config/config_errors.hpp"

namespace rr::flow {

struct Links {
  std::string PrivacyPolicyUrl;
  std::string StorePageUrl;
  std::string DeveloperPageUrl;
};

inline constexpr const char* kLinksFile = "flow/links.json";

// Reads the addresses; each must be an http or https address, else it stays empty (the platform
// refuses to open an empty address) and a fault is recorded.
Links load_links(const std::string& file, ConfigErrors& errors);

}  // namespace rr::flow
