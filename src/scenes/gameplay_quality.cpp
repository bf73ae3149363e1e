#include "scenes/gameplay_quality.hpp"

namespace rr {

void add_gameplay_quality_check(Engine& engine, ObjectRef sound, ObjectRef music) {
  (void)engine;
  (void)sound;
  (void)music;
}

}  // namespace rr
