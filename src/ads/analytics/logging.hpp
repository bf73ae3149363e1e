// The ad layer's log writer: the text goes to the engine's information log unchanged (callers
// write the "XJ >> " prefix themselves). Safe from any thread.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace rr {

class Logging {
 public:
  Logging() = delete;

  static void Log(std::string_view message);
  // Any other printable value is written in its text form.
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(const T& message) {
    std::ostringstream out;
    out << message;
    Log(std::string_view(out.str()));
  }
};

}  // namespace rr
