/*
 * Watches the live cars of the vehicle kit on each update and moves one back into the arena when
 * it has left the floor plan or has lain over too long; the player can ask for the same move. Both
 * routes end in rescue(), which gets its spot from clear_place(), and that tries candidates
 * through clear_at() until one passes. Lying time is kept per car, while the cool-down is a single
 * value started by the player's car alone. The cool-down holds back requests only, so an automatic
 * rescue goes ahead while it runs.
 */
#include "match/car_rescue.hpp"

#include <cmath>
#include <cstdio>

#include "events/match_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

namespace {

constexpr float kInset = 6;         // metres inside the floor plan's edge
constexpr float kCarRoom = 6;       // no other car nearer than this to the place
constexpr float kFootprint = 2.5f;  // the rays that look for a clear floor, round the place
constexpr float kDropHeight = 0.6f;
// The y of a unit up axis is the cosine of the tilt, so 0.3 means tipped more than about 72
// degrees from upright.
constexpr float kUprightY = 0.3f;  // the car's up axis below this: on its roof or side
// A tipped car at or above this speed is still tumbling or sliding, and its lying time stays at 0.
constexpr float kRestingSpeed = 2;

bool live(const GameObject& g) {
  return !g.pending_removal() && g.active_in_hierarchy();
}

}  // namespace

void CarRescue::describe(TypeBuilder<CarRescue>& t) {
  t.op("Rescue", &CarRescue::Rescue);
  t.field("cooldown_seconds", &CarRescue::cooldown_seconds)
      .field("roof_seconds", &CarRescue::roof_seconds)
      .field("button", &CarRescue::button)
      .property("cooldown_left", [](CarRescue& r) { return Value{r.cooldown_left()}; })
      .property("rescues", [](CarRescue& r) { return Value{static_cast<int32_t>(r.rescues())}; });
}

// The cool-down is not started here: rescue() does that whenever the car it moves is the active
// player vehicle, so an automatic rescue of the player delays the next request as well.
void CarRescue::Rescue() {
  CarController* car = VehicleKit::of(engine()).active_player_vehicle().get();
  if (!car || !live(car->game_object()) || !car->controllable || cooldown_left_ > 0) return;
  rescue(*car, "asked");
}

bool CarRescue::clear_at(const Vec3& p, const CarController& car) const {
  if (!bounds.contains(p)) return false;
  for (const Ref<CarController>& other : VehicleKit::of(engine()).cars()) {
    const CarController* c = other.get();
    if (!c || c == &car || !live(c->game_object())) continue;
    // The place is given the other car's height, so only the horizontal distance counts: a car 3 m
    // higher and 5 m to the side is 5 m away and blocks the place.
    if (distance(c->game_object().position(), {p.x, c->game_object().position().y, p.z}) < kCarRoom)
      return false;
  }
  // Off the train's lanes, whether a train comes or not.
  for (const HazardLane& lane : VehicleKit::of(engine()).hazard_lanes()) {
    // With a half width of 2, a place less than 8 to either side is refused; a lane that gives no
    // value for the point does not count.
    std::optional<HazardLane::Across> at = lane.across(p);
    if (at && std::abs(at->sideways) < lane.half_width + kCarRoom) return false;
  }
  auto* world = engine().find_service<PhysicsWorld>();
  // No rays can be cast without a physics world, so the tests above decide alone.
  if (!world) return true;
  QueryFilter filter;
  // The car being moved may be lying on the very place tested, and must not block it itself.
  filter.ignore = car.game_object().ref();
  // The floor is the only thing under a clear place: a ray from high above meets it first.
  const float offsets[5][2] = {
      {0, 0}, {kFootprint, 0}, {-kFootprint, 0}, {0, kFootprint}, {0, -kFootprint}};
  for (const auto& o : offsets) {
    Vec3 from{p.x + o[0], bounds.highest, p.z + o[1]};
    auto hit = world->raycast(from, {0, -1, 0}, bounds.highest + 10, filter);
    // Each ray runs from `highest` down to y = -10. Ground up to 0.25 passes as floor, and a ray
    // that meets nothing does not refuse the place.
    if (hit && hit->point.y > 0.25f) return false;
  }
  return true;
}

