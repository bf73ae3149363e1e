#include "app/ui/touch_picture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rr::app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kRim{0.86f, 0.87f, 0.9f, 0.85f};
const Color kShade{0.05f, 0.06f, 0.08f, 0.35f};
const Color kMark{1.0f, 0.72f, 0.18f, 0.95f};

// A circle of lines: the batch has discs but no rings.
void ring(UiBatch& batch, float cx, float cy, float r, float width, const Color& c) {
  constexpr int kSegments = 40;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
    float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
    batch.line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
               cy + r * std::sin(a1), width, c);
  }
}

void disc_at(UiBatch& batch, float cx, float cy, float r, const Color& c) {
  batch.disc({cx - r, cy - r, 2 * r, 2 * r}, c);
}

void wheel(UiBatch& batch, const TouchPicture& p) {
  float r = p.radius, rim = std::max(4.0f, r * 0.14f);
  disc_at(batch, p.cx, p.cy, r, kShade);
  ring(batch, p.cx, p.cy, r - rim * 0.5f, rim, kRim);
  // Screen angles run clockwise from the right; the wheel's top is at -pi/2, and turning right
  // (turn > 0) moves it clockwise.
  float top = -kPi / 2 + p.turn * kPi / 2;
  for (float spoke : {kPi / 2, kPi, 0.0f}) {
    float a = top + spoke;
    batch.line(p.cx, p.cy, p.cx + (r - rim) * std::cos(a), p.cy + (r - rim) * std::sin(a),
               rim * 0.7f, kRim);
  }
  disc_at(batch, p.cx, p.cy, r * 0.22f, kRim);
  // The mark at the top of the rim shows how far it is turned.
  batch.rect_turned(p.cx + (r - rim * 0.5f) * std::cos(top),
                    p.cy + (r - rim * 0.5f) * std::sin(top), rim * 1.1f, rim * 1.6f, top, kMark,
                    rim * 0.3f);
}

void stick(UiBatch& batch, const TouchPicture& p) {
  float r = p.radius, edge = std::max(3.0f, r * 0.06f);
  disc_at(batch, p.cx, p.cy, r, kShade);
  ring(batch, p.cx, p.cy, r - edge * 0.5f, edge, kRim);
  disc_at(batch, p.cx, p.cy, r * 0.12f, kRim);
  disc_at(batch, p.knob_x, p.knob_y, r * 0.45f, Color{0.1f, 0.11f, 0.14f, 0.6f});
  disc_at(batch, p.knob_x, p.knob_y, r * 0.38f, kRim);
}

}  // namespace

void draw_touch_picture(UiBatch& batch, const TouchPicture& picture) {
  switch (picture.kind) {
    case TouchPicture::Kind::Wheel:
      wheel(batch, picture);
      break;
    case TouchPicture::Kind::Stick:
      stick(batch, picture);
      break;
    case TouchPicture::Kind::None:
      break;
  }
}

}  // namespace rr::app
