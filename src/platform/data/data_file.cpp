/*
 * Turns a JSON document into checked values, and collects what is wrong with it instead of
 * stopping at the first mistake. Loading checks the kind and size of the file, parses it, and
 * marks it parsed only if the top level is an object. Reading then walks nodes that pair a pointer
 * into the parsed document with the path leading there. A failed check goes through the node's
 * fail() into the fault list of the owning file, and the reader carries on with a fallback. Nodes
 * borrow both the file and its document, so they must not outlive the DataFile that made them.
 */
#include "platform/data/data_file.hpp"

#include "platform/common/message_text.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace rr {

namespace {

constexpr size_t kFoundLength = kMessageValueLength;

// One shared null with static lifetime, so json() can return a reference even for a node with no
// value. Callers may then test the kind without a null check, as null is neither an object nor an
// array.
const nlohmann::json& null_value() {
  static const nlohmann::json n;
  return n;
}

// ASCII only, whatever the locale. An empty key is not plain, so it shows up in a path as [""] and
// does not vanish.
bool plain_key(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Stream formatting keeps six significant digits and drops trailing zeros: 100000 stays "100000"
// and 1e30 becomes "1e+30", where std::to_string would write out every digit.
std::string shown(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

// "line 3, column 7" of the byte at `offset` (counted from 1, as the parser reports it).
std::string line_and_column(std::string_view text, size_t offset) {
  size_t line = 1, column = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  // The column is still 0 when the offset is 0 or the last byte counted was a newline; it is shown
  // as 1.
  return "line " + std::to_string(line) + ", column " + std::to_string(std::max<size_t>(column, 1));
}

// The parser's own words after its "parse error at line L, column C: ".
std::string syntax_detail(const std::string& what) {
  // The search for ": " starts at "parse error" so that nothing in front of it can match. If
  // either mark is absent, the whole text is returned.
  size_t at = what.find("parse error");
  size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Needs a list already accepted by number_list(), because get<double>() throws on anything but a
// number or boolean. Comparing as doubles matters: 1e308 is refused here before any caller narrows
// it to float.
bool parts_within(const nlohmann::json& v, double min, double max) {
  return std::all_of(v.begin(), v.end(), [&](const nlohmann::json& e) {
    const double d = e.get<double>();
    return d >= min && d <= max;
  });
}

bool number_list(const nlohmann::json& v, size_t size) {
  return v.is_array() && v.size() == size &&
         std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); });
}

// A scalar as JSON text; a text longer than the cut is cut first, so a megabyte string costs
// nothing more than a short one.
std::string scalar_text(const nlohmann::json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    const nlohmann::json head =
        s.size() > kFoundLength ? nlohmann::json(s.substr(0, kFoundLength + 1)) : v;
    // The cut counts bytes and may split a UTF-8 character. The replace handler substitutes the
    // broken tail, where the default one would throw.
    std::string out = head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > kFoundLength) out.pop_back();  // the cut text has no closing quote
    return out;
  }
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The value's compact JSON text up to just past the cut, written with a stack of its own rather
// than by recursion: a value nested a hundred thousand deep is described like any other.
std::string compact_head(const nlohmann::json& value) {
  // One container still being written: where to go on in it, and whether a comma is due.
  struct Open {
    const nlohmann::json* container;
    nlohmann::json::const_iterator next;
    bool first;
  };
  std::string text;
  std::vector<Open> stack;
  auto put = [&](const nlohmann::json& v) {
    if (v.is_object() || v.is_array()) {
      text += v.is_object() ? '{' : '[';
      stack.push_back({&v, v.cbegin(), true});
    } else {
      text += scalar_text(v);
    }
  };
  put(value);
  // Each pass adds at least one character, so the work is bounded by the cut and not by the size
  // of the value. For {"a":[1,2]} the passes add "a":[ then 1 then ,2 then ] and }. When the cut
  // is passed first, the open containers stay unclosed.
  while (!stack.empty() && text.size() <= kFoundLength) {
    Open& top = stack.back();
    const bool object = top.container->is_object();
    if (top.next == top.container->cend()) {
      text += object ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!top.first) text += ',';
    top.first = false;
    // The iterator moves on before put(), since pushing a nested container may reallocate the
    // stack and leave `top` dangling.
    const nlohmann::json::const_iterator at = top.next++;
    if (object) text += scalar_text(nlohmann::json(at.key())) + ":";
    put(*at);  // may grow the stack: `top` is not used after this
  }
  return text;
}

}  // namespace

std::string describe_found(const nlohmann::json* value) {
  if (value == nullptr) return "nothing";
  return cut_for_message(compact_head(*value));
}

// ---- DataNode

const nlohmann::json& DataNode::json() const {
  return value_ ? *value_ : null_value();
}

