/*
 * Turns the settings file into DesktopSettings and back. load_settings refuses what is not a
 * readable regular file of modest size and hands the text to parse_settings, where a Reader lays
 * the file's values over the defaults. A fault in one field does not stop the reading: it becomes
 * a line in the SettingsFile's problems, and a single line is enough to clear the writable flag.
 * Saving goes through format_settings and a temporary file; save_settings does not look at
 * writable, so its caller has to consult that flag first.
 */
#include "app/platform/desktop_settings.hpp"

// Has to stand before the include: with exceptions off, toml::parse returns a result holding
// either a table or an error, which parse_settings tests, instead of throwing.
#define TOML_EXCEPTIONS 0
// The parser's internal asserts fire on some malformed files ("[[[") where its release build
// reports a parse error; a damaged settings file must give that error, in every build.
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/platform/user_dirs.hpp"
#include "platform/common/message_text.hpp"
#include "platform/data/data_fault.hpp"

namespace rr::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFileName = "settings.toml";
// Far above any settings file the game writes (a few kilobytes).
constexpr uintmax_t kMaxSettingsFileBytes = 1u << 20;
// Indexed by the value of Quality, so the order must follow the enum: quality_name looks up by
// index and quality_named casts the index back.
constexpr std::array<const char*, 4> kQualityNames = {"low", "medium", "high", "auto"};

// Wraps s as a TOML basic string. A name that is a single backslash comes out as two between
// quotes, which the parser reads back as one.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Reads the fields of one file, each with its own default, and collects one line per fault.
class Reader {
 public:
  Reader(const toml::table& root, const std::string& path, std::vector<std::string>& problems)
      : root_(root), path_(path), problems_(problems) {}

  // The value already in out is the default: a missing key leaves it alone, and a bad one leaves
  // it and names it in the message. value_exact does not convert, so 1280.0 or "1280" is refused
  // where 1280 is taken.
  void integer(const char* section, const char* key, int& out, int min, int max) {
    const toml::node* n = find(section, key);
    if (!n) return;
    auto v = n->value_exact<int64_t>();
    std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Compared as 64 bits, before the cast below: a number too large for int is reported here
    // rather than cut down to one that might pass.
    if (!v || *v < min || *v > max) return fail(*n, section, key, range, std::to_string(out));
    out = static_cast<int>(*v);
  }
  void optional_integer(const char* section, const char* key, std::optional<int>& out, int min,
                        int max) {
    int v = out.value_or(0);
    // A missing key must end here. integer() would add no problem for it, and the test below would
    // then store the 0 in v where the setting should stay unset.
    if (!find(section, key)) return;
    size_t before = problems_.size();
    integer(section, key, v, min, max);
    // integer() returns nothing, so a problem list that has not grown is the sign that v was
    // accepted.
    if (problems_.size() == before) out = v;
  }
  void boolean(const char* section, const char* key, bool& out) {
    const toml::node* n = find(section, key);
    if (!n) return;
    auto v = n->value_exact<bool>();
    if (!v) return fail(*n, section, key, "true or false", out ? "true" : "false");
    out = *v;
  }
  void fraction(const char* section, const char* key, float& out) {
    const toml::node* n = find(section, key);
    if (!n) return;
    auto v = n->value<double>();  // 1 reads as 1.0
    std::ostringstream def;
    def << out;
    // Written as a negated "in range" test so that NaN, which TOML can spell as nan, fails too;
    // testing for below 0 or above 1 would let it through.
    if (!v || !(*v >= 0.0 && *v <= 1.0))
      return fail(*n, section, key, "a number from 0 to 1", def.str());
    out = static_cast<float>(*v);
  }
  bool has(const char* section, const char* key) const { return find(section, key) != nullptr; }
  // A whole percent, 0 to 100, as the command line and the settings screen give volumes.
  void percent(const char* section, const char* key, float& out) {
    const toml::node* n = find(section, key);
    if (!n) return;
    auto v = n->value_exact<int64_t>();
    if (!v || *v < 0 || *v > 100)
      return fail(*n, section, key, "a whole number from 0 to 100 (percent)",
                  std::to_string(std::lround(out * 100)));
    // 55 in the file becomes 0.55 here; format_settings multiplies by 100 and rounds, which gives
    // 55 again.
    out = static_cast<float>(*v) / 100.0f;
  }
  void quality(const char* section, const char* key, Quality& out) {
    const toml::node* n = find(section, key);
    if (!n) return;
    auto v = n->value_exact<std::string>();
    // The match is exact, so "High" is refused where "high" is taken; a value that is not a text
    // ends in the same nullopt.
    auto q = v ? quality_named(*v) : std::nullopt;
    if (!q)
      return fail(*n, section, key, "\"low\", \"medium\", \"high\" or \"auto\"", quality_name(out));
    out = *q;
  }
  void keys(KeyBindings& out) {
    const toml::node* section = root_.get("keys");
    if (!section) return;
    const toml::table* t = section->as_table();
    // Only reached by something like keys = 3. The null key makes fail() name the section alone,
    // and no binding changes.
    if (!t) return fail(*section, "keys", nullptr, "a table of controls", "the default keys");
    for (auto&& [name, node] : *t) {
      auto control = control_named(name.str());
      if (!control) {
        problem(node, "keys." + std::string(name.str()), "one of the controls " + known_controls(),
                "an unknown control", "ignored");
        continue;
      }
      std::vector<int> codes;
      bool ok = true;
      auto add = [&](const toml::node& item) {
        auto text = item.value_exact<std::string>();
        // 0 stands for "no such key", both for an unknown name and for an item that is not a text.
        int code = text ? key_named(*text) : 0;
        if (code == 0) ok = false;
        if (code != 0) codes.push_back(code);
      };
      if (const toml::array* a = node.as_array())
        for (const toml::node& item : *a) add(item);
      else
        add(node);
      std::string field = "keys." + std::string(name.str());
      // One bad name refuses the whole list: with ["W", "Nonsense"] the control keeps the keys it
      // had, not W alone.
      if (!ok || codes.empty()) {
        problem(node, field, "a key name or a list of them, such as [\"W\", \"Up\"]", shown(node),
                "using " + keys_text(out.of(*control)));
        continue;
      }
      // The list replaces the control's default keys rather than adding to them; controls the file
      // does not mention keep theirs.
      out.of(*control) = codes;
    }
  }

