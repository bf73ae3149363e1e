/*
 * Turns laid-out nodes into quads and texts in the batch, in list order, so a later node lies over
 * an earlier one; the batch is flushed elsewhere. paint walks the list once and carries the
 * current canvas, its reference area and the root of a hidden subtree from node to node, so it
 * needs the order layout_ui gives. For each node it settles the button's look first, because the
 * colour, the image and the fading of the text follow from it. Colours pass through sprite_look
 * and then button_tint before image picks a shape. image also reads the window size that paint
 * stores at its start.
 */
#include "app/ui/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/palette.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

namespace {
Color times(const Color& c, float k) {
  // Alpha is left alone, so a pressed button gets darker but no more transparent.
  return {c.r * k, c.g * k, c.b * k, c.a};
}
constexpr Color kDefaultButton = palette::kButton;
constexpr Color kFocus = palette::kAccent;
}  // namespace

Color button_tint(const Color& base, ButtonLook look) {
  switch (look) {
    case ButtonLook::Normal:
      return base;
    case ButtonLook::Hover:
      // The added 0.06 lightens even black, which a factor alone could not. A channel of 0.5
      // becomes 0.65, and 0.9 would reach 1.122 and is held at 1.
      return {std::min(1.0f, base.r * 1.18f + 0.06f), std::min(1.0f, base.g * 1.18f + 0.06f),
              std::min(1.0f, base.b * 1.18f + 0.06f), base.a};
    case ButtonLook::Pressed:
      return times(base, 0.72f);
    case ButtonLook::Disabled: {
      // Squeezes the average brightness into 0.2 to 0.8, so black and white buttons both turn a
      // middling grey: an average of 0.5 stays 0.5.
      float grey = (base.r + base.g + base.b) / 3.0f * 0.6f + 0.2f;
      return {grey, grey, grey, base.a * 0.55f};
    }
  }
  // Reached only by a value that is none of the enumerators.
  return base;
}

