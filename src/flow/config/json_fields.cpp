/*
 * Parses a JSON file and reads single typed values out of it. read_json_file accepts only an
 * object at the root, and the read functions then look up one key each in the scope's node. They
 * never throw for a wrong type: the fault goes to the shared ConfigErrors and the caller's
 * fallback is returned.
 */
#include "flow/config/json_fields.hpp"

#include <fstream>
#include <limits>

namespace rr::flow {

std::optional<nlohmann::json> read_json_file(const std::string& file, ConfigErrors& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.add(file, "(file)", "a readable JSON file");
    return std::nullopt;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    if (!doc.is_object()) {
      errors.add(file, "(root)", "a JSON object");
      return std::nullopt;
    }
    return doc;
  } catch (const nlohmann::json::parse_error& e) {
    errors.add(file, "(file)", std::string("valid JSON (") + e.what() + ")");
    return std::nullopt;
  }
}

int32_t read_int(const JsonScope& s, const std::string& key, int32_t fallback) {
  auto it = s.node.find(key);
  if (it == s.node.end()) return fallback;
  // 2.0 is parsed as a floating-point number, so it is refused here although its value is whole.
  if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    // The range is checked in 64 bits before narrowing: 3000000000 becomes a fault instead of
    // wrapping to a negative number.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(v);
  }
  s.errors.add(s.file, s.field_name(key), "a whole number that fits 32 bits");
  return fallback;
}

float read_float(const JsonScope& s, const std::string& key, float fallback) {
  auto it = s.node.find(key);
  if (it == s.node.end()) return fallback;
  if (it->is_number()) return it->get<float>();
  s.errors.add(s.file, s.field_name(key), "a number");
  return fallback;
}

std::string read_text(const JsonScope& s, const std::string& key, const std::string& fallback) {
  auto it = s.node.find(key);
  if (it == s.node.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  s.errors.add(s.file, s.field_name(key), "a text");
  return fallback;
}

Vec2 read_vec2(const JsonScope& s, const std::string& key, Vec2 fallback) {
  auto it = s.node.find(key);
  if (it == s.node.end()) return fallback;
  // The size is tested first so that both elements exist when read. One bad element rejects the
  // pair: [1, "a"] gives the whole fallback, not a mix.
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
  s.errors.add(s.file, s.field_name(key), "an array of two numbers [x, y]");
  return fallback;
}

}  // namespace rr::flow
