#include <string>

#include "platform/engine/ui.hpp"
#include "platform/physics/box_collider.hpp"
#include "scenes/gameplay_parts.hpp"

namespace rr::gameplay {

namespace {

constexpr const char* kPropsObject = "Props";

// How each kind is drawn and what of it stops a car: its mesh, whether the renderable takes the
// prop's size, and its solid boxes (centre and size in the prop's frame; none: it is only seen).
struct Solid {
  Vec3 center, size;
};
struct KindLook {
  PropKind kind;
  const char* mesh;
  bool sized;
  std::vector<Solid> solids;  // empty with `sized`: one box of the prop's size
};

const std::vector<KindLook>& kind_looks() {
  static const std::vector<KindLook> looks{
      {PropKind::Container, "container", true, {}},
      {PropKind::Crate, "crate", true, {}},
      {PropKind::Barrel, "barrel", true, {}},
      {PropKind::Shed, "shed", true, {}},
      {PropKind::Wagon, "wagon", false, {{{0, 2.0f, 0}, {3.0f, 3.6f, 12.4f}}}},
      {PropKind::Lamp, "lamp", false, {{{0, 3.5f, 0}, {0.35f, 7, 0.35f}}}},
      {PropKind::Gantry,
       "gantry",
       false,
       {{{-6, 3.7f, 0}, {1, 7.4f, 1}}, {{6, 3.7f, 0}, {1, 7.4f, 1}}}},
      {PropKind::Siding, "rails", false, {}},
  };
  return looks;
}

const KindLook& look_of(PropKind kind) {
  for (const KindLook& k : kind_looks())
    if (k.kind == kind) return k;
  return kind_looks().front();
}

}  // namespace

void build_props(Engine& engine, const std::vector<LevelProp>& props) {
  ObjectRef holder = engine.create_object(kPropsObject);
  for (size_t i = 0; i < props.size(); ++i) {
    const LevelProp& p = props[i];
    const KindLook& k = look_of(p.kind);
    ObjectRef o = engine.create_object("Prop" + std::to_string(i), holder);
    o->set_position_and_rotation(p.position, Quat::euler(0, p.yaw, 0));
    auto& look = o->add_component<Renderable>();
    look.mesh = k.mesh;
    look.color = p.color;
    if (p.kind == PropKind::Wagon) look.mesh += ":" + std::to_string(p.variant);
    if (k.sized) {
      look.size = p.size;
      o->add_component<BoxCollider>().size = p.size;
    } else if (p.kind == PropKind::Siding) {
      look.size = {4, 0.1f, p.size.z};
    }
    for (size_t s = 0; s < k.solids.size(); ++s) {
      ObjectRef part = engine.create_object("Solid" + std::to_string(s), o);
      part->set_local_position(k.solids[s].center);
      part->add_component<BoxCollider>().size = k.solids[s].size;
    }
  }
}

}  // namespace rr::gameplay
