/*
 * Reads a JSON document field by field and throws ConfigError at the first value that is wrong.
 * The scalar, vector and colour readers share one pattern: has decides between the fallback and
 * the value, the value is checked, and fail throws with the dotted path. The object and element
 * methods return nodes with a longer path that point into the same document, so the caller must
 * keep the result of parse_file alive while using them.
 */
#include "platform/data/config_reader.hpp"

#include <fstream>
#include <sstream>

#include "platform/data/config_error.hpp"

namespace rr {

namespace {
// Static, so array() can return a reference that stays valid when the field is missing.
const nlohmann::json& empty_array() {
  static const nlohmann::json a = nlohmann::json::array();
  return a;
}
}  // namespace

nlohmann::json ConfigNode::parse_file(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ConfigError(file, "(file)", "the file cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    nlohmann::json doc = nlohmann::json::parse(buffer.str());
    // This ConfigError is not a parse_error, so it passes the handler below and keeps its own
    // message.
    if (!doc.is_object()) throw ConfigError(file, "(top level)", "expected a JSON object");
    return doc;
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigError(file, "(syntax)", std::string("not valid JSON: ") + e.what());
  }
}

bool ConfigNode::has(const std::string& key) const {
  // An explicit null counts as missing. The contains test has to come first, because operator[] on
  // a const object requires the key to exist.
  return value_->is_object() && value_->contains(key) && !(*value_)[key].is_null();
}

void ConfigNode::fail(const std::string& key, const std::string& expected) const {
  throw ConfigError(file_, field_path(key), expected);
}

int32_t ConfigNode::integer(const std::string& key, int32_t fallback, int32_t min,
                            int32_t max) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  auto range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  // The kind is tested, not the value: 2.0 is stored as a floating-point number and is refused
  // although it is whole.
  if (!v.is_number_integer()) fail(key, "expected " + range);
  // Read as 64 bits so the range is checked before narrowing: 3000000000 is reported as out of
  // range instead of wrapping to a negative int32_t.
  int64_t i = v.get<int64_t>();
  if (i < min || i > max) fail(key, "expected " + range + ", found " + std::to_string(i));
  return static_cast<int32_t>(i);
}

float ConfigNode::number(const std::string& key, float fallback, float min, float max) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  std::ostringstream range;
  range << "a number from " << min << " to " << max;
  if (!v.is_number()) fail(key, "expected " + range.str());
  double d = v.get<double>();
  // Stated as a negated "inside the range" test, so a NaN, for which both comparisons are false,
  // would be refused too.
  if (!(d >= min && d <= max)) {
    std::ostringstream found;
    found << d;
    fail(key, "expected " + range.str() + ", found " + found.str());
  }
  return static_cast<float>(d);
}

bool ConfigNode::boolean(const std::string& key, bool fallback) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  if (!v.is_boolean()) fail(key, "expected true or false");
  return v.get<bool>();
}

std::string ConfigNode::text(const std::string& key, const std::string& fallback) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  if (!v.is_string()) fail(key, "expected a text");
  return v.get<std::string>();
}

Vec3 ConfigNode::vec3(const std::string& key, Vec3 fallback) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  // The size is tested before the elements are indexed, and fail never returns, so the line after
  // it sees exactly three numbers.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    fail(key, "expected [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Vec2 ConfigNode::vec2(const std::string& key, Vec2 fallback) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    fail(key, "expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Color ConfigNode::color(const std::string& key, Color fallback) const {
  if (!has(key)) return fallback;
  const auto& v = (*value_)[key];
  bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
  // The loop stops at the first bad part, and does not run at all if the shape was wrong.
  for (size_t i = 0; ok && i < v.size(); ++i)
    ok = v[i].is_number() && v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
  if (!ok) fail(key, "expected [r, g, b] or [r, g, b, a] with parts from 0 to 1");
  // Three parts give an opaque colour: alpha stays 1 unless a fourth part replaces it.
  Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
  if (v.size() == 4) c.a = v[3].get<float>();
  return c;
}

ConfigNode ConfigNode::object(const std::string& key) const {
  if (!has(key)) fail(key, "missing; expected an object");
  const auto& v = (*value_)[key];
  if (!v.is_object()) fail(key, "expected an object");
  return ConfigNode(file_, field_path(key), v);
}

const nlohmann::json& ConfigNode::array(const std::string& key, bool required) const {
  if (!has(key)) {
    if (required) fail(key, "missing; expected a list");
    return empty_array();
  }
  const auto& v = (*value_)[key];
  if (!v.is_array()) fail(key, "expected a list");
  return v;
}

ConfigNode ConfigNode::element(const std::string& key, size_t index) const {
  // A missing list reads as empty here, so any index into it is reported as missing under a path
  // such as "arena.walls[2]".
  const auto& list = array(key, false);
  std::string path = field_path(key) + "[" + std::to_string(index) + "]";
  if (index >= list.size()) throw ConfigError(file_, path, "missing");
  if (!list[index].is_object()) throw ConfigError(file_, path, "expected an object");
  return ConfigNode(file_, path, list[index]);
}

}  // namespace rr
