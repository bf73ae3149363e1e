// The one reader of the game's data files (JSON). A file is parsed whole, then read field by field
// through DataNode: each read of a field that is there but wrong records a fault naming the field's
// path, what was expected and what was found, and yields the fallback, so the rest of the file is
// still checked. read_data_file() refuses a file with any fault: the caller gets DataError with
// every fault, never a value read in part. A missing optional field takes its default silently.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/data_fault.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class DataFile;

// The widest any part of a position or size in a data file may be, unless its reader says less.
inline constexpr float kDataExtent = 100000;

// A value inside a data file with the path that leads to it ("arena.walls[2]"); the value may be
// missing (a field the file leaves out), which every read takes as "use the fallback".
class DataNode {
 public:
  DataNode(DataFile& file, std::string path, const nlohmann::json* value)
      : file_(&file), path_(std::move(path)), value_(value) {}

  const std::string& path() const { return path_; }
  bool missing() const { return value_ == nullptr || value_->is_null(); }
  const nlohmann::json& json() const;
  // The path of one of this object's fields.
  std::string field_path(const std::string& key) const;
  // A field of this object; a missing node when it is not there.
  DataNode at(const std::string& key) const;
  bool has(const std::string& key) const { return !at(key).missing(); }

  // Records a fault at this node: found is its own value unless given.
  void fail(const std::string& expected) const;
  void fail(const std::string& expected, const std::string& found) const;
  // Records a fault at one of its fields.
  void fail_at(const std::string& key, const std::string& expected) const {
    at(key).fail(expected);
  }
  // A field that must be there: records "expected WHAT, found nothing" and returns false if not.
  bool require(const std::string& key, const std::string& what) const;

  // The node's own value; missing → fallback, present but wrong → fault and fallback.
  int32_t as_integer(int32_t fallback, int32_t min = INT32_MIN, int32_t max = INT32_MAX) const;
  uint64_t as_count(uint64_t fallback) const;  // a whole number of 0 or more, 64 bits
  double as_real(double fallback, double min, double max, const std::string& what = {}) const;
  bool as_boolean(bool fallback) const;
  std::string as_text(const std::string& fallback) const;

  // The same for a field of this object.
  int32_t integer(const std::string& key, int32_t fallback, int32_t min = INT32_MIN,
                  int32_t max = INT32_MAX) const {
    return at(key).as_integer(fallback, min, max);
  }
  uint64_t count(const std::string& key, uint64_t fallback) const {
    return at(key).as_count(fallback);
  }
  float number(const std::string& key, float fallback, float min = -1e30f,
               float max = 1e30f) const {
    return static_cast<float>(at(key).as_real(fallback, min, max));
  }
  // A double; `what` replaces the "a number from MIN to MAX" of the message when given.
  double real(const std::string& key, double fallback, double min, double max,
              const std::string& what = {}) const {
    return at(key).as_real(fallback, min, max, what);
  }
  bool boolean(const std::string& key, bool fallback) const { return at(key).as_boolean(fallback); }
  std::string text(const std::string& key, const std::string& fallback) const {
    return at(key).as_text(fallback);
  }
  // [x, y, z] and [x, y], each part from `min` to `max` (by default within kDataExtent: no data
  // file places anything a hundred kilometres out, and 1e308 would reach the physics).
  Vec3 vec3(const std::string& key, Vec3 fallback, float min = -kDataExtent,
            float max = kDataExtent) const;
  Vec2 vec2(const std::string& key, Vec2 fallback, float min = -kDataExtent,
            float max = kDataExtent) const;
  // [r, g, b] or [r, g, b, a] (`alpha`: whether four parts are allowed), parts from 0 to 1.
  Color color(const std::string& key, Color fallback, bool alpha = true) const;

  // A field holding an object: a missing one is a fault when required; the node it yields is
  // missing then, and so are all its fields.
  DataNode object(const std::string& key, bool required = true) const;
  // A field holding a list: its elements, whatever their kind (a missing list: a fault when
  // required, and no elements).
  std::vector<DataNode> list(const std::string& key, bool required = true) const;
  // A list of objects: an element that is not an object is a fault and is left out.
  std::vector<DataNode> objects(const std::string& key, bool required = true) const;
  // This object's own fields, sorted by key.
  std::vector<std::pair<std::string, DataNode>> members() const;
  // The element `index` of this list node.
  DataNode element(size_t index) const;

 private:
  DataFile* file_;
  std::string path_;
  const nlohmann::json* value_;
};

// The largest data file read: the game's own are a few kilobytes.
inline constexpr uint64_t kMaxDataFileBytes = 1u << 20;

// A parsed data file and the faults found in it so far.
class DataFile {
 public:
  // Reads and parses `path`; a missing or unreadable file, a folder, a FIFO or a device, a file
  // over kMaxDataFileBytes, a syntax error or a top level that is not an object is a fault, and
  // the root is a missing node.
  explicit DataFile(std::string path);
  // The same for a document held in memory, named `name` in the messages.
  DataFile(std::string name, std::string_view text);

  const std::string& name() const { return name_; }
  bool parsed() const { return parsed_; }
  DataNode root() { return DataNode(*this, "", parsed_ ? &doc_ : nullptr); }

  void add_fault(std::string field, std::string expected, std::string found);
  const std::vector<DataFault>& faults() const { return faults_; }
  // Throws DataError with every fault, if there is any.
  void refuse_if_faulty() const;

 private:
  void parse(std::string_view text);

  std::string name_;
  nlohmann::json doc_;
  bool parsed_ = false;
  std::vector<DataFault> faults_;
};

// The value as a message shows it: the JSON text, cut to 40 characters; "nothing" when missing.
std::string describe_found(const nlohmann::json* value);

// Reads the file `path` with `read(DataNode root)` and returns what it builds. A file with any
// fault is refused whole: DataError lists every fault of the file.
template <class Read>
auto read_data_file(const std::string& path, Read&& read) {
  DataFile file(path);
  file.refuse_if_faulty();
  auto value = read(file.root());
  file.refuse_if_faulty();
  return value;
}

}  // namespace rr
