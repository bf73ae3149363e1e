/*
 * Flattens the object trees under the canvases into one list of window rectangles, then answers
 * questions about that list. layout_ui picks the outermost canvases, sorts them, works out a scale
 * for each and hands it to visit, which recurses in canvas units with y up and stores pixels with
 * y down. The list keeps parents ahead of their children and gives a canvas depth 0. modal_panel
 * and off_its_screen rely on this order: scanning backwards from a node, the first entry of a
 * smaller depth is its ancestor, so re-sorting the list would break them.
 */
#include "app/ui/ui_layout.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

namespace {

// A rectangle in canvas units, origin bottom-left, y up.
struct CanvasRect {
  float x, y, w, h;
};

void visit(GameObject& g, const CanvasRect& parent, float scale, float canvas_h, float px_per_unit,
           const Vec2& origin, int depth, int canvas_index, std::vector<UiNode>& out) {
  // Returning before the push leaves out the object's whole subtree too, so children of an
  // inactive parent get no node.
  if (!g.active_self()) return;
  CanvasRect r = parent;
  Vec3 ls = g.local_scale();
  float own = scale;
  // The canvas itself always covers the window.
  auto* rt = depth == 0 ? nullptr : g.get_component<RectTransform>();
  if (rt) {
    // Positions are relative to the parent's rectangle in the parent's scale; the own scale
    // grows the element about its pivot.
    float ax = parent.x + rt->anchor.x * parent.w, ay = parent.y + rt->anchor.y * parent.h;
    // Only the size of the scale counts: a mirrored object, with a scale of -1, keeps a positive
    // width and height.
    float sx = std::fabs(ls.x), sy = std::fabs(ls.y);
    float px = ax + rt->anchored_position.x * scale, py = ay + rt->anchored_position.y * scale;
    float w = rt->size.x * scale * sx, h = rt->size.y * scale * sy;
    // In a 1920 wide parent, anchor 0.5, position 100, width 200 and pivot 0.5 put the pivot at
    // 1060 and the left edge at 960.
    r = {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
    // Children inherit a single factor, the larger axis: an element scaled 2 by 1 doubles its
    // children's offsets and sizes both ways.
    own = scale * std::max(sx, sy);
  }
  UiNode n;
  n.object = g.ref();
  // Flips y: in a canvas 1080 units high, a box at y 0 with height 100 has its top 980 units down.
  n.rect = {origin.x + r.x * px_per_unit, origin.y + (canvas_h - r.y - r.h) * px_per_unit,
            r.w * px_per_unit, r.h * px_per_unit};
  n.depth = depth;
  n.canvas = canvas_index;
  n.scale = own * px_per_unit;
  out.push_back(n);
  for (size_t i = 0; i < g.child_count(); ++i)
    if (GameObject* c = g.child(i).get())
      visit(*c, r, own, canvas_h, px_per_unit, origin, depth + 1, canvas_index, out);
}

}  // namespace

// Climbs the parents from node `i`, itself included. An ancestor whose object is gone matches
// nothing, since the loop stops at null.
bool under(const std::vector<UiNode>& nodes, size_t i, size_t ancestor) {
  const GameObject* a = nodes[ancestor].object.get();
  for (const GameObject* g = nodes[i].object.get(); g; g = g->parent().get())
    if (g == a) return true;
  return false;
}

bool off_its_screen(const std::vector<UiNode>& nodes, size_t i) {
  const UiNode& n = nodes[i];
  GameObject* g = n.object.get();
  if (!g || n.depth < 2 || !g->get_component<Button>()) return false;
  for (size_t a = i; a-- > 0;) {
    if (nodes[a].depth != 1) continue;
    if (!under(nodes, i, a)) return false;
    const PixelRect& s = nodes[a].rect;
    constexpr float kSlack = 1;
    // Only a whole screen's panel: a dialog's buttons may stand out of it on purpose.
    for (size_t c = a; c-- > 0;) {
      if (nodes[c].depth != 0) continue;
      const Canvas* canvas = nodes[c].object ? nodes[c].object->get_component<Canvas>() : nullptr;
      if (!canvas) return false;
      PixelRect ref = reference_area(canvas->reference_size, nodes[c].rect);
      // A panel smaller than the reference area on either axis counts as a dialog, so its buttons
      // are kept wherever they stand.
      if (s.w < ref.w - kSlack || s.h < ref.h - kSlack) return false;
      break;
    }
    return n.rect.x < s.x - kSlack || n.rect.y < s.y - kSlack ||
           n.rect.x + n.rect.w > s.x + s.w + kSlack || n.rect.y + n.rect.h > s.y + s.h + kSlack;
  }
  return false;
}

int modal_panel(const std::vector<UiNode>& nodes) {
  // Backwards, so the panel drawn last wins when several qualify.
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    GameObject* g = n.object.get();
    if (!g || n.depth != 1) continue;
    auto* img = g->get_component<Image>();
    if (!img || !img->is_active_and_enabled() || img->sprite != "panel" || img->color.a < 0.5f)
      continue;
    const UiNode* canvas = nullptr;
    for (size_t j = i; j-- > 0 && !canvas;)
      if (nodes[j].depth == 0) canvas = &nodes[j];
    // On a 1280x720 canvas a panel 1280x360 is taken for a full screen and passed over, while one
    // of 800x500 can be modal.
    if (canvas && n.rect.w >= canvas->rect.w - 1 && n.rect.h >= canvas->rect.h * 0.5f) continue;
    bool buttons = false;
    for (size_t j = i + 1; j < nodes.size() && !buttons; ++j)
      if (GameObject* c = nodes[j].object.get())
        buttons = c->get_component<Button>() && under(nodes, j, i);
    if (buttons) return static_cast<int>(i);
  }
  return -1;
}

