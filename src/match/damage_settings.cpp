/*
 * Starts from the default settings and lets each field present in the file replace its own, within
 * the limits passed beside it.
 */
#include "match/damage_settings.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

DamageSettings load_damage_settings(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    DamageSettings s;
    s.player_starting_health =
        root.integer("player_starting_health", s.player_starting_health, 1, 1000000);
    s.rival_starting_health =
        root.integer("rival_starting_health", s.rival_starting_health, 1, 1000000);
    s.min_collision_force = root.number("min_collision_force", s.min_collision_force, 0, 1000);
    s.damage_enabled = root.boolean("damage_enabled", s.damage_enabled);
    if (root.has("damage_layers")) {
      // A given list replaces the all-layers default instead of adding to it: [0, 1] leaves just
      // those two layers, and an empty list leaves none.
      s.damage_layers = 0;
      for (const DataNode& layer : root.list("damage_layers"))
        s.damage_layers |= layer_bit(layer.as_integer(0, 0, 31));
    }
    return s;
  });
}

}  // namespace rr