  // Sections and keys that nothing reads: most likely a typing error the player wants to hear of.
  void unknown(const std::vector<std::pair<std::string, std::vector<std::string>>>& known) {
    // An ignored entry still adds a problem, so one mistyped name is enough for parse_settings to
    // mark the file as not writable.
    for (auto&& [section, node] : root_) {
      std::string s(section.str());
      // keys() reports its own unknown names, so looking here as well would give the same fault
      // twice.
      if (s == "keys") continue;
      auto it = std::find_if(known.begin(), known.end(), [&](auto& k) { return k.first == s; });
      if (it == known.end()) {
        std::string sections;
        for (auto& k : known) sections += k.first + ", ";
        problem(node, s, "one of the sections " + sections + "keys", "an unknown section",
                "ignored");
        continue;
      }
      const toml::table* t = node.as_table();
      // A known name that holds a plain value, such as window = 3. The field readers take it for a
      // missing section and say nothing, so this is where it gets reported.
      if (!t) {
        problem(node, s, "a table ([" + s + "])", shown(node), "ignored");
        continue;
      }
      for (auto&& [key, value] : *t)
        if (std::find(it->second.begin(), it->second.end(), key.str()) == it->second.end()) {
          std::string settings;
          for (const std::string& k : it->second) settings += (settings.empty() ? "" : ", ") + k;
          problem(value, s + "." + std::string(key.str()),
                  "one of the settings of [" + s + "]: " + settings, "an unknown setting",
                  "ignored");
        }
    }
  }

  // Gives the notation of the file itself, such as ["W", "Up"], so that the player can copy it
  // from the message.
  static std::string keys_text(const std::vector<int>& codes) {
    std::string s = "[";
    for (size_t i = 0; i < codes.size(); ++i) s += (i ? ", \"" : "\"") + key_name(codes[i]) + "\"";
    return s + "]";
  }

 private:
  // Null for a missing key, for a missing section and for a section that is not a table; the field
  // readers treat the three alike and keep the default.
  const toml::node* find(const char* section, const char* key) const {
    const toml::table* t = root_[section].as_table();
    return t ? t->get(key) : nullptr;
  }
  static std::string known_controls() {
    std::string s;
    for (size_t i = 0; i < kControlCount; ++i)
      s += (i ? ", " : "") + std::string(control_name(static_cast<Control>(i)));
    return s;
  }
  void fail(const toml::node& n, const char* section, const char* key, const std::string& expected,
            const std::string& fallback) {
    std::string field = key ? std::string(section) + "." + key : section;
    problem(n, field, expected, shown(n), "using " + fallback);
  }
  // In the data files' form, with the line of the value and what the game does instead.
  void problem(const toml::node& n, const std::string& field, const std::string& expected,
               const std::string& found, const std::string& instead) {
    // The field is the player's own spelling of a section or key: cut like a value.
    problems_.push_back(DataFault{path_, cut_for_message(field), expected, found}.text() +
                        " (line " + std::to_string(n.source().begin.line) + "); " + instead);
  }
  // The value as the file writes it, on one line and cut to 40 characters; a text is cut before
  // it is quoted, so a megabyte costs no more than a word.
  static std::string shown(const toml::node& n) {
    // One character more than the limit is kept, so that a longer text is still too long when
    // cut_for_message gets it.
    if (auto text = n.value_exact<std::string>())
      return cut_for_message(app::quoted(text->substr(0, kMessageValueLength + 1)));
    std::ostringstream out;
    n.visit([&out](auto&& v) { out << v; });
    return cut_for_message(out.str());
  }

