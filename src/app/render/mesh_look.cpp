/*
 * Reads a mesh name into a family and a car style, and answers how a family is drawn and sized.
 * Parsing tries the two prefixes that carry a style, then the table of whole names, and falls back
 * to a box marked unknown, so any text yields a look. The two queries after it depend on the
 * family alone.
 */
#include "app/render/mesh_look.hpp"

#include <string>

#include "platform/common/ascii_lower.hpp"

namespace rr::app {

namespace {
struct Named {
  const char* name;
  Family family;
};
// Names here must be lower case, since the text compared with them has been lowered.
const Named kNames[] = {
    {"box", Family::Box},
    {"cube", Family::Box},
    {"sphere", Family::Sphere},
    {"cylinder", Family::Cylinder},
    {"ground", Family::Ground},
    {"plane", Family::Ground},
    {"floor", Family::Ground},
    {"wall", Family::Wall},
    {"ramp", Family::Ramp},
    {"wheel", Family::Wheel},
    {"train", Family::Train},
    {"locomotive", Family::Locomotive},
    {"wagon", Family::Wagon},
    {"rails", Family::Rails},
    {"track", Family::Rails},
    {"pickup:health", Family::PickupHealth},
    {"health", Family::PickupHealth},
    {"pickup:missile", Family::PickupMissile},
    {"pickup:weapon", Family::PickupWeapon},
    {"checkpoint", Family::Checkpoint},
    {"chasepoint", Family::Checkpoint},
    {"missile", Family::Missile},
    {"rocket", Family::Missile},
    {"container", Family::Container},
    {"crate", Family::Crate},
    {"barrel", Family::Barrel},
    {"lamp", Family::Lamp},
    {"explosion", Family::Explosion},
    {"fire:light", Family::FireLight},
    {"fire", Family::FireLight},
    {"smallfire", Family::FireLight},
    {"fire:heavy", Family::FireHeavy},
    {"largefire", Family::FireHeavy},
    {"smoke", Family::Smoke},
    {"wreck", Family::Wreck},
    {"car", Family::Car},
};

}  // namespace

MeshLook parse_mesh_look(std::string_view raw) {
  std::string name = ascii_lower(raw);
  MeshLook look;
  for (const char* prefix : {"car:", "wreck:"}) {
    std::string p = prefix;
    if (name.rfind(p, 0) == 0) {
      look.family = p == "car:" ? Family::Car : Family::Wreck;
      // Cut from the raw text, so the style lookup sees the original case: "CAR:Abc" passes on
      // "Abc".
      look.style = style_for_template(std::string_view(raw).substr(p.size()));
      return look;
    }
  }
  // Only a whole name matches; a bare "car" or "wreck" gets its family here and keeps the default
  // Sedan.
  for (const Named& n : kNames)
    if (name == n.name) {
      look.family = n.family;
      return look;
    }
  look.known = false;
  return look;
}

bool is_effect(Family f) {
  return f == Family::Explosion || f == Family::FireLight || f == Family::FireHeavy ||
         f == Family::Smoke;
}

SizeRule size_rule(Family f) {
  switch (f) {
    case Family::Box:
    case Family::Sphere:
    case Family::Cylinder:
    case Family::Ground:
    case Family::Wall:
    case Family::Ramp:
      return SizeRule::Extents;
    case Family::Container:
    case Family::Crate:
    case Family::Barrel:
      return SizeRule::FitCentred;
    case Family::Checkpoint:
      return SizeRule::FitOnGround;
    case Family::Rails:
      return SizeRule::Length;
    // Everything else lands here, effects included, and so does a new family until it is given a
    // case.
    default:
      return SizeRule::LifeSize;
  }
}

}  // namespace rr::app
