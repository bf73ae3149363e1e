// Keys the game reads as "went down this frame" (the back key). The front end reports presses at
// any time; the input stage of the next frame makes them visible for that one frame. Main thread
// only.
#pragma once

#include <set>

#include "platform/engine/engine.hpp"

namespace rr {

enum class Key { Escape };

class Keyboard : public Service {
 public:
  explicit Keyboard(Engine& engine);
  ~Keyboard() override;
  static Keyboard& of(Engine& engine) { return engine.service<Keyboard>(); }

  // A key went down; seen by went_down() during the next frame.
  void press(Key key) { queued_.insert(key); }
  bool went_down(Key key) const { return down_.count(key) != 0; }

  void on_scene_unloaded() override { down_.clear(); }

 private:
  Engine& engine_;
  int system_id_ = 0;
  std::set<Key> queued_;
  std::set<Key> down_;
};

}  // namespace rr
