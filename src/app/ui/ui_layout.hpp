// Where every UI element lands on the screen. Each canvas covers the window; its reference size
// is scaled by the smaller of the two axis ratios, so a 1920x1080 layout keeps its proportions at
// 1280x720 and anchored elements follow the edges of wider screens (19.5:9) and taller ones.
// Pure arithmetic on the engine's UI model: no GPU, testable headless.
#pragma once

#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {
class Engine;
class Canvas;
}  // namespace rr

namespace rr::app {

// A rectangle in window pixels, origin at the top-left, y down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  float cx() const { return x + w * 0.5f; }
  float cy() const { return y + h * 0.5f; }
};

struct UiNode {
  ObjectRef object;
  PixelRect rect;
  int depth = 0;    // nesting below its canvas
  int canvas = 0;   // index of its canvas in draw order
  float scale = 1;  // window pixels per reference pixel, times the objects' own scales
};

// The modal panel on top, if any: the last laid-out panel directly on a canvas that holds
// buttons and does not cover its canvas (a pause menu, a dialog, the settings, a question).
// What was laid out before it is dimmed and takes no input. -1 when there is none.
int modal_panel(const std::vector<UiNode>& nodes);
// Whether node `i` is `ancestor` or lies below it.
bool under(const std::vector<UiNode>& nodes, size_t i, size_t ancestor);

// Whether node `i` is a button that has slid, even in part, off the screen it belongs to (the
// panel directly on its canvas that holds it and spans the canvas's reference area): a page of
// buttons moved out of view, which a window wider than the screen's reference shape would otherwise
// show beside it, cut off at its edge.
bool off_its_screen(const std::vector<UiNode>& nodes, size_t i);

// Pixels per reference pixel for a canvas of `reference` on a window of `width` x `height`.
float canvas_scale(const Vec2& reference, int width, int height);
// The part of a canvas laid out over `rect` that its screens are made for: the reference shape,
// scaled to fit and centred; a window of another shape leaves strips beside it.
PixelRect reference_area(const Vec2& reference, const PixelRect& rect);

// Every active object under every active canvas, in draw order: canvases by sort order, then
// each tree depth-first in child order (parents under their children).
std::vector<UiNode> layout_ui(Engine& engine, int width, int height);
// The same with the canvases covering `area` of the window (the strip a banner leaves free).
std::vector<UiNode> layout_ui(Engine& engine, const PixelRect& area);

}  // namespace rr::app