void UiPainter::icon(std::string_view name, const PixelRect& r, const Color& c) {
  // Icons are drawn in the largest centred square, so a wide box does not stretch them: in a box
  // of 200x100 the square is 100 wide and starts 50 in. `sub` takes its arguments as fractions of
  // that square.
  float s = std::min(r.w, r.h);
  PixelRect sq{r.cx() - s * 0.5f, r.cy() - s * 0.5f, s, s};
  auto sub = [&](float x, float y, float w, float h) {
    return PixelRect{sq.x + x * s, sq.y + y * s, w * s, h * s};
  };
  if (name == "health") {
    batch_.rect(sub(0.35f, 0.1f, 0.3f, 0.8f), c, s * 0.05f);
    batch_.rect(sub(0.1f, 0.35f, 0.8f, 0.3f), c, s * 0.05f);
  } else if (name == "missile") {
    batch_.rect(sub(0.15f, 0.4f, 0.55f, 0.2f), c, s * 0.04f);
    batch_.triangle(sub(0.7f, 0.4f, 0.2f, 0.2f), c, Pointing::Right);
    batch_.triangle(sub(0.1f, 0.25f, 0.15f, 0.2f), c, Pointing::Left);
    batch_.triangle(sub(0.1f, 0.55f, 0.15f, 0.2f), c, Pointing::Left);
  } else if (name == "lock") {
    batch_.rect(sub(0.28f, 0.12f, 0.44f, 0.45f), c, s * 0.2f, s * 0.08f);
    // Drawn after the upper piece, which reaches down to 0.57 while this one starts at 0.42, so it
    // covers the lower end.
    batch_.rect(sub(0.2f, 0.42f, 0.6f, 0.48f), c, s * 0.08f);
  } else if (name == "pause") {
    batch_.rect(sub(0.25f, 0.15f, 0.17f, 0.7f), c, s * 0.03f);
    batch_.rect(sub(0.58f, 0.15f, 0.17f, 0.7f), c, s * 0.03f);
  } else if (name == "play" || name == "right" || name == "next") {
    batch_.triangle(sub(0.28f, 0.15f, 0.5f, 0.7f), c, Pointing::Right);
  } else if (name == "left" || name == "back") {
    batch_.triangle(sub(0.22f, 0.15f, 0.5f, 0.7f), c, Pointing::Left);
  } else if (name == "up") {
    batch_.triangle(sub(0.15f, 0.22f, 0.7f, 0.5f), c, Pointing::Up);
  } else if (name == "down") {
    batch_.triangle(sub(0.15f, 0.28f, 0.7f, 0.5f), c, Pointing::Down);
  } else if (name == "switch") {
    // Two arrows passing each other: the next weapon comes round.
    batch_.rect(sub(0.12f, 0.26f, 0.5f, 0.12f), c, s * 0.03f);
    batch_.triangle(sub(0.6f, 0.16f, 0.28f, 0.32f), c, Pointing::Right);
    batch_.rect(sub(0.38f, 0.62f, 0.5f, 0.12f), c, s * 0.03f);
    batch_.triangle(sub(0.12f, 0.52f, 0.28f, 0.32f), c, Pointing::Left);
  } else if (name == "fire") {
    batch_.disc(sub(0.22f, 0.38f, 0.56f, 0.56f), c);
    batch_.triangle(sub(0.25f, 0.05f, 0.5f, 0.55f), c, Pointing::Up);
    // Comes last to lie on top of the disc and the triangle, and takes the caller's alpha so the
    // whole icon fades together.
    batch_.disc(sub(0.38f, 0.58f, 0.24f, 0.28f), palette::with_alpha(palette::kCaution, c.a));
  } else if (name == "coin") {
    batch_.disc(sq, c);
    batch_.text_box("$", sq, s * 0.6f, palette::with_alpha(palette::kInkDark, c.a), 0);
  } else if (name == "star") {
    batch_.triangle(sub(0.1f, 0.05f, 0.8f, 0.55f), c, Pointing::Up);
    batch_.triangle(sub(0.1f, 0.3f, 0.8f, 0.55f), c, Pointing::Down);
  } else if (name == "home") {
    batch_.triangle(sub(0.1f, 0.1f, 0.8f, 0.4f), c, Pointing::Up);
    batch_.rect(sub(0.22f, 0.5f, 0.56f, 0.4f), c);
  } else {
    // Any other icon: its first letter in a disc.
    batch_.disc(sq, c);
    // The cast to unsigned char matters: std::toupper has undefined behaviour for a negative char
    // other than EOF. An empty name has no first character to read, hence the question mark.
    std::string letter =
        name.empty()
            ? "?"
            : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    batch_.text_box(letter, sq, s * 0.55f, palette::with_alpha(palette::kInkDark, c.a), 0);
  }
}

std::optional<ButtonIcon> button_icon(std::string_view label) {
  struct Entry {
    std::string_view label, icon;
    bool replaces;
  };
  // Labels must match exactly, including case. The table is static and its views point at string
  // literals, so the icon name returned stays valid after the call.
  static constexpr Entry kIcons[] = {
      {"II", "pause", true},   {"<", "left", true},         {">", "right", true},
      {"FIRE", "fire", false}, {"SWITCH", "switch", false}, {"GO", "up", false},
      {"REV", "down", false},
  };
  for (const Entry& e : kIcons)
    if (e.label == label) return ButtonIcon{e.icon, e.replaces};
  return std::nullopt;
}

IconAndWord icon_and_word(const PixelRect& box) {
  // In a box 100 high the icon takes 10 to 60 and the word 60 to 90, which leaves a margin of 10
  // above and below.
  return {{box.x, box.y + box.h * 0.1f, box.w, box.h * 0.5f},
          {box.x, box.y + box.h * 0.6f, box.w, box.h * 0.3f}};
}

PixelRect icon_in_place(const PixelRect& box) {
  float s = std::min(box.w, box.h) * 0.62f;
  return {box.cx() - s * 0.5f, box.cy() - s * 0.5f, s, s};
}