// Gives a place in every case: if no candidate is clear, the arena's middle is returned untested.
Vec3 CarRescue::clear_place(const CarController& car) const {
  const Vec3 at = car.game_object().position();
  // In the arena proper: a passage (the train's corridor) is no place to be left in.
  Vec3 near = bounds.nearest_inside(at, kInset, true);
  // Nearest first: the point itself, then rings round it toward the middle, then the spawn points.
  if (clear_at(near, car)) return near;
  Vec3 middle = bounds.centre();
  // Eight points per ring, 45 degrees apart. The centre moves inward after each ring, so far from
  // the middle the rings are 6 round the start, 12 round a point 6 further in, and 20 round a
  // point 18 further in.
  for (float step : {6.0f, 12.0f, 20.0f}) {
    for (int k = 0; k < 8; ++k) {
      float a = static_cast<float>(k) * 0.785398f;
      Vec3 p = near + Vec3{std::sin(a), 0, std::cos(a)} * step;
      if (clear_at(p, car)) return p;
    }
    Vec3 inward = middle - near;
    // Moves only while the middle is farther than the step, so the centre cannot overshoot it.
    if (inward.length() > step) near = near + inward.normalized() * step;
  }
  const Vec3* best = nullptr;
  for (const Vec3& p : places)
    if (clear_at(p, car) && (!best || distance(p, at) < distance(*best, at))) best = &p;
  return best ? Vec3{best->x, 0, best->z} : Vec3{middle.x, 0, middle.z};
}

void CarRescue::rescue(CarController& car, const char* why) {
  GameObject& g = car.game_object();
  Vec3 place = clear_place(car);
  Vec3 to_middle = bounds.centre() - place;
  // atan2(x, z) measures yaw from +z toward +x, so a middle straight along +x gives 90 degrees.
  // Within 1 of the middle that direction means little, and the car keeps its present heading.
  float yaw = to_middle.length() > 1 ? std::atan2(to_middle.x, to_middle.z) * kRadToDeg
                                     : std::atan2(g.forward().x, g.forward().z) * kRadToDeg;
  g.set_position_and_rotation({place.x, kDropHeight, place.z}, Quat::euler(0, yaw, 0));
  if (auto* body = g.get_component<RigidBody>()) {
    // Otherwise the car would leave its new place with the speed and spin it had before.
    body->set_velocity({});
    body->set_angular_velocity({});
  }
  upside_down_for_.erase(object_key(g.ref().id()));
  ++rescues_;
  const bool player = VehicleKit::of(engine()).active_player_vehicle().get() == &car;
  MatchEvents::of(engine()).next().rescues.push_back({g.ref(), g.position(), player});
  if (player) {
    cooldown_left_ = cooldown_seconds;
    show_cooldown();
  }
  char line[160];
  std::snprintf(line, sizeof line, "%s%s back at (%.0f, %.0f), %s", kLogPrefix, g.name.c_str(),
                place.x, place.z, why);
  Log::info(line);
}

void CarRescue::show_cooldown() {
  int seconds = cooldown_left_ > 0 ? static_cast<int>(std::ceil(cooldown_left_)) : 0;
  // shown_seconds_ starts at -1, which no count equals, so the first call gets past this test.
  if (seconds == shown_seconds_) return;
  shown_seconds_ = seconds;
  GameObject* b = button.get();
  if (!b) return;
  if (auto* text = b->get_component<Text>())
    text->text = seconds > 0 ? std::string(kLabel) + " " + std::to_string(seconds) : kLabel;
  // Rounding up keeps the button off until the time is really over: 3.2 s left shows 4, and 0.1 s
  // still shows 1.
  if (auto* press = b->get_component<Button>()) press->interactable = seconds == 0;
}

void CarRescue::update() {
  const float dt = engine().time().delta;
  if (cooldown_left_ > 0) cooldown_left_ = std::max(0.0f, cooldown_left_ - dt);
  show_cooldown();
  if (dt <= 0) return;
  for (const Ref<CarController>& ref : VehicleKit::of(engine()).cars()) {
    CarController* car = ref.get();
    if (!car || !live(car->game_object())) continue;
    GameObject& g = car->game_object();
    if (!bounds.contains(g.position())) {
      rescue(*car, "out of the arena");
      continue;
    }
    float& lying = upside_down_for_[object_key(g.ref().id())];
    bool over = g.up().y < kUprightY && car->speed() < kRestingSpeed;
    // The time must be unbroken: one update upright or moving puts it back to 0.
    lying = over ? lying + dt : 0;
    // rescue() erases this car's entry, so `lying` refers to nothing afterwards and must not be
    // used past this call.
    if (lying >= roof_seconds) rescue(*car, "on its roof");
  }
}

}  // namespace rr
