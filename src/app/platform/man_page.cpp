/*
 * Builds the page as one string of man macros, from top to bottom, out of the CLI::App and the
 * shared manual sections. man_page sets the order, while usage_of and options_of serve the main
 * command and its subcommands alike. Descriptions go through roff_escape, and the helpers that
 * write macros end their output with a newline, since a macro is recognised only at the start of a
 * line.
 */
#include "app/platform/man_page.hpp"

#include <CLI/CLI.hpp>
#include <cctype>

#include "app/platform/help_formatter.hpp"
#include "app/platform/manual_text.hpp"

namespace rr::app {
namespace {

constexpr const char* kDescription =
    "Railyard Rumble is a single-player 3D car-combat game. In each of ten levels the player's "
    "car faces AI-driven rivals in a small arena that trains cross; a level is won by wrecking as "
    "many rivals, or driving through as many moving checkpoints, as its mission asks before the "
    "clock runs out. Won levels pay earnings that buy further cars in the garage.\n"
    "Without a subcommand railyard opens the game window; where there is no display it says so "
    "and exits, and railyard demo plays without one. The game's advertising is simulated: no ad "
    "network is reached, and the privacy policy it asks the player to accept is shown in the game "
    "itself.";

// The roff name of an option: "\-\-fps\-cap" bold, its value's name italic.
std::string option_heading(const CLI::Option& opt) {
  std::string label = option_label(opt);
  if (opt.get_positional()) return ".I " + roff_escape(label) + "\n";
  // The search starts at the long name, past the space in "-h, --help". In "--fps-cap N" the space
  // is at index 9, which splits the label into "--fps-cap " and "N".
  size_t space = label.find(' ', label.find("--"));
  if (opt.get_type_size() == 0 || space == std::string::npos)
    return ".B \"" + roff_escape(label) + "\"\n";
  // .BI sets its arguments in bold and italic by turns and joins them without a gap, so the space
  // stays inside the first quoted one.
  return ".BI \"" + roff_escape(label.substr(0, space + 1)) + "\" \"" +
         roff_escape(label.substr(space + 1)) + "\"\n";
}

std::string paragraph(const std::string& text) {
  std::string out;
  bool first = true;
  std::string line;
  // The added newline flushes the last paragraph. Text of two lines gives the first, then .PP,
  // then the second.
  for (char ch : text + "\n") {
    if (ch != '\n') {
      line += ch;
      continue;
    }
    if (!first) out += ".PP\n";
    out += roff_escape(line) + "\n";
    first = false;
    line.clear();
  }
  return out;
}

bool shown_in_help(const CLI::Option* opt) {
  // CLI11 leaves options with an empty group out of its help.
  return !opt->get_group().empty();
}

std::string options_of(const CLI::App& app) {
  std::string out;
  for (const CLI::Option* opt : app.get_options(shown_in_help)) {
    out += ".TP\n" + option_heading(*opt) + roff_escape(opt->get_description()) + "\n";
  }
  return out;
}

std::string usage_of(const CLI::App& app, const std::string& prefix) {
  std::string out = ".B " + prefix + "\n";
  bool has_options = false;
  // Positionals are collected apart so that they follow [ options ] whatever order they were
  // declared in. The help option alone does not bring up [ options ].
  std::string positionals;
  for (const CLI::Option* opt : app.get_options(shown_in_help)) {
    if (opt->get_positional())
      positionals += ".I " + roff_escape(opt->get_name(true, false)) + "\n";
    else if (opt != app.get_help_ptr())
      has_options = true;
  }
  if (has_options) out += ".RI [ options ]\n";
  return out + positionals;
}

// A subcommand's footer (its exit status, laid out for --help) as one paragraph.
std::string footer_of(const CLI::App& sub) {
  std::string text = sub.get_footer();
  size_t start = text.find_first_not_of('\n');
  if (start == std::string::npos) return {};
  text = text.substr(start);
  // A blank or indented line would break the paragraph in roff, so line breaks become spaces.
  for (char& c : text)
    if (c == '\n') c = ' ';
  return ".PP\n" + roff_escape(text) + "\n";
}

std::string upper(std::string s) {
  // toupper is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string roff_escape(const std::string& text) {
  std::string out;
  bool line_start = true;
  for (char ch : text) {
    // \& prints nothing but keeps a leading dot or quote from starting a request: .config becomes
    // \&.config.
    if (line_start && (ch == '.' || ch == '\'')) out += "\\&";
    if (ch == '\\')
      out += "\\e";
    else if (ch == '-')
      out += "\\-";
    else
      out += ch;
    line_start = ch == '\n';
  }
  return out;
}

std::string man_page(const CLI::App& app, const std::string& version) {
  std::string out;
  out += ".TH RAILYARD 6 \"\" \"Railyard Rumble " + roff_escape(version) + "\" \"Games\"\n";
  out += ".SH NAME\nrailyard \\- car combat in small arenas that trains cross\n";
  out += ".SH SYNOPSIS\n" + usage_of(app, "railyard");
  // The empty filter selects every defined subcommand; without an argument CLI11 returns only
  // those parsed from the command line.
  for (const CLI::App* sub : app.get_subcommands({}))
    out += ".br\n" + usage_of(*sub, "railyard " + sub->get_name());
  out += ".SH DESCRIPTION\n" + paragraph(kDescription);
  out +=
      ".SH OPTIONS\nOptions take their value as\n.B \\-\\-opt value\nor\n.BR \\-\\-opt=value .\n";
  out += options_of(app);
  out += ".SH SUBCOMMANDS\n";
  for (const CLI::App* sub : app.get_subcommands({})) {
    out += ".SS " + roff_escape(sub->get_name()) + "\n" + paragraph(sub->get_description());
    out += options_of(*sub);
    out += footer_of(*sub);
  }
  // Generic keeps the home folder of whoever generates the page out of it.
  for (const ManualSection& s : manual_sections(ManualPaths::Generic)) {
    out += ".SH " + upper(s.title) + "\n";
    // paragraph would turn an empty intro into a blank line, which roff shows as extra space.
    if (!s.intro.empty()) out += paragraph(s.intro);
    for (const ManualEntry& e : s.entries)
      out += ".TP\n.B \"" + roff_escape(e.term) + "\"\n" + roff_escape(e.text) + "\n";
  }
  out += ".SH SEE ALSO\n.BR xdg\\-open (1)\n";
  return out;
}

}  // namespace rr::app