void UiPainter::label(const Text& text, bool on_button, const PixelRect& r, float px,
                      const Color& c) {
  // Only a button's text is looked up, so a ">" standing in ordinary text stays a character.
  std::optional<ButtonIcon> icon = on_button ? button_icon(text.text) : std::nullopt;
  if (!icon) {
    batch_.text_box(text.text, r, px, c, text.align);
  } else if (icon->replaces_label) {
    this->icon(icon->icon, icon_in_place(r), c);
  } else {
    IconAndWord place = icon_and_word(r);
    this->icon(icon->icon, place.icon, c);
    // The word's strip is only 0.3 of the box high, so the size is capped to fit: in a box 100
    // high the strip is 30 and the text at most 24 pixels.
    batch_.text_box(text.text, place.word, std::min(px, place.word.h * 0.8f), c, text.align);
  }
}

void UiPainter::owned_mark(const PixelRect& r, float px) {
  // A pill in the price's place, so the owned state reads at a glance where the price was.
  float h = std::min(r.h, px * 1.25f);
  // The pill follows the text size until the box limits it: 40 pixel text in a 300x80 box gives a
  // pill of 210x50.
  float w = std::min(r.w, h * 4.2f);
  PixelRect pill{r.cx() - w * 0.5f, r.cy() - h * 0.5f, w, h};
  batch_.rect(pill, palette::kGood, h * 0.5f);
  batch_.text_box(kOwnedMark, pill, h * 0.62f, palette::kInkDark, 0);
}

Color sprite_look(std::string_view sprite, const Color& c) {
  // An untinted (white) image shows its sprite's own colours; a tint replaces them.
  if (!(c.r == 1 && c.g == 1 && c.b == 1)) return c;
  // The sprite supplies the colour but the image's own alpha is kept, so a white image that is
  // fading out still fades.
  if (sprite == "button") return {kDefaultButton.r, kDefaultButton.g, kDefaultButton.b, c.a};
  if (sprite == "panel" || sprite.empty()) return palette::with_alpha(palette::kPanel, c.a * 0.94f);
  if (sprite == "bar") return palette::with_alpha(palette::kGood, c.a);
  return c;
}

PixelRect bar_fill(const PixelRect& r, float fill, float scale) {
  float rim = 2 * scale;
  PixelRect track{r.x + rim, r.y + rim, std::max(0.0f, r.w - 2 * rim),
                  std::max(0.0f, r.h - 2 * rim)};
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0) return {track.x, track.y, 0, track.h};
  // The floor is the track's height, or its width if that is smaller, so the fill never leaves the
  // track. With a track of 100x10, a fill of 0.5 is 50 wide, while 0.01 would be 1 and is raised
  // to 10.
  float w = std::max(track.w * fill, std::min(track.h, track.w));
  return {track.x, track.y, w, track.h};
}

PixelRect backdrop_rect(std::string_view sprite, const PixelRect& r, const PixelRect& canvas,
                        const PixelRect& reference) {
  bool flat = sprite == "panel" || sprite.empty() || sprite == "cover" || sprite == "rect" ||
              sprite == "fullscreen" || sprite == "background";
  if (!flat || canvas.w <= 0 || canvas.h <= 0) return r;
  // The edges may miss by a pixel, which absorbs rounding from the layout's scaling.
  bool across = r.x <= canvas.x + 1 && r.x + r.w >= canvas.x + canvas.w - 1;
  bool down = r.y <= canvas.y + 1 && r.y + r.h >= canvas.y + canvas.h - 1;
  // A screen's backdrop, made for the reference shape: it spans the window one way and most of
  // it the other.
  bool whole_reference = r.x <= reference.x + 1 && r.y <= reference.y + 1 &&
                         r.x + r.w >= reference.x + reference.w - 1 &&
                         r.y + r.h >= reference.y + reference.h - 1;
  bool backdrop =
      whole_reference || (across && r.h >= canvas.h * 0.7f) || (down && r.w >= canvas.w * 0.7f);
  // With a 1920x1080 reference on a 2340x1080 canvas, a panel of 1920x1080 at x 210 covers the
  // reference and is widened to 2340. A 600x400 dialog meets none of the three tests and stays as
  // laid out.
  return backdrop ? canvas : r;
}

