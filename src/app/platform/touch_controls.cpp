/*
 * Turns fingers on the screen into held driving buttons, wheel and stick values, and UI presses. A
 * refresh records the frame's driving controls; a landing finger is then tested against those
 * first and the menus second, and the role it gets lasts until it lifts. The finger events edit
 * the finger map and then have the pedals, wheel and stick worked out afresh from it. Tilt
 * bypasses the map and goes straight to the shared input.
 */
#include "app/platform/touch_controls.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

namespace {
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kTiltFullLock = 25.0f;
}  // namespace

float tilt_steering(float beta, float gamma, int screen_angle) {
  float turn = 0;
  // The double modulo brings negative angles into 0 .. 359: -90 becomes 270. At 90, a beta of 10
  // steers 10 / 25 = 0.4.
  switch (((screen_angle % 360) + 360) % 360) {
    case 90:
      turn = beta;
      break;
    case 180:
      turn = -gamma;
      break;
    case 270:
      turn = -beta;
      break;
    default:
      turn = gamma;
      break;
  }
  // Clamping would let a NaN through to the steering, so such a reading counts as level.
  if (!std::isfinite(turn)) return 0;
  return std::clamp(turn / kTiltFullLock, -1.0f, 1.0f);
}

void TouchControls::refresh(Engine& engine, const std::vector<UiNode>& nodes, int width,
                            int height) {
  engine_ = &engine;
  pedals_.clear();
  // These point into `nodes`, not into pedals_, whose growth could move its elements.
  const PixelRect* left = nullptr;
  const PixelRect* right = nullptr;
  float widest = 0;
  for (const UiNode& n : nodes) {
    GameObject* g = n.object.get();
    std::optional<std::string> control = g ? driving_control(*g) : std::nullopt;
    if (!control) continue;
    bool steering = *control == "left" || *control == "right";
    pedals_.push_back({g->ref(), n.rect, steering});
    if (*control == "left") left = &n.rect;
    if (*control == "right") right = &n.rect;
    widest = std::max(widest, n.rect.w);
  }
  // Buttons 100 wide, centred 200 apart on one line, give a radius of 100 + 25 = 125. With either
  // button missing the radius is 0, which makes picture() show nothing.
  if (left && right) {
    wheel_cx_ = (left->cx() + right->cx()) * 0.5f;
    wheel_cy_ = (left->cy() + right->cy()) * 0.5f;
    // Its rim runs through both buttons, where the thumb takes it.
    wheel_radius_ = std::hypot(right->cx() - left->cx(), right->cy() - left->cy()) * 0.5f +
                    0.25f * std::min(left->w, right->w);
  } else {
    wheel_radius_ = 0;
  }
  // The floor of 20 pixels also keeps the divisions by this radius in hold_pedals() away from
  // zero.
  stick_radius_ = std::max({widest, 0.08f * static_cast<float>(std::min(width, height)), 20.0f});
  // A match that ended or a control hidden under a finger lets go of what it held.
  bool lost = false;
  for (auto& [id, f] : fingers_)
    if (f.role == Role::Pedal && !pedal_of(f.pedal)) lost = true;
  if (lost || pedals_.empty()) hold_pedals();
}

const TouchControls::Pedal* TouchControls::pedal_at(float x, float y) const {
  // Searched from the back, so the later node wins where rectangles overlap. The result points
  // into pedals_ and lasts only until the next refresh.
  for (auto it = pedals_.rbegin(); it != pedals_.rend(); ++it)
    if (it->rect.contains(x, y)) return &*it;
  return nullptr;
}

const TouchControls::Pedal* TouchControls::pedal_of(const ObjectRef& object) const {
  for (const Pedal& p : pedals_)
    if (p.object == object) return &p;
  return nullptr;
}

ControllerKind TouchControls::kind() const {
  return engine_ ? VehicleKit::of(*engine_).controller_kind() : ControllerKind::TouchButtons;
}

bool TouchControls::finger_down(long long id, float x, float y) {
  touched_ = true;
  Finger f;
  f.x = f.x0 = x;
  f.y = f.y0 = y;
  bool took = false;
  if (const Pedal* p = pedal_at(x, y)) {
    ControllerKind k = kind();
    if (k == ControllerKind::Joystick) {
      f.role = Role::Stick;
    } else if (k == ControllerKind::SteeringWheel && p->steering) {
      f.role = Role::Wheel;
    } else {
      f.role = Role::Pedal;
      f.pedal = p->object;
    }
  } else if (!pointer_taken_) {
    f.role = Role::Pointer;
    pointer_taken_ = true;
    took = ui_.mouse_down(x, y);
  } else {
    // Nothing is pressed yet: the button is remembered, and finger_up() presses it if the finger
    // is still over it.
    f.role = Role::Button;
    const auto& targets = ui_.targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      if (it->rect.contains(x, y)) {
        f.button = it->button;
        took = true;
        break;
      }
  }
  fingers_[id] = f;
  hold_pedals();
  return took;
}

