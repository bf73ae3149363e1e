// The desktop's own camera work on top of the scene's camera. The chase camera wants a place
// behind and above the car; the view camera casts from the car toward that place and, where a
// wall, container, ramp, wreck or the train stands in between, draws the frame from in front of
// it instead: at once when the view closes in (so the line to the car is clear in every frame),
// and easing back out when the way is free again (after the car turns or backs away). A rival
// car in the line of sight, or within a metre of the camera, raises the view over it (closing in
// only where raising is not enough), smoothly both ways, and the view stays raised a moment after
// the rival has gone so that one weaving about the line does not bob the camera. Big hits
// to the player shake the view by turning it a little, which never moves it behind anything.
// It draws from a pose of its own and never moves the scene's camera object. Main thread only.
#pragma once

#include <array>
#include <optional>

#include "app/render/mat4.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

struct CameraPose {
  Vec3 position;
  Quat rotation;
  float fov = 60;
  // World to clip space for a window of `aspect` (width / height).
  Mat4 view_projection(float aspect) const;
};

// The pose of the enabled scene camera with the highest depth; empty when there is none.
std::optional<CameraPose> scene_camera(Engine& engine);

class ViewCamera {
 public:
  static constexpr float kLookHeight = 1.0f;  // the point of the car the camera keeps in sight
  static constexpr float kMargin = 0.45f;     // kept between the camera and what it backs onto
  static constexpr float kClosest = 0.9f;
  static constexpr float kEaseOut = 3.0f;      // per second, back toward the wanted distance
  static constexpr float kRivalRoom = 1.0f;    // kept between the camera and a rival car
  static constexpr float kMaxLift = 0.8f;      // radians the view may rise over a rival
  static constexpr float kRivalEaseIn = 7.0f;  // per second, away from a rival
  static constexpr float kRivalHold = 0.6f;    // seconds before easing back after a rival

  // The pose to draw this frame from; `dt` the scaled frame time, `shake` 0..1.
  std::optional<CameraPose> update(Engine& engine, float dt, float shake);
  // The car the camera keeps in view, empty without one.
  ObjectRef followed() const { return followed_; }
  // The point of the followed car that must stay in sight.
  static Vec3 look_point(const Vec3& car_position);
  // The points of the followed car that rivals must not hide: its top and its body.
  static std::array<Vec3, 2> sight_points(const Vec3& car_position);

 private:
  ObjectRef followed_;
  // How far to raise the view and to close in to keep clear of rivals this frame.
  struct RivalClearance {
    float lift = 0;   // radians
    float share = 1;  // of the wanted distance
  };
  RivalClearance clear_of_rivals(Engine& engine, const GameObject& car, const Vec3& target,
                                 const Vec3& dir, const Vec3& up, float wanted) const;
  void ease_toward(const RivalClearance& wanted, float dt);

  float distance_ = -1;    // the distance used last frame; < 0 before the first
  RivalClearance rivals_;  // eased, as used last frame
  float rivals_gone_ = 0;  // seconds the view has wanted to come back
  float lift_speed_ = 0, share_speed_ = 0;
  double time_ = 0;
};

// The distance along the segment from `from` to `to` to the first solid thing that is not a car
// (the cars are what the camera looks at, not what it hides behind); `max` when nothing is.
float first_blocker(Engine& engine, const Vec3& from, const Vec3& to);
// Whether a car other than `followed` lies on the segment from `from` to `to`, or has a collider
// within `room` of `to`.
bool rival_in_the_way(Engine& engine, const Vec3& from, const Vec3& to, float room,
                      const GameObject& followed);

}  // namespace rr::app
