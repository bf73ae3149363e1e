// Puts a car back on its wheels inside the arena: by itself when a car has left the arena's floor
// plan or has lain on its roof or side for `roof_seconds`, and for the player on request (the
// rescue button, its key and pad button) once `cooldown_seconds` have passed since the last
// rescue. The car goes to the nearest clear place on the floor plan, facing the arena's middle,
// at rest; its health and the match clock are left as they are. The button shows the cool-down.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "match/arena_floor_plan.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class CarController;

class CarRescue : public ComponentOf<CarRescue> {
 public:
  static constexpr const char* kTypeName = "CarRescue";
  static void describe(TypeBuilder<CarRescue>& t);

  static constexpr const char* kLabel = "RESCUE";
  // "rescue: Player back at (x, z)"; the log line of every rescue.
  static constexpr const char* kLogPrefix = "rescue: ";

  ArenaFloorPlan bounds;
  // Clear places to fall back on when nothing near the car is clear (spawn points).
  std::vector<Vec3> places;
  float cooldown_seconds = 4;
  float roof_seconds = 3;
  ObjectRef button;  // its text shows the cool-down; greyed while it runs

  // The player's request; refused while the cool-down runs or the car is not under control.
  void Rescue();
  // Puts `car` back now, whatever its state.
  void rescue(CarController& car, const char* why);
  float cooldown_left() const { return cooldown_left_; }
  int rescues() const { return rescues_; }

  void update() override;

 private:
  Vec3 clear_place(const CarController& car) const;
  bool clear_at(const Vec3& p, const CarController& car) const;
  void show_cooldown();

  std::unordered_map<uint64_t, float> upside_down_for_;
  float cooldown_left_ = 0;
  int rescues_ = 0;
  int shown_seconds_ = -1;
};

}  // namespace rr
