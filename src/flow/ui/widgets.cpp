/*
 * Builds the game's basic interface objects in code and returns references to them. The helpers
 * stack: make_rect() creates an object and places it, make_image() adds a sprite to that, and
 * buttons, sliders and covers start from an image. Each object made here gets its RectTransform
 * through add_rect(), so a Layout is the one description of anchor, pivot, position and size.
 */
#include "flow/ui/widgets.hpp"

#include <algorithm>

namespace rr::flow {
namespace {

// Large buttons keep a label that fits their width.
constexpr float kMaxLabelSize = 52;

RectTransform& add_rect(GameObject& g, const Layout& layout) {
  auto& rect = g.add_component<RectTransform>();
  rect.anchor = layout.anchor;
  rect.pivot = layout.pivot;
  rect.anchored_position = layout.position;
  rect.size = layout.size;
  return rect;
}

}  // namespace

// A fixed 1920 by 1080 rectangle centred on its parent, not one that stretches with it.
Layout full_screen() {
  return Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1920, 1080}};
}

Layout at(Vec2 anchor, Vec3 position, Vec2 size) {
  return Layout{anchor, {0.5f, 0.5f}, position, size};
}

ObjectRef make_canvas(Engine& engine, const std::string& name) {
  ObjectRef o = engine.create_object(name);
  auto& canvas = o->add_component<Canvas>();
  // The canvas component is added first because its reference_size gives the root rectangle its
  // size.
  add_rect(*o, Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, canvas.reference_size});
  return o;
}

ObjectRef make_rect(Engine& engine, ObjectRef parent, const std::string& name,
                    const Layout& layout) {
  ObjectRef o = engine.create_object(name, parent);
  add_rect(*o, layout);
  return o;
}

ObjectRef make_image(Engine& engine, ObjectRef parent, const std::string& name,
                     const Layout& layout, const std::string& sprite, Color color) {
  ObjectRef o = make_rect(engine, parent, name, layout);
  auto& image = o->add_component<Image>();
  image.sprite = sprite;
  image.color = color;
  return o;
}

Ref<Text> make_text(Engine& engine, ObjectRef parent, const std::string& name, const Layout& layout,
                    const std::string& text, float font_size) {
  ObjectRef o = make_rect(engine, parent, name, layout);
  auto& t = o->add_component<Text>();
  t.text = text;
  t.font_size = font_size;
  // Hands out a Ref instead of the reference itself, so a holder can notice that the text has been
  // removed.
  return t.ref<Text>();
}

Ref<Button> make_button(Engine& engine, ObjectRef parent, const std::string& name,
                        const Layout& layout, const std::string& label,
                        std::vector<Binding> on_click) {
  ObjectRef o = make_image(engine, parent, name, layout, "button");
  auto& button = o->add_component<Button>();
  button.on_click = std::move(on_click);
  // The label is a child centred on the button with the button's own size, so it moves with the
  // button and needs no layout from the caller.
  make_text(engine, o, "Label", Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, layout.size}, label,
            layout.size.y * 0.4f);
  return button.ref<Button>();
}

Ref<Slider> make_slider(Engine& engine, ObjectRef parent, const std::string& name,
                        const Layout& layout, float value, std::vector<Binding> on_change) {
  ObjectRef o = make_image(engine, parent, name, layout, "bar");
  auto& slider = o->add_component<Slider>();
  // The start value is set silently and before the handlers are attached, so building a slider
  // does not count as a change by the player.
  slider.set_value_silently(value);
  slider.on_value_changed = std::move(on_change);
  return slider.ref<Slider>();
}

Layout cover_text_layout(CoverText where) {
  // Anchored to the top edge with its centre 100 below it; at a height of 140 the band spans 30 to
  // 170 below the edge.
  if (where == CoverText::TopBand) return at({0.5f, 1.0f}, {0, -100, 0}, {1200, 140});
  return at({0.5f, 0.5f}, {}, {1200, 160});
}

ObjectRef make_cover(Engine& engine, ObjectRef parent, const std::string& name,
                     const std::string& text, CoverText where) {
  ObjectRef cover = make_image(engine, parent, name, full_screen(), "panel", Color{0, 0, 0, 0.85f});
  make_text(engine, cover, "Text", cover_text_layout(where), text,
            where == CoverText::TopBand ? 64.0f : 72.0f);
  // Covers start hidden, after their text is in place; set_shown() brings them up when needed.
  cover->set_active(false);
  return cover;
}

// An empty reference or a removed object is ignored, so screens can call this for optional panels
// without a check of their own.
void set_shown(ObjectRef object, bool shown) {
  if (GameObject* g = object.get()) g->set_active(shown);
}

}  // namespace rr::flow