void UiPainter::image(const Image& img, const PixelRect& r, float scale, const Color& tint) {
  std::string_view sprite = img.sprite;
  float fill = std::clamp(img.fill_amount, 0.0f, 1.0f);
  PixelRect filled = r;
  // The fill cuts from the right, with the left edge fixed. Icons ignore it, and a bar works out
  // its own width so that its track stays full length.
  filled.w = r.w * fill;
  if (sprite.rfind("icon:", 0) == 0) {
    icon(sprite.substr(5), r, tint);
  } else if (sprite == "bar") {
    // The track's alpha is multiplied by the tint's, so an image that fades takes its empty part
    // with it.
    batch_.rect(r, palette::with_alpha(palette::kTrack, palette::kTrack.a * tint.a), 5 * scale);
    PixelRect inner = bar_fill(r, fill, scale);
    if (inner.w > 0) batch_.rect(inner, tint, 4 * scale);
  } else if (sprite == "button") {
    batch_.rect(filled, tint, 16 * scale, 4 * scale);
  } else if (sprite == "round" || sprite == "circle" || sprite == "disc") {
    batch_.disc(filled, tint);
  } else if (sprite == "cover" || sprite == "fullscreen" || sprite == "background" ||
             sprite == "rect") {
    batch_.rect(filled, tint);
  } else {  // "panel" and anything else; a panel covering the window has square corners
    // (the game's area may leave a banner its strip above or below)
    bool whole = r.x <= 0.5f && r.w >= width_ - 1 && r.h >= height_ * 0.5f;
    batch_.rect(filled, tint, whole ? 0 : 18 * scale);
  }
}

