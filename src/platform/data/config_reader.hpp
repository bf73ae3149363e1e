// Reads typed fields out of a parsed JSON document, each with a default, and throws ConfigError
// naming the file and the dotted field path when a value is present but of the wrong kind or out
// of range.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

// One JSON object inside a file, with the path that leads to it ("arena.walls[2]").
class ConfigNode {
 public:
  // `value` must outlive the node (it points into a parsed document).
  ConfigNode(std::string file, std::string path, const nlohmann::json& value)
      : file_(std::move(file)), path_(std::move(path)), value_(&value) {}

  // Reads and parses a whole file; an unreadable file or a syntax error throws ConfigError.
  static nlohmann::json parse_file(const std::string& file);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }
  std::string field_path(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }
  bool has(const std::string& key) const;
  [[noreturn]] void fail(const std::string& key, const std::string& expected) const;

  // Scalars: missing → fallback; wrong kind or range → ConfigError.
  int32_t integer(const std::string& key, int32_t fallback, int32_t min = INT32_MIN,
                  int32_t max = INT32_MAX) const;
  float number(const std::string& key, float fallback, float min = -1e30f, float max = 1e30f) const;
  bool boolean(const std::string& key, bool fallback) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  // [x, y, z] (or [x, y] for vec2); missing → fallback.
  Vec3 vec3(const std::string& key, Vec3 fallback) const;
  Vec2 vec2(const std::string& key, Vec2 fallback) const;
  // [r, g, b] or [r, g, b, a], components 0..1.
  Color color(const std::string& key, Color fallback) const;

  // A required object or array; missing or of the wrong kind → ConfigError.
  ConfigNode object(const std::string& key) const;
  const nlohmann::json& array(const std::string& key, bool required = true) const;
  ConfigNode element(const std::string& key, size_t index) const;

 private:
  std::string file_;
  std::string path_;
  const nlohmann::json* value_;
};

}  // namespace rr
