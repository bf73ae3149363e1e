// A pickup's visible part: it bobs, pulses and spins while idle, and acts on the cars that drive
// into its trigger. Its own tag says what it is: "Health" heals any car by 20 and disappears;
// "Missile" plays its sound for anything that touches it, and for the player reloads the current
// weapon, re-enables the fire button and disappears. It disappears by deactivating its parent,
// the whole pickup, which the spawner brings back at its next placement.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

enum class RotationType { SelfAxis = 0, WorldAxis = 1 };

class PowerUpAnimation : public ComponentOf<PowerUpAnimation> {
 public:
  static constexpr const char* kTypeName = "PowerUpAnimation";
  static void describe(TypeBuilder<PowerUpAnimation>& t);
  static constexpr int32_t kHealthAmount = 20;

  bool _animateRotation = true;
  Vec3 rotationSpeedsInDegreePerSecond;
  RotationType rotationType = RotationType::SelfAxis;
  bool _animateScale = true;
  float scaleMin = 0.5f;
  float scaleMax = 1.5f;
  float scaleCycleDuration = 5;
  bool _animateYOffset = true;
  float yOffsetAmplitude = 1;
  float yOffsetCycleDuration = 5;
  Vec3 _startLocalPosition;
  Quat _startLocalRotation;
  Vec3 _startLocalScale = Vec3::one();
  ObjectRef _transform;

  bool GetAnimateScale() const { return _animateScale; }
  void SetAnimateScale(bool on);
  bool GetAnimateYOffset() const { return _animateYOffset; }
  void SetAnimateYOffset(bool on);
  bool GetAnimateRotation() const { return _animateRotation; }
  void SetAnimateRotation(bool on);

  void awake() override;
  void update() override;
  void on_trigger_enter(ObjectRef other) override;

 private:
  void take_health(GameObject& car);
  void touch_missile(GameObject& other);
  // The whole pickup: the parent, or this object when it stands alone.
  void hide_pickup();
};

}  // namespace rr
