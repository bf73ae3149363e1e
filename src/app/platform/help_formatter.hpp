// The look of `--help`: every line within 80 columns, an option's value named in the player's
// words (`--quality low|medium|high|auto`, not the parser's types and checks), long descriptions
// wrapped under their column. The manual page is written from the same options (man_page.hpp).
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace rr::app {

inline constexpr int kHelpWidth = 80;
inline constexpr int kHelpColumn = 26;

// `text` broken at spaces into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> wrap_words(const std::string& text, int width);

// One row of two columns: `label` indented by two, `text` wrapped from `column` on; a label too
// wide for its column stands on its own line.
std::string help_row(const std::string& label, const std::string& text, int column);

// "--fps-cap N" or "-h, --help": how an option is named in the help and the manual.
std::string option_label(const CLI::Option& opt);

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(kHelpColumn); }
  std::string make_option(const CLI::Option* opt, bool is_positional) const override;
  std::string make_subcommand(const CLI::App* sub) const override;
  std::string make_description(const CLI::App* app) const override;
};

}  // namespace rr::app
