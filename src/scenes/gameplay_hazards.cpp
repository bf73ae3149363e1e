#include "scenes/gameplay_hazards.hpp"

namespace rr {

void build_gameplay_hazards(Engine& engine) {
  (void)engine;
}

}  // namespace rr
