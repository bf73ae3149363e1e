// Ready-made weapon templates for scenes: a missile, an explosive missile, an explosion with its
// damage, and a launcher set-up for a car.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/template.hpp"

namespace rr {

class GameObject;

struct MissileSpec {
  std::string name = "Missile";
  float damage = 20;
  float speed = 60;
  float lifetime = 4;
  bool explosive = false;
  float explosion_radius = 6;
  float explosion_force = 12;
  std::vector<std::string> ignore_tags;
  std::string tag = "Missile";  // the projectile's own tag, never hit
};

// A missile with its smoke trail and explosion effect.
Template make_missile_template(const MissileSpec& spec);
// An explosion flash; with damage > 0 it also damages everything in its radius.
Template make_explosion_template(float damage = 0, float radius = 4,
                                 std::vector<std::string> ignore_tags = {});

}  // namespace rr