std::string DataNode::field_path(const std::string& key) const {
  // Under "arena", the key walls gives arena.walls, while the key "a b" gives arena["a b"], so a
  // dot or bracket inside a key cannot be mistaken for a step in the path.
  if (!plain_key(key)) return path_ + "[" + nlohmann::json(key).dump() + "]";
  return path_.empty() ? key : path_ + "." + key;
}

DataNode DataNode::at(const std::string& key) const {
  const nlohmann::json* v = nullptr;
  if (value_ && value_->is_object()) {
    auto it = value_->find(key);
    // A field set to null counts as left out. The path is built either way, so a fault on the
    // missing node can still name it.
    if (it != value_->end() && !it->is_null()) v = &*it;
  }
  return DataNode(*file_, field_path(key), v);
}

void DataNode::fail(const std::string& expected) const {
  // An explicit null, such as a null list element, is reported as "nothing", in line with
  // missing().
  fail(expected, describe_found(missing() ? nullptr : value_));
}

void DataNode::fail(const std::string& expected, const std::string& found) const {
  file_->add_fault(path_.empty() ? "(top level)" : path_, expected, found);
}

bool DataNode::require(const std::string& key, const std::string& what) const {
  if (has(key)) return true;
  // Under a missing object nothing more is said: the object's own fault covers its fields.
  if (!missing()) at(key).fail(what);
  return false;
}

