// A value from a file or the command line as a message shows it: on one line and at most 40
// characters, whatever its length, so that a megabyte in a file costs a message nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rr {

inline constexpr size_t kMessageValueLength = 40;

// `text` with line breaks as spaces, cut to kMessageValueLength characters (the last three
// "..." when cut), never inside a UTF-8 sequence.
std::string cut_for_message(std::string_view text);

}  // namespace rr
