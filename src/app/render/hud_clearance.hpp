// Where the overlay's own marks may go without hiding the HUD under them: the rectangles of
// the HUD's controls and labels, and a place on the screen's edge that keeps clear of them.
#pragma once

#include <optional>
#include <vector>

#include "app/render/mat4.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/math.hpp"

namespace rr::app {

// Whether two rectangles share any area.
bool overlaps(const PixelRect& a, const PixelRect& b);

// The rectangles of what the HUD shows in `area`: every active button, text with something to
// say and visible image, grown by `margin`. Backdrops covering a quarter of the area or more
// are not among them (a mark over them hides nothing to work).
std::vector<PixelRect> hud_obstacles(const std::vector<UiNode>& nodes, const PixelRect& area,
                                     float margin);

// A point on the border of `edge`, as near to (x, y) along it as can be, where `footprint`
// (a rectangle relative to the point) meets none of `avoid`. Tried every `step` pixels both
// ways round; (x, y) brought onto the border when no place is clear.
struct EdgePlace {
  float x = 0, y = 0;
  bool clear = false;
};
EdgePlace clear_edge_place(float x, float y, const PixelRect& footprint, const PixelRect& edge,
                           const std::vector<PixelRect>& avoid, float step);

// Where a label meant for `wanted` may go: moved the least to lie wholly inside `area`, and
// nowhere (not drawn) when it would then cover any of `avoid`.
std::optional<PixelRect> clear_label_place(const PixelRect& wanted, const PixelRect& area,
                                           const std::vector<PixelRect>& avoid);

// Where a car standing at `position` shows on a `width` x `height` window seen through `vp`:
// the rectangle round the corners of its body that are in front of the camera; nothing when
// none is.
std::optional<PixelRect> car_on_screen(const Mat4& vp, const Vec3& position, int width, int height);

// Whether a rival's health bar may be drawn at `bar`: not for a rival behind the camera, and
// never over the player's car, where it would read as the player's own.
bool rival_bar_shown(const Mat4& vp, const Vec3& rival, const std::optional<Vec3>& player,
                     const PixelRect& bar, int width, int height);

}  // namespace rr::app
