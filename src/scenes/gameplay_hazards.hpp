// The arena's hazards and combat pieces (pickups, weapon firing, the train, small behaviours),
// added to the gameplay scene after its match objects, HUD and cars holder exist.
#pragma once

namespace rr {

class Engine;

void build_gameplay_hazards(Engine& engine);

}  // namespace rr
