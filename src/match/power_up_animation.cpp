/*
 * Animates a pickup and applies its effect. awake() stores the resting pose, and update() derives
 * height and size from that pose and the game clock, while rotation builds up from frame to frame.
 * on_trigger_enter() chooses the effect by this object's tag; a pickup that is taken is written to
 * the match events and then hidden.
 */
#include "match/power_up_animation.hpp"

#include <cmath>

#include "events/match_events.hpp"
#include "match/health_player.hpp"
#include "match/weapon_handdler.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/object_tags.hpp"

namespace rr {

namespace {
constexpr const char* kAddHealthLine = "addhealth";

// sin over a cycle of `period` seconds at `time`; 0 for a period of 0.
float cycle(double time, float period) {
  // Keeps a zero period from dividing by zero. With a period of 5, time 1.25 is a quarter cycle
  // and gives 1.
  if (period == 0) return 0;
  return static_cast<float>(std::sin(time / period * kPi * 2));
}
}  // namespace

void PowerUpAnimation::describe(TypeBuilder<PowerUpAnimation>& t) {
  t.op("SetAnimateScale", &PowerUpAnimation::SetAnimateScale)
      .op("SetAnimateYOffset", &PowerUpAnimation::SetAnimateYOffset)
      .op("SetAnimateRotation", &PowerUpAnimation::SetAnimateRotation);
  t.field("_animateRotation", &PowerUpAnimation::_animateRotation)
      .field("_animateScale", &PowerUpAnimation::_animateScale)
      .field("scaleMin", &PowerUpAnimation::scaleMin)
      .field("scaleMax", &PowerUpAnimation::scaleMax)
      .field("scaleCycleDuration", &PowerUpAnimation::scaleCycleDuration)
      .field("_animateYOffset", &PowerUpAnimation::_animateYOffset)
      .field("yOffsetAmplitude", &PowerUpAnimation::yOffsetAmplitude)
      .field("yOffsetCycleDuration", &PowerUpAnimation::yOffsetCycleDuration)
      .field("_transform", &PowerUpAnimation::_transform);
  t.property("rotationType",
             [](PowerUpAnimation& a) -> Value { return static_cast<int32_t>(a.rotationType); });
}

// The bob and the pulse are offsets from this pose, not from the last frame, so they cannot drift.
void PowerUpAnimation::awake() {
  GameObject& self = game_object();
  _transform = self.ref();
  _startLocalPosition = self.local_position();
  _startLocalRotation = self.local_rotation();
  _startLocalScale = self.local_scale();
}

void PowerUpAnimation::SetAnimateScale(bool on) {
  _animateScale = on;
  // Switching off returns to the resting scale. Before the start this is skipped, since until
  // awake() has run the stored pose holds only the member defaults.
  if (!on && started()) game_object().set_local_scale(_startLocalScale);
}

void PowerUpAnimation::SetAnimateYOffset(bool on) {
  _animateYOffset = on;
  if (!on && started()) game_object().set_local_position(_startLocalPosition);
}

void PowerUpAnimation::SetAnimateRotation(bool on) {
  _animateRotation = on;
  if (!on && started()) game_object().set_local_rotation(_startLocalRotation);
}

void PowerUpAnimation::update() {
  GameObject& self = game_object();
  const double time = engine().time().time;
  if (_animateYOffset) {
    float offset = cycle(time, yOffsetCycleDuration) * yOffsetAmplitude;
    self.set_local_position(_startLocalPosition + Vec3{0, offset, 0});
  }
  if (_animateScale) {
    float factor = 1;
    // A zero duration keeps the resting size. Otherwise the sine's -1..1 is mapped onto
    // scaleMin..scaleMax: with 0.5 and 1.5, a sine of 0 gives 1.0 and a sine of 1 gives 1.5.
    if (scaleCycleDuration != 0) {
      float s = cycle(time, scaleCycleDuration);
      factor = scaleMin + (scaleMax - scaleMin) * ((s + 1) / 2);
    }
    self.set_local_scale(_startLocalScale * factor);
  }
  if (_animateRotation) {
    // Degrees for this frame only, so the spin runs at the same speed at any frame rate.
    Vec3 step = rotationSpeedsInDegreePerSecond * engine().time().delta;
    if (rotationType == RotationType::SelfAxis) {
      self.rotate_local(step);
    } else {
      // Putting the step on the left turns the object about the world's axes instead of its own.
      self.set_rotation(Quat::euler(step) * self.rotation());
    }
  }
}

void PowerUpAnimation::on_trigger_enter(ObjectRef other) {
  GameObject* car = other.get();
  // The handle may no longer lead to an object.
  if (!car) return;
  const std::string& kind = game_object().tag;
  if (kind == kHealthTag && (car->tag == kRivalTag || car->tag == kPlayerTag)) {
    take_health(*car);
  } else if (kind == kMissileTag) {
    touch_missile(*car);
  }
}

// The pickup is used up even when nothing is gained: a full car, or one without a HealthPlayer, is
// recorded with 0.
void PowerUpAnimation::take_health(GameObject& car) {
  Log::info(kAddHealthLine);
  int32_t gained = 0;
  if (HealthPlayer* health = car.get_component<HealthPlayer>())
    gained = health->add_health(kHealthAmount);
  MatchEvents::of(engine()).next().pickups.push_back(
      {PickupKind::Health, car.ref(), game_object().position(), gained, car.tag == kPlayerTag});
  hide_pickup();
}

void PowerUpAnimation::touch_missile(GameObject& other) {
  if (AudioSource* sound = get_component<AudioSource>()) sound->play();
  // The sound has already played by now; for anything but the player the pickup stays in place.
  if (other.tag != kPlayerTag) return;
  WeaponHanddler::reload_current_weapon(engine());
  MatchEvents::of(engine()).next().pickups.push_back(
      {PickupKind::Missile, other.ref(), game_object().position(), 0, true});
  hide_pickup();
}

void PowerUpAnimation::hide_pickup() {
  GameObject* pickup = game_object().parent().get();
  if (!pickup) pickup = &game_object();
  pickup->set_active(false);
}

}  // namespace rr
