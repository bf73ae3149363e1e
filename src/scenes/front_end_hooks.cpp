#include "scenes/front_end_hooks.hpp"

#include "flow/garage/vehicle_selection_687.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/weapons/missile.hpp"
#include "progress/object_tags.hpp"
#include "scenes/terrain.hpp"

namespace rr {

namespace {

struct TaggedMark {
  const char* tag;
  MarkKind kind;
};
// The tags the match gives its pickups and its checkpoint.
constexpr TaggedMark kTaggedMarks[] = {{kHealthTag, MarkKind::PickupHealth},
                                       {kMissileTag, MarkKind::PickupMissile},
                                       {kCheckpointTag, MarkKind::Checkpoint}};

}  // namespace

BackStep take_game_back_step(Engine& engine) {
  for (UIManager_687* hud : engine.find_objects_of_type<UIManager_687>()) {
    GameObject* menu = hud->pauseMenu.get();
    if (menu && menu->active_in_hierarchy()) {
      hud->ResumeFun();
      return BackStep::Resume;
    }
    // A frozen match with a dialog up: the dialog's buttons decide.
    if (engine.time_scale() > 0) {
      hud->pauseFunction();
      return BackStep::Pause;
    }
  }
  return BackStep::None;
}

void collect_scene_marks(Engine& engine, SceneMarks& out) {
  out.display_point.reset();
  out.marks.clear();
  out.fires.clear();
  for (VehicleSelection_687* garage : engine.find_objects_of_type<VehicleSelection_687>())
    if (GameObject* point = garage->SPAWNPOINT.get()) out.display_point = point->position();
  for (const TaggedMark& t : kTaggedMarks) {
    for (ObjectRef o : engine.find_with_tag(t.tag)) {
      GameObject* g = o.get();
      if (!g || !g->active_in_hierarchy()) continue;
      if (g->get_component<Missile>()) continue;  // a flying missile, not a pickup
      out.marks.push_back({g, t.kind});
    }
  }
  for (HealthPlayer* health : engine.find_objects_of_type<HealthPlayer>()) {
    for (auto [ref, heavy] : {std::pair{&health->smallFire, false}, {&health->largeFire, true}}) {
      GameObject* fire = ref->get();
      if (fire && fire->active_in_hierarchy()) out.fires.push_back({fire, heavy});
    }
  }
}

const TerrainLook* scene_terrain_look(Engine& engine) {
  auto* info = engine.find_object_of_type<TerrainInfo>();
  return info ? &info->terrain.look : nullptr;
}

const Text* owned_vehicle_price(Engine& engine) {
  for (VehicleSelection_687* garage : engine.find_objects_of_type<VehicleSelection_687>()) {
    GameObject* play = garage->playButton.get();
    const Text* price = garage->vehiclePrice.get();
    const int32_t shown = VehicleSelection_687::activeObjectIdx;
    bool has_vehicle = shown >= 0 && static_cast<size_t>(shown) < garage->vehicleList.size();
    if (play && play->active_self() && price && has_vehicle) return price;
  }
  return nullptr;
}

}  // namespace rr
