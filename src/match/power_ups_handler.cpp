/*
 * Placement runs on a timer that re-arms itself: start() schedules ActivatePowerUp by the name
 * registered in describe(), and each run that finds spawn points moves the pickups through place()
 * and schedules the next run.
 */
#include "match/power_ups_handler.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {

void PowerUpsHandler::describe(TypeBuilder<PowerUpsHandler>& t) {
  t.op("ActivatePowerUp", &PowerUpsHandler::ActivatePowerUp);
  t.field("powerUps", &PowerUpsHandler::powerUps)
      .field("spawnPoints", &PowerUpsHandler::spawnPoints);
}

void PowerUpsHandler::start() {
  if (powerUps.size() < 2)
    Log::info("PowerUpsHandler: powerUps holds " + std::to_string(powerUps.size()) +
              " pickups, needs 2; only those present are placed");
  invoke("ActivatePowerUp", static_cast<float>(engine().random().range(0, kFirstWaitHigh)));
}

void PowerUpsHandler::ActivatePowerUp() {
  // Returning here also skips the invoke at the end, so an empty list stops the cycle for good.
  if (spawnPoints.empty()) {
    Log::info("PowerUpsHandler: no spawnPoints; no pickup placed");
    return;
  }
  // The upper bound is excluded: with 3 spawn points the draws give 0..2, each a valid index.
  const int32_t count = static_cast<int32_t>(spawnPoints.size());
  const int32_t a = engine().random().range(0, count);
  const int32_t b = engine().random().range(0, count);
  place(0, static_cast<size_t>(a), kFirstRaise);
  place(1, static_cast<size_t>(b), kSecondRaise);
  invoke("ActivatePowerUp", kPlacementInterval);
}

void PowerUpsHandler::place(size_t pickup, size_t point, float raise) {
  // With a single pickup, the call for pickup 1 ends here while pickup 0 is still placed.
  if (pickup >= powerUps.size()) return;
  GameObject* object = powerUps[pickup].get();
  GameObject* place = spawnPoints[point].get();
  if (!object || !place) return;
  object->set_position(place->position() + Vec3{0, raise, 0});
  object->set_active(true);
}

}  // namespace rr