  // All three are borrowed: the parsed table, the path and the problem list must outlive the
  // reader. The list is the one in the SettingsFile being built, so faults land there directly.
  const toml::table& root_;
  const std::string& path_;
  std::vector<std::string>& problems_;
};

}  // namespace

// There is no range check: q must be one of the four enumerators, or the index runs past the
// table.
const char* quality_name(Quality q) {
  return kQualityNames[static_cast<size_t>(q)];
}

std::optional<Quality> quality_named(const std::string& name) {
  for (size_t i = 0; i < kQualityNames.size(); ++i)
    if (name == kQualityNames[i]) return static_cast<Quality>(i);
  return std::nullopt;
}

std::string default_settings_path() {
  return (fs::path(config_dir()) / kSettingsFileName).string();
}

SettingsFile parse_settings(const std::string& text, const std::string& path) {
  SettingsFile file;
  file.existed = true;
  // The path only labels the source here; the file itself is not opened.
  toml::parse_result parsed = toml::parse(text, path);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    const std::string where = "line " + std::to_string(e.source().begin.line) + ", column " +
                              std::to_string(e.source().begin.column);
    file.problems.push_back(
        DataFault{path, where, "valid TOML", std::string(e.description())}.text() +
        "; using the default settings");
    // After a syntax error no field is read, not even those above the faulty line, so the settings
    // returned are the plain defaults.
    file.writable = false;
    return file;
  }
  const toml::table& root = parsed.table();
  DesktopSettings& s = file.settings;
  Reader r(root, path, file.problems);
  r.integer("window", "width", s.width, kMinWindowWidth, kMaxWindowSide);
  r.integer("window", "height", s.height, kMinWindowHeight, kMaxWindowSide);
  // Negative positions are accepted because a monitor left of or above the main one has negative
  // desktop coordinates.
  r.optional_integer("window", "x", s.x, -kMaxWindowSide, kMaxWindowSide);
  r.optional_integer("window", "y", s.y, -kMaxWindowSide, kMaxWindowSide);
  r.boolean("window", "fullscreen", s.fullscreen);
  r.boolean("window", "vsync", s.vsync);
  r.integer("window", "fps_cap", s.fps_cap, 0, kMaxFpsCap);
  r.quality("video", "quality", s.quality);
  // An older file's master_volume (0 to 1) stands until the file is next written with volume.
  if (!r.has("audio", "volume")) r.fraction("audio", "master_volume", s.master_volume);
  // When both keys are present only this one is read. A bad volume then falls back to the default
  // of 100 percent, not to master_volume.
  r.percent("audio", "volume", s.master_volume);
  r.boolean("audio", "mute", s.mute);
  r.keys(s.keys);
  // This list has to name every key read above: one that is read but left out here would be
  // applied and also reported as unknown. master_volume is in it so that older files pass without
  // a complaint.
  r.unknown({{"window", {"width", "height", "x", "y", "fullscreen", "vsync", "fps_cap"}},
             {"video", {"quality"}},
             {"audio", {"volume", "master_volume", "mute"}}});
  // Comes after the last reader call, because each of them may still add a problem.
  file.writable = file.problems.empty();
  return file;
}

