#include "match/fill_rivals.hpp"

#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/object_tags.hpp"

namespace rr {

int fill_rivals(Engine& engine, int count) {
  auto* manager = engine.find_object_of_type<GameManager_687>();
  auto rivals = [&] { return static_cast<int>(engine.find_with_tag(kRivalTag).size()); };
  if (!manager || manager->EnemeyCar.empty() || manager->AISpawnPoints.empty()) return rivals();
  VehicleKit& kit = VehicleKit::of(engine);
  // Side by side in front of the spawn points, so the added cars do not start inside each other.
  for (size_t i = 0; rivals() < count && i < static_cast<size_t>(count) * 2; ++i) {
    GameObject* point = manager->AISpawnPoints[i % manager->AISpawnPoints.size()].get();
    if (!point) continue;
    Vec3 at = point->position() + Vec3{static_cast<float>(i % 3) * 4.0f, 0, 6.0f};
    kit.spawn(manager->EnemeyCar[i % manager->EnemeyCar.size()], at, point->rotation());
  }
  return rivals();
}

}  // namespace rr
