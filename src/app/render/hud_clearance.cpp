/*
 * Works out where marks can go without covering the HUD. hud_obstacles turns laid-out nodes into
 * rectangles, and the two placing functions test candidates against such a list: clear_label_place
 * moves a label once and gives up, while clear_edge_place walks round a border. The car functions
 * project world points into the same window pixels, y down, to compare with a bar.
 */
#include "app/render/hud_clearance.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

namespace {

// The point at distance `s` along the border of `r`, clockwise from its top left corner.
void border_point(const PixelRect& r, float s, float& x, float& y) {
  float p = 2 * (r.w + r.h);
  // The second fmod lifts negative distances into range: on a 100 by 50 rectangle, -10 becomes
  // 290, a point on the left side 10 pixels below the top.
  s = std::fmod(std::fmod(s, p) + p, p);
  if (s < r.w) {
    x = r.x + s, y = r.y;
  } else if (s < r.w + r.h) {
    x = r.x + r.w, y = r.y + (s - r.w);
  } else if (s < 2 * r.w + r.h) {
    x = r.x + r.w - (s - r.w - r.h), y = r.y + r.h;
  } else {
    x = r.x, y = r.y + r.h - (s - 2 * r.w - r.h);
  }
}

// Where along the border of `r` its nearest point to (x, y) lies.
float border_distance(const PixelRect& r, float x, float y) {
  // The clamp pulls a point outside onto the border; one inside goes to its closest side, ties in
  // the order top, right, bottom, left.
  float cx = std::clamp(x, r.x, r.x + r.w), cy = std::clamp(y, r.y, r.y + r.h);
  float to_top = cy - r.y, to_right = r.x + r.w - cx, to_bottom = r.y + r.h - cy,
        to_left = cx - r.x;
  float least = std::min({to_top, to_right, to_bottom, to_left});
  if (least == to_top) return cx - r.x;
  if (least == to_right) return r.w + (cy - r.y);
  if (least == to_bottom) return r.w + r.h + (r.x + r.w - cx);
  return 2 * r.w + r.h + (r.y + r.h - cy);
}

}  // namespace

bool overlaps(const PixelRect& a, const PixelRect& b) {
  // The strict comparisons let rectangles that merely touch count as clear of each other.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::optional<PixelRect> clear_label_place(const PixelRect& wanted, const PixelRect& area,
                                           const std::vector<PixelRect>& avoid) {
  PixelRect r = wanted;
  // The inner max keeps the clamp's limits in order when the label is wider than the area; it then
  // starts at the area's left.
  r.x = std::clamp(r.x, area.x, std::max(area.x, area.x + area.w - r.w));
  r.y = std::clamp(r.y, area.y, std::max(area.y, area.y + area.h - r.h));
  for (const PixelRect& a : avoid)
    if (overlaps(r, a)) return std::nullopt;
  return r;
}

std::vector<PixelRect> hud_obstacles(const std::vector<UiNode>& nodes, const PixelRect& area,
                                     float margin) {
  std::vector<PixelRect> out;
  float backdrop = 0.25f * area.w * area.h;
  for (const UiNode& n : nodes) {
    GameObject* g = n.object.get();
    if (!g || !g->active_in_hierarchy() || n.rect.w <= 0 || n.rect.h <= 0) continue;
    if (n.rect.w * n.rect.h >= backdrop) continue;
    const Text* text = g->get_component<Text>();
    const Image* image = g->get_component<Image>();
    bool shows = g->get_component<Button>() || (text && !text->text.empty()) ||
                 (image && image->alpha() > 0.05f);
    if (!shows) continue;
    out.push_back(
        {n.rect.x - margin, n.rect.y - margin, n.rect.w + 2 * margin, n.rect.h + 2 * margin});
  }
  return out;
}

EdgePlace clear_edge_place(float x, float y, const PixelRect& footprint, const PixelRect& edge,
                           const std::vector<PixelRect>& avoid, float step) {
  auto clear_at = [&](float px, float py) {
    PixelRect f{px + footprint.x, py + footprint.y, footprint.w, footprint.h};
    return std::none_of(avoid.begin(), avoid.end(),
                        [&](const PixelRect& a) { return overlaps(f, a); });
  };
  float s0 = border_distance(edge, x, y);
  // Going this far each way covers the whole border, and the nearest distances are tried first.
  float half = edge.w + edge.h;  // half the way round
  // A step of zero would keep the loop below from ending.
  step = std::max(step, 1.0f);
  for (float d = 0; d <= half; d += step)
    for (float s : {s0 + d, s0 - d}) {
      float px, py;
      border_point(edge, s, px, py);
      if (clear_at(px, py)) return {px, py, true};
    }
  EdgePlace p;
  border_point(edge, s0, p.x, p.y);
  return p;
}

std::optional<PixelRect> car_on_screen(const Mat4& vp, const Vec3& position, int width,
                                       int height) {
  // A box round any car of the game, whichever way it faces.
  constexpr float kHalf = 2.4f, kHeight = 1.8f;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool any = false;
  for (float dx : {-kHalf, kHalf})
    for (float dy : {0.0f, kHeight})
      for (float dz : {-kHalf, kHalf}) {
        auto q = vp.project(position + Vec3{dx, dy, dz});
        // Corners at or behind the camera plane project to misleading places, so they are left out
        // of the box.
        if (q[3] <= 0.05f) continue;
        any = true;
        float x = (q[0] + 1) * 0.5f * static_cast<float>(width);
        float y = (1 - q[1]) * 0.5f * static_cast<float>(height);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (!any) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

bool rival_bar_shown(const Mat4& vp, const Vec3& rival, const std::optional<Vec3>& player,
                     const PixelRect& bar, int width, int height) {
  if (vp.project(rival + Vec3{0, 0.8f, 0})[3] <= 0.05f) return false;
  if (!player) return true;
  std::optional<PixelRect> car = car_on_screen(vp, *player, width, height);
  // With no corner of the player's car in front of the camera there is nothing to cover, so the
  // bar is allowed.
  return !car || !overlaps(bar, *car);
}

}  // namespace rr::app
