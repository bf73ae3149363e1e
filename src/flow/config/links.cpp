#include "flow/config/links.hpp"

#include "flow/config/json_fields.hpp"

namespace rr::flow {
namespace {

bool is_web_address(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

std::string read_address(const JsonScope& s, const std::string& key) {
  auto it = s.node.find(key);
  if (it == s.node.end() || !it->is_string()) {
    s.errors.add(s.file, key, "an http or https address");
    return {};
  }
  std::string url = it->get<std::string>();
  if (!is_web_address(url)) {
    s.errors.add(s.file, key, "an http or https address");
    return {};
  }
  return url;
}

}  // namespace

Links load_links(const std::string& file, ConfigErrors& errors) {
  Links links;
  auto doc = read_json_file(file, errors);
  if (!doc) return links;
  JsonScope root{*doc, file, "", errors};
  links.PrivacyPolicyUrl = read_address(root, "PrivacyPolicyUrl");
  links.StorePageUrl = read_address(root, "StorePageUrl");
  links.DeveloperPageUrl = read_address(root, "DeveloperPageUrl");
  return links;
}

}  // namespace rr::flow