float canvas_scale(const Vec2& ref, int width, int height) {
  // A reference side of 1 or less falls back to 1920 or 1080, which also keeps the division below
  // from meeting zero.
  float rw = ref.x > 1 ? ref.x : 1920.0f, rh = ref.y > 1 ? ref.y : 1080.0f;
  return std::min(static_cast<float>(width) / rw, static_cast<float>(height) / rh);
}

PixelRect reference_area(const Vec2& ref, const PixelRect& rect) {
  // For a 1920x1080 reference on a 2340x1080 window the scale is 1, and the area starts at x 210.
  float k = canvas_scale(ref, static_cast<int>(rect.w), static_cast<int>(rect.h));
  float rw = ref.x > 1 ? ref.x : 1920.0f, rh = ref.y > 1 ? ref.y : 1080.0f;
  return {rect.cx() - rw * k * 0.5f, rect.cy() - rh * k * 0.5f, rw * k, rh * k};
}

std::vector<UiNode> layout_ui(Engine& engine, int width, int height) {
  return layout_ui(engine, PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

std::vector<UiNode> layout_ui(Engine& engine, const PixelRect& area) {
  // At least one pixel each way, so the scale `k` that later divides the size is above zero.
  int width = std::max(1, static_cast<int>(area.w)), height = std::max(1, static_cast<int>(area.h));
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.find_objects_of_type<Canvas>())
    if (c->is_active_and_enabled()) canvases.push_back(c);
  // A canvas nested in another canvas's tree is drawn as part of it.
  std::erase_if(canvases, [](Canvas* c) {
    ObjectRef p = c->game_object().parent();
    return p && p->get_component_in_parent<Canvas>();
  });
  // Stable, so canvases of equal sort order keep the order the engine returned them in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
  std::vector<UiNode> out;
  int index = 0;
  for (Canvas* c : canvases) {
    float k = canvas_scale(c->reference_size, width, height);
    float cw = static_cast<float>(width) / k, ch = static_cast<float>(height) / k;
    visit(c->game_object(), {0, 0, cw, ch}, 1.0f, ch, k, {area.x, area.y}, 0, index++, out);
  }
  return out;
}

}  // namespace rr::app