int32_t DataNode::as_integer(int32_t fallback, int32_t min, int32_t max) const {
  if (missing()) return fallback;
  // True for signed and unsigned storage alike, but not for 3.0, which the parser holds as a
  // floating-point number.
  if (value_->is_number_integer()) {
    // A value beyond 63 bits is held unsigned and is out of every range here.
    bool huge = value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(INT64_MAX);
    int64_t i = huge ? 0 : value_->get<int64_t>();
    // The range is checked in 64 bits before narrowing; 4294967297 would otherwise turn into 1.
    if (!huge && i >= min && i <= max) return static_cast<int32_t>(i);
  }
  fail("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return fallback;
}

uint64_t DataNode::as_count(uint64_t fallback) const {
  if (missing()) return fallback;
  // The parser stores whole numbers without a minus sign as unsigned, so -1 and 2.0 both end up as
  // faults.
  if (value_->is_number_unsigned()) return value_->get<uint64_t>();
  fail("a whole number of 0 or more");
  return fallback;
}

double DataNode::as_real(double fallback, double min, double max, const std::string& what) const {
  if (missing()) return fallback;
  if (value_->is_number()) {
    double d = value_->get<double>();
    if (d >= min && d <= max) return d;
  }
  fail(what.empty() ? "a number from " + shown(min) + " to " + shown(max) : what);
  return fallback;
}

bool DataNode::as_boolean(bool fallback) const {
  if (missing()) return fallback;
  if (value_->is_boolean()) return value_->get<bool>();
  fail("true or false");
  return fallback;
}

std::string DataNode::as_text(const std::string& fallback) const {
  if (missing()) return fallback;
  if (value_->is_string()) return value_->get<std::string>();
  fail("a text");
  return fallback;
}

Vec3 DataNode::vec3(const std::string& key, Vec3 fallback, float min, float max) const {
  DataNode n = at(key);
  if (n.missing()) return fallback;
  // Shape comes before range: parts_within() relies on it, and each failure gets its own message.
  if (!number_list(n.json(), 3)) {
    n.fail("[x, y, z]");
    return fallback;
  }
  if (!parts_within(n.json(), min, max)) {
    n.fail("[x, y, z] with parts from " + shown(min) + " to " + shown(max));
    return fallback;
  }
  const auto& v = n.json();
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Vec2 DataNode::vec2(const std::string& key, Vec2 fallback, float min, float max) const {
  DataNode n = at(key);
  if (n.missing()) return fallback;
  if (!number_list(n.json(), 2)) {
    n.fail("[x, y]");
    return fallback;
  }
  if (!parts_within(n.json(), min, max)) {
    n.fail("[x, y] with parts from " + shown(min) + " to " + shown(max));
    return fallback;
  }
  const auto& v = n.json();
  return {v[0].get<float>(), v[1].get<float>()};
}

Color DataNode::color(const std::string& key, Color fallback, bool alpha) const {
  DataNode n = at(key);
  if (n.missing()) return fallback;
  const auto& v = n.json();
  bool ok = number_list(v, 3) || (alpha && number_list(v, 4));
  // Stops as soon as `ok` is false, so a wrong shape is never indexed or converted.
  for (size_t i = 0; ok && i < v.size(); ++i)
    ok = v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
  if (!ok) {
    n.fail(alpha ? "[r, g, b] or [r, g, b, a] with parts from 0 to 1"
                 : "[r, g, b] with parts from 0 to 1");
    return fallback;
  }
  Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
  if (v.size() == 4) c.a = v[3].get<float>();
  return c;
}

DataNode DataNode::object(const std::string& key, bool required) const {
  DataNode n = at(key);
  if (n.missing()) {
    if (required) n.fail("an object");
    return n;
  }
  if (!n.json().is_object()) {
    n.fail("an object");
    // Keeps the path but drops the value: the fields below then read as missing, and require()
    // adds no further faults for them.
    return DataNode(*file_, n.path_, nullptr);
  }
  return n;
}

std::vector<DataNode> DataNode::list(const std::string& key, bool required) const {
  DataNode n = at(key);
  std::vector<DataNode> out;
  if (n.missing()) {
    if (required) n.fail("a list");
    return out;
  }
  if (!n.json().is_array()) {
    n.fail("a list");
    return out;
  }
  for (size_t i = 0; i < n.json().size(); ++i) out.push_back(n.element(i));
  return out;
}

std::vector<DataNode> DataNode::objects(const std::string& key, bool required) const {
  std::vector<DataNode> out;
  for (DataNode& e : list(key, required)) {
    // Elements keep their index from the file. In [{}, 5, {}] the nodes returned end in [0] and
    // [2], and the fault is recorded at [1].
    if (e.json().is_object())
      out.push_back(std::move(e));
    else
      e.fail("an object");
  }
  return out;
}

std::vector<std::pair<std::string, DataNode>> DataNode::members() const {
  std::vector<std::pair<std::string, DataNode>> out;
  if (!value_ || !value_->is_object()) return out;
  for (auto it = value_->begin(); it != value_->end(); ++it)
    out.emplace_back(it.key(), at(it.key()));
  return out;
}

DataNode DataNode::element(size_t index) const {
  const nlohmann::json* v = nullptr;
  if (value_ && value_->is_array() && index < value_->size()) v = &(*value_)[index];
  return DataNode(*file_, path_ + "[" + std::to_string(index) + "]", v);
}

// ---- DataFile

DataFile::DataFile(std::string path) : name_(std::move(path)) {
  // The kind of file first: a FIFO would hold the game at start, and a device such as /dev/zero
  // would be read without end.
  struct stat st {};
  // Every early return below leaves parsed_ false, so root() yields a missing node.
  if (::stat(name_.c_str(), &st) != 0) {
    add_fault("(file)", "a readable JSON file",
              errno == ENOENT || errno == ENOTDIR ? "nothing" : "a file that cannot be read");
    return;
  }
  if (S_ISDIR(st.st_mode)) {
    add_fault("(file)", "a readable JSON file", "a folder");
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    add_fault("(file)", "a readable JSON file",
              S_ISFIFO(st.st_mode)                         ? "a FIFO"
              : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                           : "a file that is not a regular file");
    return;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxDataFileBytes) {
    add_fault("(file)", "a JSON file of at most " + std::to_string(kMaxDataFileBytes) + " bytes",
              std::to_string(st.st_size) + " bytes");
    return;
  }
  std::ifstream in(name_, std::ios::binary);
  if (!in) {
    add_fault("(file)", "a readable JSON file", "a file that cannot be read");
    return;
  }
  // Read no further than the cap even if the file grows meanwhile.
  std::string text(kMaxDataFileBytes + 1, '\0');
  // A file shorter than the buffer sets the stream's fail state, which is expected; gcount() gives
  // the bytes really read. The one extra byte tells a file of exactly the cap, which is accepted,
  // from a longer one.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxDataFileBytes) {
    add_fault("(file)", "a JSON file of at most " + std::to_string(kMaxDataFileBytes) + " bytes",
              "more");
    return;
  }
  parse(text);
}

DataFile::DataFile(std::string name, std::string_view text) : name_(std::move(name)) {
  parse(text);
}

void DataFile::parse(std::string_view text) {
  try {
    doc_ = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    add_fault(line_and_column(text, e.byte), "valid JSON", syntax_detail(e.what()));
    return;
  }
  if (!doc_.is_object()) {
    add_fault("(top level)", "an object", describe_found(&doc_));
    return;
  }
  // Set last, after both checks. Only the constructors call parse(), so doc_ stays put while nodes
  // point into it.
  parsed_ = true;
}

void DataFile::add_fault(std::string field, std::string expected, std::string found) {
  // Faults are kept in the order found and not merged: reading the same wrong field twice records
  // it twice.
  faults_.push_back(DataFault{name_, std::move(field), std::move(expected), std::move(found)});
}

void DataFile::refuse_if_faulty() const {
  // read_data_file() calls this before reading, so a file that did not load reports only that, and
  // again afterwards for the faults of the fields.
  if (!faults_.empty()) throw DataError(faults_);
}

}  // namespace rr
