#include "match/damage_settings.hpp"

#include "platform/data/config_reader.hpp"

namespace rr {

DamageSettings load_damage_settings(const std::string& file) {
  nlohmann::json doc = ConfigNode::parse_file(file);
  ConfigNode root(file, "", doc);
  DamageSettings s;
  s.player_starting_health =
      root.integer("player_starting_health", s.player_starting_health, 0, 1000000);
  s.rival_starting_health =
      root.integer("rival_starting_health", s.rival_starting_health, 0, 1000000);
  s.min_collision_force = root.number("min_collision_force", s.min_collision_force, 0, 1000);
  s.damage_enabled = root.boolean("damage_enabled", s.damage_enabled);
  if (root.has("damage_layers")) {
    const auto& layers = root.array("damage_layers");
    s.damage_layers = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
      if (!layers[i].is_number_integer() || layers[i].get<int64_t>() < 0 ||
          layers[i].get<int64_t>() > 31)
        root.fail("damage_layers[" + std::to_string(i) + "]", "expected a layer from 0 to 31");
      s.damage_layers |= layer_bit(layers[i].get<int>());
    }
  }
  return s;
}

}  // namespace rr
