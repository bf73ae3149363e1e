/*
 * Turns the JSON settings file into a SimulatedNetworkConfig. The loader hands read_network to
 * read_data_file, which runs it on the parsed root and throws if any read recorded a fault, so the
 * readers here carry on after a bad value and merely keep the fallback. The network-wide defaults
 * are read before the ad units because each unit starts as a copy of them.
 */
#include "platform/ads_sdk/simulated_network_config.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

namespace {

constexpr double kLongest = 1e9;  // seconds

void read_unit(const DataNode& n, SimulatedUnitConfig& u) {
  u.fill_rate = n.real("fill_rate", u.fill_rate, 0, 1);
  u.latency_min = n.real("latency_min", u.latency_min, 0, kLongest, "a number of seconds >= 0");
  u.latency_max = n.real("latency_max", u.latency_max, 0, kLongest, "a number of seconds >= 0");
  u.show_seconds =
      n.real("show_seconds", u.show_seconds, 0.01, kLongest, "a number of seconds > 0");
  // Compared after both reads, so a file that gives only latency_min 3 is refused too: latency_max
  // is still the inherited 1.0.
  if (u.latency_max < u.latency_min)
    n.fail_at("latency_max", "a number no smaller than latency_min");
  if (!n.has("failure_texts")) return;
  std::vector<std::string> texts;
  for (const DataNode& t : n.list("failure_texts")) texts.push_back(t.as_text(""));
  // list() has already reported a field of another kind, so only a real but empty array is faulted
  // here.
  if (n.at("failure_texts").json().is_array() && texts.empty())
    n.fail_at("failure_texts", "a list of texts");
  u.failure_texts = std::move(texts);
}

SimulatedNetworkConfig read_network(const DataNode& root) {
  SimulatedNetworkConfig c;
  c.seed = root.count("seed", c.seed);
  c.init_seconds =
      root.real("init_seconds", c.init_seconds, 0, kLongest, "a number of seconds >= 0");
  if (root.has("adapters")) {
    c.adapters.clear();
    for (const DataNode& a : root.objects("adapters")) {
      a.require("class_name", "a text");
      SdkAdapterStatus s;
      s.state = a.boolean("ready", true) ? SdkAdapterState::Ready : SdkAdapterState::NotReady;
      s.description = a.text("description", "");
      c.adapters.emplace_back(a.text("class_name", ""), std::move(s));
    }
  }
  read_unit(root.object("default", false), c.defaults);
  for (const auto& [id, unit] : root.object("ad_units", false).members()) {
    SimulatedUnitConfig u = c.defaults;
    // A unit written as null arrives as a missing node, whose json() is null, and is faulted here
    // as well.
    if (!unit.json().is_object())
      unit.fail("an object");
    else
      read_unit(unit, u);
    c.ad_units.emplace(id, std::move(u));
  }
  return c;
}

}  // namespace

const SimulatedUnitConfig& SimulatedNetworkConfig::unit(const std::string& ad_unit_id) const {
  auto it = ad_units.find(ad_unit_id);
  return it == ad_units.end() ? defaults : it->second;
}

SimulatedNetworkConfig load_simulated_network_config(const std::string& path) {
  return read_data_file(path, read_network);
}

}  // namespace rr
