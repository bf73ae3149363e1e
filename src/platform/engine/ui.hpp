// The UI model: anchored rectangles, texts, images with fill amounts, buttons and sliders. Panels
// are plain objects shown and hidden by their active state. The desktop front end draws it;
// headless it is only state.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/binding.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// The root of a UI tree; its rectangle is the screen at the reference resolution.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  Vec2 reference_size{1920, 1080};
  int sort_order = 0;
};

// An anchored rectangle: anchor is a point of the parent rectangle (0..1 on each axis), pivot a
// point of this one; anchored_position offsets the pivot from the anchor in reference pixels
// (y up). Tweens move anchored_position.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  static void describe(TypeBuilder<RectTransform>& t);
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 anchored_position;
  Vec2 size{100, 100};
};

class Text : public ComponentOf<Text> {
 public:
  static constexpr const char* kTypeName = "Text";
  static void describe(TypeBuilder<Text>& t);
  std::string text;
  float font_size = 32;
  Color color{1, 1, 1, 1};
  int align = 0;  // -1 left, 0 centre, 1 right
};

class Image : public ComponentOf<Image> {
 public:
  static constexpr const char* kTypeName = "Image";
  static void describe(TypeBuilder<Image>& t);
  std::string sprite;  // a look the renderer knows ("panel", "button", "bar", "icon:health", ...)
  Color color{1, 1, 1, 1};
  float fill_amount = 1;  // 0..1, filled from the left
  float alpha() const { return color.a; }
};

// Pressing runs the bindings only while the button's object is active in the hierarchy, the
// component is enabled and the button is interactable.
class Button : public ComponentOf<Button> {
 public:
  static constexpr const char* kTypeName = "Button";
  static void describe(TypeBuilder<Button>& t);
  bool interactable = true;
  std::vector<Binding> on_click;
  // Returns whether the press was taken.
  bool press();
  void Press() { press(); }
};

// A slider; every change of its value runs the bindings with the slider's object as argument.
class Slider : public ComponentOf<Slider> {
 public:
  static constexpr const char* kTypeName = "Slider";
  static void describe(TypeBuilder<Slider>& t);
  float min_value = 0;
  float max_value = 1;
  bool interactable = true;
  std::vector<Binding> on_value_changed;
  float value() const { return value_; }
  // Clamps into the range; runs the bindings when the value changes.
  void set_value(float v);
  // Sets the value without running the bindings (scene set-up).
  void set_value_silently(float v);

 private:
  float value_ = 1;
};

// A camera; the renderer draws through the enabled one with the highest depth.
class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";
  float field_of_view = 60;
  float depth = 0;
};

// What the renderer draws for an object: a mesh by name (procedural on the desktop) and a colour.
class Renderable : public ComponentOf<Renderable> {
 public:
  static constexpr const char* kTypeName = "Renderable";
  static void describe(TypeBuilder<Renderable>& t);
  std::string mesh = "box";  // "box", "sphere", "car:<template>", "wreck", "train", ...
  Color color{0.8f, 0.8f, 0.8f, 1};
  Vec3 size{1, 1, 1};
};

// A polyline drawn in world space (shot trails).
class LineRenderer : public ComponentOf<LineRenderer> {
 public:
  static constexpr const char* kTypeName = "LineRenderer";
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color{1, 0.9f, 0.4f, 1};
};

}  // namespace rr