void TouchControls::finger_move(long long id, float x, float y) {
  auto it = fingers_.find(id);
  // After release_all() a finger still on the glass is unknown here, and is ignored until it lands
  // again.
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  f.x = x;
  f.y = y;
  if (f.role == Role::Pointer) {
    ui_.mouse_move(x, y);
    return;
  }
  if (f.role == Role::Pedal) {
    // A finger slides from pedal to pedal as a thumb does.
    const Pedal* p = pedal_at(x, y);
    // Off the pedals the finger holds nothing but keeps its role, so sliding back on takes hold
    // again.
    f.pedal =
        p && !(kind() == ControllerKind::SteeringWheel && p->steering) ? p->object : ObjectRef{};
  }
  hold_pedals();
}

bool TouchControls::finger_up(long long id, float x, float y) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return false;
  // Copied because erasing ends the entry's life; it must be gone before hold_pedals() so its
  // pedal is let go.
  Finger f = it->second;
  fingers_.erase(it);
  bool took = false;
  if (f.role == Role::Pointer) {
    pointer_taken_ = false;
    took = ui_.mouse_up(x, y);
  } else if (f.role == Role::Button && f.button) {
    Button* b = f.button.get();
    bool over = false;
    for (const auto& t : ui_.targets())
      if (t.button.id() == f.button.id() && t.rect.contains(x, y)) over = true;
    if (b && over && is_clickable(*b)) b->engine().run_step([&] { took = b->press(); });
  }
  hold_pedals();
  return took;
}

void TouchControls::release_all() {
  // Read before the flag is cleared, as it decides whether the UI pointer needs lifting.
  bool pointer = pointer_taken_;
  fingers_.clear();
  pointer_taken_ = false;
  if (pointer) ui_.mouse_up(-1, -1);  // lifted nowhere: nothing is pressed
  hold_pedals();
}

void TouchControls::set_tilt_degrees(float beta, float gamma, int screen_angle) {
  input_.tilt = tilt_steering(beta, gamma, screen_angle);
}

TouchPicture TouchControls::picture() const {
  TouchPicture p;
  if (!touched_ || pedals_.empty() || wheel_radius_ <= 0) return p;
  ControllerKind k = kind();
  if (k == ControllerKind::SteeringWheel) {
    p.kind = TouchPicture::Kind::Wheel;
    p.cx = wheel_cx_;
    p.cy = wheel_cy_;
    p.radius = wheel_radius_;
    p.turn = input_.wheel;
    for (const Pedal& pedal : pedals_)
      if (pedal.steering) p.replaces.push_back(pedal.object);
  } else if (k == ControllerKind::Joystick) {
    p.kind = TouchPicture::Kind::Stick;
    p.cx = p.knob_x = wheel_cx_;
    p.cy = p.knob_y = wheel_cy_;
    p.radius = stick_radius_;
    // With several stick fingers the highest id wins, as in hold_pedals(), so the base matches the
    // values. The knob stops at the rim because those values are limited to length 1.
    for (const auto& [id, f] : fingers_) {
      if (f.role != Role::Stick) continue;
      p.cx = f.x0;
      p.cy = f.y0;
      p.knob_x = f.x0 + input_.stick_x * stick_radius_;
      p.knob_y = f.y0 - input_.stick_y * stick_radius_;
    }
  }
  return p;
}

// Rebuilds everything from fingers_: a pedal under two fingers stays held when one lifts, and
// wheel and stick return to 0 without a finger.
void TouchControls::hold_pedals() {
  for (const Pedal& p : pedals_) {
    GameObject* g = p.object.get();
    if (!g) continue;
    hold_driving_button(*g, std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& e) {
      return e.second.role == Role::Pedal && e.second.pedal == p.object;
    }));
  }
  float wheel = 0, sx = 0, sy = 0;
  for (const auto& [id, f] : fingers_) {
    if (f.role == Role::Wheel) {
      // The finger's angle from the top of the wheel: beside the centre is full lock.
      float a = std::atan2(f.x - wheel_cx_, -(f.y - wheel_cy_));
      // Right of the top is positive: 50 right and 50 above the centre is an eighth of a turn, so
      // 0.5. Below the centre it stays at full lock.
      wheel = std::clamp(a / kQuarterTurn, -1.0f, 1.0f);
    } else if (f.role == Role::Stick) {
      float dx = (f.x - f.x0) / stick_radius_, dy = -(f.y - f.y0) / stick_radius_;
      float len = std::hypot(dx, dy);
      // Scaling both axes keeps the direction: with radius 80, a drag 120 right and 160 down is
      // (1.5, -2), length 2.5, and becomes (0.6, -0.8).
      if (len > 1) dx /= len, dy /= len;
      sx = dx, sy = dy;
    }
  }
  input_.wheel = wheel;
  input_.stick_x = sx;
  input_.stick_y = sy;
}

}  // namespace rr::app
