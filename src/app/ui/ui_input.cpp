/*
 * Turns the laid-out nodes of a frame and the mouse, key and pad events after it into hovers,
 * presses, focus moves and slider values. refresh rebuilds the lists of buttons, sliders and
 * focusable controls, and the event methods work on those lists, so they see the rectangles of the
 * last refresh. Hover, press and focus are held as component ids, which stay usable when the lists
 * are rebuilt. Button presses and slider changes both run as a step of the engine.
 */
#include "app/ui/ui_input.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

namespace {
// Presses run as a step of the engine: a scene load or removal they ask for takes effect once
// the press has returned, never under the button that is still running its bindings.
bool press(Button& b) {
  bool took = false;
  b.engine().run_step([&] { took = b.press(); });
  return took;
}

// Walks up the parents, and an object counts as its own descendant. refresh uses this so that a
// button's own label or picture is not taken for something covering it.
bool is_descendant(GameObject* maybe_child, GameObject* ancestor) {
  for (GameObject* g = maybe_child; g; g = g->parent().get())
    if (g == ancestor) return true;
  return false;
}
}  // namespace

// Shared by refresh and the painter, so a button drawn as disabled is also one that takes no
// input.
bool is_clickable(const Button& b) {
  return b.interactable && b.is_active_and_enabled();
}

void UiInput::refresh(const std::vector<UiNode>& nodes) {
  targets_.clear();
  sliders_.clear();
  focusables_.clear();
  // Behind a modal panel nothing takes input.
  int modal = modal_panel(nodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Nodes are in draw order, so a lower index than the panel's means it lies behind. The panel
    // itself and what comes after it stay reachable.
    if (modal >= 0 && static_cast<int>(i) < modal) continue;
    GameObject* g = nodes[i].object.get();
    if (!g) continue;
    auto* b = g->get_component<Button>();
    auto* s = g->get_component<Slider>();
    if (!b && !s) continue;
    if (b && !is_clickable(*b)) continue;
    if (s && (!s->interactable || !s->is_active_and_enabled())) continue;
    const PixelRect& r = nodes[i].rect;
    bool covered = false;
    // Later nodes are drawn over this one, so only they can cover it. Only enabled images count,
    // and one with an alpha of 0.05 or less lets the press through.
    for (size_t j = i + 1; j < nodes.size() && !covered; ++j) {
      GameObject* o = nodes[j].object.get();
      if (!o || is_descendant(o, g)) continue;
      auto* img = o->get_component<Image>();
      if (img && img->is_active_and_enabled() && img->color.a > 0.05f &&
          nodes[j].rect.contains(r.cx(), r.cy()))
        covered = true;
    }
    if (covered) continue;
    if (b) targets_.push_back({b->ref<Button>(), r});
    if (s) sliders_.push_back({g->ref(), r});
    // An object with both a button and a slider is focused as the button: it takes the button's id
    // and leaves the slider reference empty, so left and right move the focus.
    if (b || s) focusables_.push_back({b ? b->id() : s->id(), r, b ? ObjectRef{} : g->ref()});
  }
  auto live = [&](ComponentId id) {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return t.button.id() == id; });
  };
  auto focusable = [&](ComponentId id) {
    return std::any_of(focusables_.begin(), focusables_.end(),
                       [&](const Focusable& f) { return f.id == id; });
  };
  if (focused_ && !focusable(focused_)) {
    // Erasing the id first keeps it in the list once, at its latest place. When the list is over
    // its limit the oldest entry goes.
    std::erase(set_aside_, focused_);
    set_aside_.push_back(focused_);
    if (set_aside_.size() > kSetAsideMax) set_aside_.erase(set_aside_.begin());
    focused_ = {};
  }
  if (!focused_) {
    // The latest control set aside that can be reached again: what a dialog now closed covered.
    auto back = std::find_if(set_aside_.rbegin(), set_aside_.rend(), focusable);
    if (back != set_aside_.rend()) {
      focused_ = *back;
      // Drops the restored control and those set aside after it. With A, B, C set aside and only B
      // reachable, B gets the focus and A remains. back.base() points one past the found element,
      // hence std::prev.
      set_aside_.erase(std::prev(back.base()), set_aside_.end());
    }
  }
  if (hovered_ && !live(hovered_)) hovered_ = {};
}

std::vector<ObjectRef> UiInput::sliders() const {
  std::vector<ObjectRef> out;
  for (const SliderHit& s : sliders_) out.push_back(s.object);
  return out;
}

int UiInput::target_at(float x, float y) const {
  // Backwards, so that where two buttons overlap the one drawn later wins.
  for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i)
    if (targets_[static_cast<size_t>(i)].rect.contains(x, y)) return i;
  return -1;
}

void UiInput::mouse_move(float x, float y) {
  keys_ = false;
  int i = target_at(x, y);
  hovered_ = i >= 0 ? targets_[static_cast<size_t>(i)].button.id() : ComponentId{};
  // The drag goes on wherever the pointer is, also off the slider.
  if (dragging_) drag_slider(x);
}

