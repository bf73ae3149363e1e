// The privacy policy the game ships (data/flow/privacy_policy.json), read in the game itself so
// that the player can read what they accept without a network or a browser.
#pragma once

#include <string>
#include <vector>

namespace rr::flow {

struct PolicyText {
  std::string title;
  std::string updated;                  // when it last changed, as the reader shows it
  std::vector<std::string> paragraphs;  // at least one, none empty
};

inline constexpr const char* kPolicyFile = "flow/privacy_policy.json";

// A file with a fault is refused: DataError names the file and every field at fault.
PolicyText load_policy_text(const std::string& file);

}  // namespace rr::flow
