/*
 * Parses a mesh name into a family plus a style or variant, and tells how each family is drawn and
 * sized. Parsing goes from the special forms to the general one: the car and wreck prefixes, then
 * patches, then a table lookup after a numeric suffix has been split off. A name that matches
 * nothing still gives a usable look, a box marked as unknown.
 */
#include "app/render/mesh_look.hpp"

#include <string>
#include <utility>

#include "platform/common/ascii_lower.hpp"

namespace rr::app {

namespace {
struct Named {
  const char* name;
  Family family;
};
// Matched against the lowered name, so entries must be lower case. An entry ending in a colon and
// one or two digits could not match, as split_variant cuts that off first.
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
    {"mound", Family::Mound},
    {"gantry", Family::Gantry},
    {"shed", Family::Shed},
};

// "NAME:N" with N a small whole number: NAME and N; else the name and 0.
std::pair<std::string, int> split_variant(const std::string& name) {
  size_t colon = name.rfind(':');
  // The distance from colon to end includes the colon, so a limit of 3 allows two digits:
  // "wagon:12" gives wagon and 12, while "wagon:123" and "wagon:" stay whole. "pickup:health" also
  // stays whole, as the table needs it.
  if (colon == std::string::npos || colon + 1 >= name.size() || name.size() - colon > 3)
    return {name, 0};
  int n = 0;
  for (size_t i = colon + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return {name, 0};
    n = n * 10 + (name[i] - '0');
  }
  return {name.substr(0, colon), n};
}

}  // namespace

MeshLook parse_mesh_look(std::string_view raw) {
  std::string name = ascii_lower(raw);
  MeshLook look;
  for (const char* prefix : {"car:", "wreck:"}) {
    std::string p = prefix;
    // rfind with position 0 can match at the very start alone, which makes it a prefix test.
    if (name.rfind(p, 0) == 0) {
      look.family = p == "car:" ? Family::Car : Family::Wreck;
      // The style is taken from raw, not from the lowered copy, so the template name keeps its
      // case.
      look.style = style_for_template(std::string_view(raw).substr(p.size()));
      return look;
    }
  }
  if (name.rfind("patch:", 0) == 0) {
    look.family = Family::Patch;
    std::string kind = name.substr(6);
    look.variant = static_cast<int>(kind == "ice"      ? PatchKind::Ice
                                    : kind == "puddle" ? PatchKind::Puddle
                                                       : PatchKind::Plain);
    return look;
  }
  // Any table name may carry a number: "box:7" is a box with variant 7. A bare "car" also lands
  // here and keeps the default style.
  auto [base, variant] = split_variant(name);
  for (const Named& n : kNames)
    if (base == n.name) {
      look.family = n.family;
      look.variant = variant;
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
    case Family::Patch:
      return SizeRule::Extents;
    case Family::Container:
    case Family::Crate:
    case Family::Barrel:
      return SizeRule::FitCentred;
    case Family::Checkpoint:
    case Family::Mound:
      return SizeRule::FitOnGround;
    case Family::Shed:
      return SizeRule::FitCentred;
    case Family::Rails:
      return SizeRule::Length;
    // Vehicles, wheels, pickups, missiles, lamps and gantries end here, and so does a new family
    // until it gets a case.
    default:
      return SizeRule::LifeSize;
  }
}

}  // namespace rr::app