void UiPainter::paint(const std::vector<UiNode>& nodes, const UiInput& input, double time,
                      int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  int modal = modal_panel(nodes);
  int hidden_from = -1;  // the touch controls' subtree while no touch was seen, or a replaced one
  PixelRect canvas, reference;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    GameObject* g = n.object.get();
    // An object may have been destroyed or switched off since the layout was made, so both are
    // checked again here.
    if (!g || !g->active_in_hierarchy()) continue;
    if (n.depth == 0) {
      canvas = n.rect;
      auto* c = g->get_component<Canvas>();
      reference = reference_area(c ? c->reference_size : Vec2{}, canvas);
    }
    // A subtree is one unbroken stretch of the list, so the first node outside it ends the hiding.
    // This runs before the test below because that same node may be the root of another hidden
    // subtree.
    if (hidden_from >= 0 && !under(nodes, i, static_cast<size_t>(hidden_from))) hidden_from = -1;
    bool replaced = std::find(replaced_.begin(), replaced_.end(), n.object) != replaced_.end();
    if (hidden_from < 0 &&
        ((!touch_seen_ && g->name == kTouchControls) || replaced || off_its_screen(nodes, i)))
      hidden_from = static_cast<int>(i);
    if (hidden_from >= 0) continue;
    // A modal panel: everything under it is dimmed (and takes no input, see UiInput).
    if (static_cast<int>(i) == modal)
      batch_.rect({0, 0, width_, height_}, palette::with_alpha(palette::kBackdrop, 0.6f));
    auto* img = g->get_component<Image>();
    auto* btn = g->get_component<Button>();
    auto* slider = g->get_component<Slider>();
    auto* txt = g->get_component<Text>();
    float k = n.scale;
    ButtonLook look = ButtonLook::Normal;
    if (btn) {
      // The order sets the priority: disabled beats pressed, and pressed beats hover. Keyboard
      // focus shares the hover look.
      if (!is_clickable(*btn))
        look = ButtonLook::Disabled;
      else if (input.pressed() == btn->id())
        look = ButtonLook::Pressed;
      else if (input.hovered() == btn->id() || input.focused() == btn->id())
        look = ButtonLook::Hover;
    }
    Color base = img ? sprite_look(img->sprite, img->color) : kDefaultButton;
    // A modal panel is solid: what it covers never shows through it.
    if (static_cast<int>(i) == modal) base.a = 1;
    // A slider draws its own track; the bar image it sits on would show as a full bar.
    if (img && img->is_active_and_enabled() && !slider) {
      image(*img,
            n.depth == 1 && !btn ? backdrop_rect(img->sprite, n.rect, canvas, reference) : n.rect,
            k, btn ? button_tint(base, look) : base);
    } else if (btn) {
      batch_.rect(n.rect, button_tint(kDefaultButton, look), 16 * k, 4 * k);
    }
    if (btn && input.focused() == btn->id() && input.using_keys()) {
      // The pulse swings between 0.2 and 1, so the ring never vanishes entirely, and it repeats
      // whenever `time` grows by about 1.05.
      float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(time * 6.0));
      float pad = 5 * k;
      PixelRect ring{n.rect.x - pad, n.rect.y - pad, n.rect.w + 2 * pad, n.rect.h + 2 * pad};
      batch_.rect(ring, Color{kFocus.r, kFocus.g, kFocus.b, pulse}, 20 * k, 4 * k);
      // Painted again because the ring went over the button. The label is not lost under it: this
      // node's text and its children are drawn later.
      batch_.rect(n.rect, button_tint(base, look), 16 * k, 4 * k);
    }
    if (slider && slider->is_active_and_enabled()) {
      if (input.focused() == slider->id() && input.using_keys()) {
        float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(time * 6.0));
        float pad = 6 * k;
        batch_.rect({n.rect.x - pad, n.rect.y - pad, n.rect.w + 2 * pad, n.rect.h + 2 * pad},
                    Color{kFocus.r, kFocus.g, kFocus.b, pulse * 0.5f}, 12 * k, 3 * k);
      }
      float span = slider->max_value - slider->min_value;
      // An empty or reversed range puts the knob at the start instead of dividing by zero. A value
      // of 45 between 20 and 120 gives 0.25.
      float t = span > 0 ? std::clamp((slider->value() - slider->min_value) / span, 0.0f, 1.0f) : 0;
      float th = std::max(6 * k, n.rect.h * 0.3f);
      PixelRect track{n.rect.x, n.rect.cy() - th * 0.5f, n.rect.w, th};
      batch_.rect(track, palette::with_alpha(palette::kInkDark, 0.8f), th * 0.5f);
      batch_.rect({track.x, track.y, track.w * t, th},
                  slider->interactable ? palette::kGood : palette::kOff, th * 0.5f);
      // For a slider 40 pixels high at scale 1 the track is 12 high and the knob 32. The knob is
      // centred on the end of the filled part, so half of it stands out past the track at either
      // extreme.
      float hs = std::max(th * 2.2f, n.rect.h * 0.8f);
      batch_.disc({track.x + track.w * t - hs * 0.5f, n.rect.cy() - hs * 0.5f, hs, hs},
                  palette::kKnob);
    }
    if (txt && txt->is_active_and_enabled() && !txt->text.empty()) {
      Color c = txt->color;
      // `c` is a copy, so fading it leaves the text component's own colour as it was.
      if (btn && look == ButtonLook::Disabled) c.a *= 0.6f;
      // A button's label is on the button itself or on a child of it.
      GameObject* holder = btn ? g : g->parent().get();
      // Only the direct parent is asked: text deeper inside a button gets neither its icon nor its
      // fading. When the text sits on the button itself, `owner` is that button, and the `!btn`
      // below keeps it from being faded twice.
      auto* owner = holder ? holder->get_component<Button>() : nullptr;
      if (owner && !btn && !is_clickable(*owner)) c.a *= 0.6f;
      // Compared by address, and `txt` is not null here, so a null owned price matches no text.
      // Either way the size is kept to at least 4 pixels.
      if (txt == owned_price_)
        owned_mark(n.rect, std::max(4.0f, txt->font_size * k));
      else
        label(*txt, owner != nullptr, n.rect, std::max(4.0f, txt->font_size * k), c);
    }
  }
}

}  // namespace rr::app
