/*
 * Turns the policy's JSON into a title, an update note and paragraphs, marking faults on their
 * nodes and reading on, so that one load can name several.
 */
#include "flow/config/policy_text.hpp"

#include "platform/data/data_file.hpp"

namespace rr::flow {

PolicyText load_policy_text(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    PolicyText policy;
    root.require("title", "the policy's title");
    policy.title = root.text("title", "");
    policy.updated = root.text("updated", "");
    std::vector<DataNode> paragraphs = root.list("paragraphs");
    if (paragraphs.empty()) root.fail_at("paragraphs", "at least one paragraph");
    for (const DataNode& p : paragraphs) {
      if (!p.json().is_string() || p.json().get<std::string>().empty()) {
        p.fail("a paragraph of text");
        // A bad entry is skipped without ending the loop, so later ones are reported as well.
        continue;
      }
      std::string text = p.json().get<std::string>();
      policy.paragraphs.push_back(text);
    }
    return policy;
  });
}

}  // namespace rr::flow
