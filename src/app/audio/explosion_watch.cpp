/*
 * Counts explosions that appear between two calls by comparing the ids found now with those
 * remembered in seen_, then forgetting the ones that are gone.
 */
#include "app/audio/explosion_watch.hpp"

#include "app/render/mesh_look.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/weapons/effect.hpp"

namespace rr::app {

int ExplosionWatch::update(Engine& engine) {
  now_.clear();
  int fresh = 0;
  auto see = [&](GameObject& g) {
    uint64_t key = object_key(g.id());
    now_.insert(key);
    // The id is remembered before the emitter check, so an explosion that had its own sound is not
    // counted later if it loses that emitter.
    if (seen_.insert(key).second && !g.get_component<AudioSource>()) ++fresh;
  };
  for (Renderable* r : engine.find_objects_of_type<Renderable>())
    if (r->is_active_and_enabled() && parse_mesh_look(r->mesh).family == Family::Explosion)
      see(r->game_object());
  for (ExplosionEffect* e : engine.find_objects_of_type<ExplosionEffect>())
    if (!e->game_object().get_component<Renderable>()) see(e->game_object());
  std::erase_if(seen_, [&](uint64_t k) { return !now_.count(k); });
  return fresh;
}

}  // namespace rr::app