bool UiInput::mouse_down(float x, float y) {
  mouse_move(x, y);
  // Sliders are tried before buttons, the last drawn first, and the early return keeps the same
  // press from arming a button as well.
  for (auto it = sliders_.rbegin(); it != sliders_.rend(); ++it)
    if (it->rect.contains(x, y)) {
      dragging_ = it->object;
      // A copy, because refresh rebuilds sliders_ while the drag is still going on.
      dragging_rect_ = it->rect;
      drag_slider(x);
      return true;
    }
  pressed_ = hovered_;
  return static_cast<bool>(pressed_);
}

bool UiInput::mouse_up(float x, float y) {
  dragging_ = {};
  int i = target_at(x, y);
  ComponentId was = pressed_;
  // Cleared before the button runs, so the press is over whatever its bindings do.
  pressed_ = {};
  if (i < 0 || !was || targets_[static_cast<size_t>(i)].button.id() != was) return false;
  Button* b = targets_[static_cast<size_t>(i)].button.get();
  return b && press(*b);
}

void UiInput::drag_slider(float x) {
  GameObject* g = dragging_.get();
  Slider* s = g ? g->get_component<Slider>() : nullptr;
  if (!s || dragging_rect_.w <= 0) return;
  // With the slider at x 100 and 200 wide, a pointer at 150 gives 0.25. Beyond either end the
  // value stays at that end.
  float t = std::clamp((x - dragging_rect_.x) / dragging_rect_.w, 0.0f, 1.0f);
  float v = s->min_value + (s->max_value - s->min_value) * t;
  g->engine().run_step([&] { s->set_value(v); });
}

// Returns true whenever a slider took left or right, even at the end of its range, so the focus
// does not jump away from it.
bool UiInput::step_slider(const Focusable& f, NavDirection dir) {
  if (dir != NavDirection::Left && dir != NavDirection::Right) return false;
  GameObject* g = f.slider.get();
  Slider* s = g ? g->get_component<Slider>() : nullptr;
  if (!s) return false;
  float step = (s->max_value - s->min_value) * kSliderStep;
  float v = s->value() + (dir == NavDirection::Right ? step : -step);
  // Steps land on whole tenths, so that ten presses go from one end to the other.
  if (step > 0) v = s->min_value + std::round((v - s->min_value) / step) * step;
  v = std::clamp(v, s->min_value, s->max_value);
  g->engine().run_step([&] { s->set_value(v); });
  return true;
}

void UiInput::navigate(NavDirection dir) {
  keys_ = true;
  const auto& targets = focusables_;
  if (targets.empty()) return;
  auto current = std::find_if(targets.begin(), targets.end(),
                              [&](const Focusable& t) { return t.id == focused_; });
  if (current == targets.end()) {
    // Nothing focused yet: the top-left-most button or slider.
    auto first = std::min_element(targets.begin(), targets.end(), [](auto& a, auto& b) {
      // Height counts four times as much as the sideways place: centres at (400, 100) and (100,
      // 190) score 200 and 215, so the first is taken.
      return a.rect.cy() + a.rect.cx() * 0.25f < b.rect.cy() + b.rect.cx() * 0.25f;
    });
    focused_ = first->id;
    return;
  }
  if (step_slider(*current, dir)) return;
  size_t idx = static_cast<size_t>(current - targets.begin());
  if (dir == NavDirection::Next || dir == NavDirection::Previous) {
    size_t n = targets.size();
    // Adding n before taking 1 off keeps the unsigned index from wrapping below zero: from 0 it
    // goes to n - 1.
    idx = dir == NavDirection::Next ? (idx + 1) % n : (idx + n - 1) % n;
    focused_ = targets[idx].id;
    return;
  }
  // The nearest button in the asked direction, favouring ones straight ahead.
  float cx = current->rect.cx(), cy = current->rect.cy();
  float best = std::numeric_limits<float>::max();
  int pick = -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i == idx) continue;
    const PixelRect& r = targets[i].rect;
    float dx = r.cx() - cx, dy = r.cy() - cy;
    // Sideways, a wide slider (or any wide target) counts from its nearest edge: one straight
    // below a button is ahead of it even when its centre is far to the side.
    float off_x = std::max(0.0f, std::fabs(dx) - r.w * 0.5f);
    float off_y = std::max(0.0f, std::fabs(dy) - r.h * 0.5f);
    bool vertical = dir == NavDirection::Up || dir == NavDirection::Down;
    float along = dir == NavDirection::Up     ? -dy
                  : dir == NavDirection::Down ? dy
                  : dir == NavDirection::Left ? -dx
                                              : dx;
    float across = vertical ? off_x : off_y;
    // Leaves out what lies behind or level with the current control, within a pixel.
    if (along <= 1) continue;
    // The lowest score wins: 100 pixels straight ahead scores 100, while 70 ahead and 20 aside
    // scores 120.
    float score = along + across * 2.5f;
    if (score < best) best = score, pick = static_cast<int>(i);
  }
  if (pick >= 0) focused_ = targets[static_cast<size_t>(pick)].id;
}

// Only buttons are searched, so a focused slider gives false.
bool UiInput::activate() {
  for (const Target& t : targets_)
    if (t.button.id() == focused_)
      if (Button* b = t.button.get()) return press(*b);
  return false;
}

}  // namespace rr::app
