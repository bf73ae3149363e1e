// Tweening of scene objects and UI elements: move an anchored position, fade an image's alpha,
// scale, punch-scale, move in the world. Runs at the tween stage of the frame; a tween whose target
// is removed ends silently. Each tween can ignore the time scale.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/tween/easing.hpp"

namespace rr {

struct TweenId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

struct TweenOptions {
  Ease ease = Ease::Default;
  bool ignore_time_scale = false;
  float delay = 0;
  std::function<void()> on_complete;  // runs once, when the tween reaches its end
};

class TweenKit : public Service {
 public:
  explicit TweenKit(Engine& engine);
  ~TweenKit() override;
  static TweenKit& of(Engine& engine) { return engine.service<TweenKit>(); }

  // Moves the RectTransform's anchored position of `target`.
  TweenId move_anchored(ObjectRef target, Vec3 to, float duration, TweenOptions options = {});
  // Fades the alpha of the Image (or Text) on `target`.
  TweenId fade(ObjectRef target, float to_alpha, float duration, TweenOptions options = {});
  // Scales the object's local scale.
  TweenId scale(ObjectRef target, Vec3 to, float duration, TweenOptions options = {});
  // Shakes the local scale by `punch` and returns it to where it started.
  TweenId punch_scale(ObjectRef target, Vec3 punch, float duration, int vibrato = 10,
                      TweenOptions options = {});
  // Moves the object's world position.
  TweenId move(ObjectRef target, Vec3 to, float duration, TweenOptions options = {});

  void cancel(TweenId id);
  bool running(TweenId id) const;
  size_t count() const { return tweens_.size(); }

 private:
  enum class Kind { Anchored, Alpha, Scale, Punch, Move };
  struct Tween {
    TweenId id;
    Kind kind;
    ObjectRef target;
    Vec3 from, to;
    float from_alpha = 0, to_alpha = 0;
    float duration = 0, elapsed = 0;
    int vibrato = 10;
    bool started = false;
    TweenOptions options;
  };
  TweenId add(Tween t);
  void step(Engine& e);
  bool begin(Tween& t);
  void apply(Tween& t, float progress);

  Engine& engine_;
  int system_id_ = 0;
  uint64_t next_id_ = 1;
  std::vector<Tween> tweens_;
};

}  // namespace rr
