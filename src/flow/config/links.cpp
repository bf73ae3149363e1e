#include "flow/config/links.hpp"

#include "platform/data/data_file.hpp"

namespace rr::flow {
namespace {

bool is_web_address(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// An address is optional: absent or "" means the game has no such page, and its button says so.
std::string read_address(const DataNode& root, const std::string& key) {
  DataNode n = root.at(key);
  if (n.missing()) return {};
  if (n.json().is_string() &&
      (n.json().get<std::string>().empty() || is_web_address(n.json().get<std::string>())))
    return n.json().get<std::string>();
  n.fail("an http or https address, or \"\" for none");
  return {};
}

}  // namespace

Links load_links(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    Links links;
    links.PrivacyPolicyUrl = read_address(root, "PrivacyPolicyUrl");
    links.StorePageUrl = read_address(root, "StorePageUrl");
    links.DeveloperPageUrl = read_address(root, "DeveloperPageUrl");
    return links;
  });
}

}  // namespace rr::flow
