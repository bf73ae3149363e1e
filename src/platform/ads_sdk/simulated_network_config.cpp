#include "platform/ads_sdk/simulated_network_config.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace rr {

namespace {

using nlohmann::json;

struct Reader {
  const std::string& path;
  std::string& error;

  bool fail(const std::string& field, const std::string& expected) {
    if (error.empty()) error = path + ": " + field + ": expected " + expected;
    return false;
  }

  bool number(const json& obj, const std::string& where, const char* key, double& out, double lo,
              double hi, const std::string& expected) {
    if (!obj.contains(key)) return true;
    const json& v = obj.at(key);
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      return fail(where + key, expected);
    out = v.get<double>();
    return true;
  }

  bool unit(const json& obj, const std::string& where, SimulatedUnitConfig& u) {
    if (!obj.is_object()) return fail(where.empty() ? "default" : where, "an object");
    constexpr double kBig = 1e9;
    if (!number(obj, where, "fill_rate", u.fill_rate, 0, 1, "a number from 0 to 1") ||
        !number(obj, where, "latency_min", u.latency_min, 0, kBig, "a number of seconds >= 0") ||
        !number(obj, where, "latency_max", u.latency_max, 0, kBig, "a number of seconds >= 0") ||
        !number(obj, where, "show_seconds", u.show_seconds, 0.01, kBig, "a number of seconds > 0"))
      return false;
    if (u.latency_max < u.latency_min)
      return fail(where + "latency_max", "a number no smaller than latency_min");
    if (obj.contains("failure_texts")) {
      const json& t = obj.at("failure_texts");
      if (!t.is_array() || t.empty()) return fail(where + "failure_texts", "a list of texts");
      u.failure_texts.clear();
      for (const json& e : t) {
        if (!e.is_string()) return fail(where + "failure_texts", "a list of texts");
        u.failure_texts.push_back(e.get<std::string>());
      }
    }
    return true;
  }
};

}  // namespace

const SimulatedUnitConfig& SimulatedNetworkConfig::unit(const std::string& ad_unit_id) const {
  auto it = ad_units.find(ad_unit_id);
  return it == ad_units.end() ? defaults : it->second;
}

std::optional<SimulatedNetworkConfig> load_simulated_network_config(const std::string& path,
                                                                    std::string& error) {
  error.clear();
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  json doc = json::parse(in, nullptr, false);
  Reader r{path, error};
  if (doc.is_discarded() || !doc.is_object()) {
    r.fail("(file)", "a JSON object");
    return std::nullopt;
  }
  SimulatedNetworkConfig c;
  if (doc.contains("seed")) {
    if (!doc["seed"].is_number_unsigned()) {
      r.fail("seed", "a whole number >= 0");
      return std::nullopt;
    }
    c.seed = doc["seed"].get<uint64_t>();
  }
  if (!r.number(doc, "", "init_seconds", c.init_seconds, 0, 1e9, "a number of seconds >= 0"))
    return std::nullopt;
  if (doc.contains("adapters")) {
    const json& list = doc["adapters"];
    if (!list.is_array()) {
      r.fail("adapters", "a list of adapters");
      return std::nullopt;
    }
    c.adapters.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const json& a = list[i];
      const std::string where = "adapters[" + std::to_string(i) + "]";
      if (!a.is_object() || !a.contains("class_name") || !a["class_name"].is_string()) {
        r.fail(where + ".class_name", "a text");
        return std::nullopt;
      }
      if (a.contains("ready") && !a["ready"].is_boolean()) {
        r.fail(where + ".ready", "true or false");
        return std::nullopt;
      }
      if (a.contains("description") && !a["description"].is_string()) {
        r.fail(where + ".description", "a text");
        return std::nullopt;
      }
      SdkAdapterStatus s;
      s.state = a.value("ready", true) ? SdkAdapterState::Ready : SdkAdapterState::NotReady;
      s.description = a.value("description", std::string());
      c.adapters.emplace_back(a["class_name"].get<std::string>(), std::move(s));
    }
  }
  if (doc.contains("default") && !r.unit(doc["default"], "default.", c.defaults))
    return std::nullopt;
  if (doc.contains("ad_units")) {
    const json& units = doc["ad_units"];
    if (!units.is_object()) {
      r.fail("ad_units", "an object of ad unit ids");
      return std::nullopt;
    }
    for (auto it = units.begin(); it != units.end(); ++it) {
      SimulatedUnitConfig u = c.defaults;
      if (!r.unit(it.value(), "ad_units.\"" + it.key() + "\".", u)) return std::nullopt;
      c.ad_units.emplace(it.key(), std::move(u));
    }
  }
  return c;
}

}  // namespace rr
