#include "ads/ad_manager/add_ad_manager.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

// Placeholder until the scene's own issue lands: an empty scene.
void build_boot_scene(Engine& engine) {
  engine.create_object("boot");
  add_ad_manager(engine);
}

}  // namespace rr
