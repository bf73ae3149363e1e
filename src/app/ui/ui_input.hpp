// The player's hands on the UI: the mouse hovers, presses and releases buttons and drags sliders;
// the keyboard and gamepad move a focus between the visible buttons and sliders, press the
// focused button, and move the focused slider by a step with left and right.
// A button counts as visible when nothing drawn over it covers its centre. When the focused
// control goes out of reach (a dialog opens over it) and comes back (the dialog closes), the
// focus goes back to it.
#pragma once

#include <vector>

#include "app/ui/ui_layout.hpp"
#include "platform/engine/handles.hpp"

namespace rr {
class Button;
class Engine;
}  // namespace rr

namespace rr::app {

enum class NavDirection { Up, Down, Left, Right, Next, Previous };

class UiInput {
 public:
  // Call once per frame after layout, before input events.
  void refresh(const std::vector<UiNode>& nodes);

  void mouse_move(float x, float y);
  // Returns whether a button or slider took the press (the game should not also use it).
  bool mouse_down(float x, float y);
  // Presses the button under the cursor if it is the one the press started on; returns whether
  // a button was pressed.
  bool mouse_up(float x, float y);
  // Moves the focus; left and right on a focused slider move its value by kSliderStep of its
  // range instead.
  void navigate(NavDirection dir);
  static constexpr float kSliderStep = 0.1f;
  // Presses the focused button; false when there is none or it refused.
  bool activate();

  ComponentId hovered() const { return hovered_; }
  ComponentId pressed() const { return pressed_; }
  ComponentId focused() const { return focused_; }
  bool using_keys() const { return keys_; }
  // The visible, interactable buttons of the last refresh with their rectangles.
  struct Target {
    Ref<Button> button;
    PixelRect rect;
  };
  const std::vector<Target>& targets() const { return targets_; }
  // The visible, interactable sliders of the last refresh.
  std::vector<ObjectRef> sliders() const;

 private:
  struct SliderHit {
    ObjectRef object;
    PixelRect rect;
  };
  // What the keys and pad can focus: a button or a slider.
  struct Focusable {
    ComponentId id;
    PixelRect rect;
    ObjectRef slider;  // set for a slider
  };
  int target_at(float x, float y) const;
  void drag_slider(float x);
  bool step_slider(const Focusable& f, NavDirection dir);

  std::vector<Target> targets_;
  std::vector<SliderHit> sliders_;
  std::vector<Focusable> focusables_;
  ComponentId hovered_{}, pressed_{}, focused_{};
  // Controls that had the focus when they went out of reach, the latest last.
  std::vector<ComponentId> set_aside_;
  static constexpr size_t kSetAsideMax = 8;
  ObjectRef dragging_;
  PixelRect dragging_rect_;
  bool keys_ = false;
};

// Whether a pressed button counts as a click for the click sound.
bool is_clickable(const Button& b);

}  // namespace rr::app