SettingsFile load_settings(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // The plain SettingsFile has existed false and writable true, so a first run gets the defaults
  // and may create the file.
  if (status.type() == fs::file_type::not_found) return {};
  auto refuse = [&](const std::string& expected, const std::string& found) {
    SettingsFile file;
    file.existed = true;
    file.writable = false;  // not the game's to replace
    file.problems.push_back(DataFault{path, "(file)", expected, found}.text() +
                            "; using the default settings");
    return file;
  };
  // The kind first: a FIFO would hold the start, a device would be read without end.
  if (status.type() == fs::file_type::directory)
    return refuse("a readable settings file", "a folder");
  // If the status itself failed, the type says nothing about the file; it goes on to the open
  // below, which reports it as unreadable.
  if (!ec && status.type() != fs::file_type::regular)
    return refuse("a readable settings file", status.type() == fs::file_type::fifo
                                                  ? "a FIFO"
                                                  : "a file that is not a regular file");
  const uintmax_t size = fs::file_size(path, ec);
  // A failed file_size returns the largest possible number, so size means something only while ec
  // is clear.
  if (!ec && size > kMaxSettingsFileBytes)
    return refuse("a settings file of at most " + std::to_string(kMaxSettingsFileBytes) + " bytes",
                  std::to_string(size) + " bytes");
  std::ifstream in(path, std::ios::binary);
  // One byte more than the limit, so that a file that grew since the size check shows: 1048576
  // bytes pass, and a buffer filled to 1048577 is refused below.
  std::string text(kMaxSettingsFileBytes + 1, '\0');
  if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the fail and end-of-file bits together, which is the
  // normal case. Failure without end of file means the open or the read went wrong.
  if (!in && !in.eof()) return refuse("a readable settings file", "a file that cannot be read");
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxSettingsFileBytes)
    return refuse("a settings file of at most " + std::to_string(kMaxSettingsFileBytes) + " bytes",
                  "more");
  return parse_settings(text, path);
}

// Builds the whole text from the settings alone, so comments a player added to the file are not
// carried over, and an old master_volume comes out as volume.
std::string format_settings(const DesktopSettings& s) {
  std::ostringstream out;
  out << "# Railyard Rumble's desktop settings, written by the game when it closes.\n"
         "# You may edit this file while the game is not running; the comments say what\n"
         "# each field takes.\n\n"
         "[window]\n"
      << "width = " << s.width << "\nheight = " << s.height << "\n";
  // The position is written as a pair or not at all; if just one coordinate is set, it is dropped.
  if (s.x && s.y)
    out << "x = " << *s.x << "\ny = " << *s.y << "\n";
  else
    out << "# x = 100\n# y = 100    (without them the window opens centred)\n";
  out << "fullscreen = " << (s.fullscreen ? "true" : "false") << "\n"
      << "vsync = " << (s.vsync ? "true" : "false") << "\n"
      << "# Frames per second at most; 0: no cap (vsync, where it is unavailable the\n"
      << "# display's refresh rate, paces the frames).\n"
      << "fps_cap = " << s.fps_cap << "\n\n"
      << "[video]\n# \"low\", \"medium\", \"high\" or \"auto\"\nquality = "
      << quoted(quality_name(s.quality))
      << "\n\n[audio]\n# Master volume in percent, 0 to 100, over the sound and music volumes of\n"
      << "# the settings panel (as --volume and the VIDEO & CONTROLS screen)\n"
      << "volume = " << std::lround(s.master_volume * 100)
      << "\nmute = " << (s.mute ? "true" : "false")
      << "\n\n[keys]\n# Keys by their place on the keyboard (a US layout's names), several\n"
         "# per control. The names a key may take:\n";
  // Lists the key names as TOML comments, each wrapped line starting with its own "#" so that the
  // parser skips it.
  std::string line = "#";
  for (const std::string& name : key_names()) {
    std::string word = " " + quoted(name);
    // The word counts with its leading space and quotes: after 73 characters the five of "Up" just
    // fit in 78, after 74 they start a new line.
    if (line.size() + word.size() > 78) {
      out << line << "\n";
      line = "#";
    }
    line += word;
  }
  out << line << "\n";
  for (size_t i = 0; i < kControlCount; ++i) {
    auto c = static_cast<Control>(i);
    // The control's name goes out without quotes, so it has to remain a valid TOML bare key:
    // letters, digits, underscores and dashes.
    out << control_name(c) << " = [";
    const auto& codes = s.keys.of(c);
    for (size_t k = 0; k < codes.size(); ++k) out << (k ? ", " : "") << quoted(key_name(codes[k]));
    out << "]\n";
  }
  return out.str();
}

bool save_settings(const std::string& path, const DesktopSettings& settings, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::error_code ec;
  fs::path target(path);
  // A bare file name has no parent to create; ec then stays clear and the check below passes.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) return fail("cannot create the folder: " + ec.message());
  fs::path temp = target;
  // Beside the target, so that the rename stays within one file system.
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << format_settings(settings);
    // Pushes the buffered text out while the result can still be tested; an error met in the
    // destructor, a full disk for one, would go unnoticed.
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return fail("cannot be written");
    }
  }
  // The stream is closed by now. On POSIX the rename replaces an existing target in one step, so a
  // crash while writing leaves the old settings whole.
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return fail("cannot be replaced: " + ec.message());
  }
  return true;
}

}  // namespace rr::app
