// Which explosions the front end gives a boom: those first seen this frame that carry no sound
// emitter of their own. An explosion is a Renderable whose mesh reads as one, or an
// ExplosionEffect drawn by the renderer's fallbacks (no Renderable on its object).
#pragma once

#include <cstdint>
#include <unordered_set>

namespace rr {
class Engine;
}

namespace rr::app {

class ExplosionWatch {
 public:
  // Once per frame after the engine's step; returns how many silent explosions are new. An
  // object gone for a frame is forgotten, so a reused id bursts again.
  int update(Engine& engine);

 private:
  std::unordered_set<uint64_t> seen_, now_;
};

}  // namespace rr::app
