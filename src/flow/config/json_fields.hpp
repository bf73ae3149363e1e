// Reading typed fields out of a data file's JSON with a default for each: a missing field keeps
// its default silently, a field of the wrong type keeps it and records a fault.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "flow/config/config_errors.hpp"
#include "platform/engine/math.hpp"

namespace rr::flow {

// Where the fields being read come from, for the fault lines ("cars[2].price").
struct JsonScope {
  const nlohmann::json& node;
  const std::string& file;
  std::string path;  // empty at the document's root
  ConfigErrors& errors;

  std::string field_name(const std::string& key) const {
    return path.empty() ? key : path + "." + key;
  }
  JsonScope child(const nlohmann::json& sub, const std::string& key) const {
    return JsonScope{sub, file, field_name(key), errors};
  }
  JsonScope element(const nlohmann::json& sub, size_t index) const {
    return JsonScope{sub, file, path + "[" + std::to_string(index) + "]", errors};
  }
};

// Parses a file; a missing or malformed file records a fault and yields nullopt.
std::optional<nlohmann::json> read_json_file(const std::string& file, ConfigErrors& errors);

int32_t read_int(const JsonScope& s, const std::string& key, int32_t fallback);
float read_float(const JsonScope& s, const std::string& key, float fallback);
std::string read_text(const JsonScope& s, const std::string& key, const std::string& fallback);
// A two-number array [x, y].
Vec2 read_vec2(const JsonScope& s, const std::string& key, Vec2 fallback);

}  // namespace rr::flow
