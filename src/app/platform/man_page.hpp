// The manual page (roff, section 6) written from the command line's own definition, so that it
// lists exactly the options `--help` lists, in the same words, beside the manual's other parts
// (manual_text.hpp). The build writes it with `railyard --man-page`.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace rr::app {

std::string man_page(const CLI::App& app, const std::string& version);

// `text` safe to stand as roff text: hyphens as \-, backslashes as \e, no line read as a request.
std::string roff_escape(const std::string& text);

}  // namespace rr::app
