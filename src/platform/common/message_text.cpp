/*
 * Cuts by bytes first, then turns line breaks and tabs into spaces in the kept part.
 */
#include "platform/common/message_text.hpp"

namespace rr {

std::string cut_for_message(std::string_view text) {
  const bool cut = text.size() > kMessageValueLength;
  // A 41-byte text keeps at most 37 bytes, so the dots end at 40.
  size_t keep = cut ? kMessageValueLength - 3 : text.size();
  while (cut && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  std::string out(text.substr(0, keep));
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return cut ? out + "..." : out;
}

}  // namespace rr
