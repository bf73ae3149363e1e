// Builders for the screens' UI elements: every element gets a RectTransform with an anchored
// layout, plus the Text, Image or Button it shows, so the desktop front end can draw it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/binding.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::flow {

struct Layout {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 position;
  Vec2 size{100, 100};
};

// A rectangle filling its parent.
Layout full_screen();
// A rectangle of `size` whose centre sits `position` from the anchor point of its parent.
Layout at(Vec2 anchor, Vec3 position, Vec2 size);

// A root object with a Canvas covering the screen.
ObjectRef make_canvas(Engine& engine, const std::string& name);
// A plain rectangle: a slot that places its children.
ObjectRef make_rect(Engine& engine, ObjectRef parent, const std::string& name,
                    const Layout& layout);
// A rectangle drawn as an image ("panel", "button", "bar", "icon:...").
ObjectRef make_image(Engine& engine, ObjectRef parent, const std::string& name,
                     const Layout& layout, const std::string& sprite, Color color = {});
Ref<Text> make_text(Engine& engine, ObjectRef parent, const std::string& name, const Layout& layout,
                    const std::string& text, float font_size = 32);
// A button image with a centred label child named "Label".
Ref<Button> make_button(Engine& engine, ObjectRef parent, const std::string& name,
                        const Layout& layout, const std::string& label,
                        std::vector<Binding> on_click = {});
Ref<Slider> make_slider(Engine& engine, ObjectRef parent, const std::string& name,
                        const Layout& layout, float value, std::vector<Binding> on_change = {});

// Where a cover's text sits. An advertising break's cover can come up together with the loading
// cover or over a result dialog, both of which hold the middle of the screen, so its text keeps to
// a band at the top that neither reaches.
enum class CoverText { Centre, TopBand };
// A full-screen cover (loading, advertisement) with its text; hidden until shown.
ObjectRef make_cover(Engine& engine, ObjectRef parent, const std::string& name,
                     const std::string& text, CoverText where = CoverText::Centre);
// The text's rectangle on a cover, in its 1920x1080 reference.
Layout cover_text_layout(CoverText where);

// Shows or hides an object; an absent object is skipped.
void set_shown(ObjectRef object, bool shown);

}  // namespace rr::flow
