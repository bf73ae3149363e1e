/*
 * Makes car meshes in three steps: a template name selects a style, the style selects a set of
 * dimensions, and the dimensions drive the boxes, wedges and cylinders. Body and wheel positions
 * are both derived from the same CarShape, so a changed measurement moves everything that depends
 * on it. Nothing is cached: each call builds its result anew from its arguments and the constant
 * tables.
 */
#include "app/render/car_models.hpp"

#include <algorithm>
#include <string>

#include "platform/common/ascii_lower.hpp"

namespace rr::app {

namespace {

const Color kGlass{0.12f, 0.16f, 0.22f, 1};
const Color kTrim{0.08f, 0.08f, 0.09f, 1};
const Color kChrome{0.75f, 0.76f, 0.78f, 1};
const Color kHeadlight{1.0f, 0.97f, 0.8f, 1};
const Color kTaillight{0.85f, 0.07f, 0.05f, 1};

struct Keyword {
  const char* word;
  CarStyle style;
};
// Searched from the top, and the first word found anywhere in the name wins, so order decides
// names that hold two: "monstertruck" is a Pickup because "truck" stands before "monster". Words
// must be lower case, as the name is lowered before the search.
const Keyword kKeywords[] = {
    {"police", CarStyle::Police}, {"cop", CarStyle::Police},    {"sport", CarStyle::Sports},
    {"race", CarStyle::Sports},   {"super", CarStyle::Sports},  {"muscle", CarStyle::Muscle},
    {"truck", CarStyle::Pickup},  {"pickup", CarStyle::Pickup}, {"jeep", CarStyle::Jeep},
    {"suv", CarStyle::Jeep},      {"monster", CarStyle::Jeep},  {"van", CarStyle::Van},
    {"bus", CarStyle::Van},       {"buggy", CarStyle::Buggy},   {"kart", CarStyle::Buggy},
    {"sedan", CarStyle::Sedan},   {"taxi", CarStyle::Sedan},    {"scrap", CarStyle::Sedan},
    {"ram", CarStyle::Pickup},    {"bull", CarStyle::Jeep},     {"viper", CarStyle::Sports},
    {"crush", CarStyle::Muscle},  {"jugger", CarStyle::Van},    {"tank", CarStyle::Van},
};

}  // namespace

CarStyle style_for_template(std::string_view name) {
  std::string n = ascii_lower(name);
  for (const Keyword& k : kKeywords)
    if (n.find(k.word) != std::string::npos) return k.style;
  // FNV-1a: the same name gives the same style in every run.
  uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
  // whether char is signed. The multiplication wraps at 32 bits, as FNV-1a expects.
  for (char c : n) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // kCount must stay last in the enum, as it serves as the number of styles. With 8 styles an
  // empty name gives 2166136261 % 8 = 5, a Van; adding or reordering styles changes the look of
  // names without a keyword.
  return static_cast<CarStyle>(h % static_cast<uint32_t>(CarStyle::kCount));
}

// Cabin front and back are z offsets from the car's centre, with front greater than back, since
// the body takes half their difference as the cabin's half length. Sedan and Police keep the
// defaults of CarShape.
CarShape car_shape(CarStyle style) {
  CarShape s;
  s.style = style;
  switch (style) {
    case CarStyle::Sedan:
    case CarStyle::Police:
      break;
    case CarStyle::Sports:
      s.length = 4.4f, s.width = 2.0f, s.body_bottom = 0.22f, s.body_top = 0.72f;
      s.cabin_top = 1.12f, s.cabin_front = 0.2f, s.cabin_back = -1.2f;
      s.wheel_radius = 0.34f, s.wheel_width = 0.32f, s.wheelbase = 2.7f, s.track = 1.75f;
      break;
    case CarStyle::Muscle:
      s.length = 4.7f, s.width = 2.0f, s.body_bottom = 0.3f, s.body_top = 0.9f;
      s.cabin_top = 1.35f, s.cabin_front = -0.1f, s.cabin_back = -1.4f;
      s.wheel_radius = 0.4f, s.wheel_width = 0.34f, s.wheelbase = 2.9f, s.track = 1.72f;
      break;
    case CarStyle::Pickup:
      s.length = 5.0f, s.width = 2.1f, s.body_bottom = 0.5f, s.body_top = 1.2f;
      s.cabin_top = 1.95f, s.cabin_front = 0.9f, s.cabin_back = -0.4f;
      s.wheel_radius = 0.5f, s.wheel_width = 0.36f, s.wheelbase = 3.1f, s.track = 1.8f;
      break;
    case CarStyle::Jeep:
      s.length = 4.0f, s.width = 2.0f, s.body_bottom = 0.55f, s.body_top = 1.25f;
      s.cabin_top = 2.0f, s.cabin_front = 0.6f, s.cabin_back = -1.6f;
      s.wheel_radius = 0.55f, s.wheel_width = 0.4f, s.wheelbase = 2.5f, s.track = 1.8f;
      break;
    case CarStyle::Van:
      s.length = 4.8f, s.width = 2.0f, s.body_bottom = 0.4f, s.body_top = 1.1f;
      s.cabin_top = 2.2f, s.cabin_front = 1.4f, s.cabin_back = -2.3f;
      s.wheel_radius = 0.4f, s.wheel_width = 0.3f, s.wheelbase = 3.0f, s.track = 1.7f;
      break;
    case CarStyle::Buggy:
      s.length = 3.4f, s.width = 1.8f, s.body_bottom = 0.45f, s.body_top = 0.8f;
      s.cabin_top = 1.5f, s.cabin_front = 0.3f, s.cabin_back = -0.9f;
      s.wheel_radius = 0.5f, s.wheel_width = 0.4f, s.wheelbase = 2.3f, s.track = 1.8f;
      break;
    case CarStyle::kCount:
      break;
  }
  return s;
}

std::array<Vec3, 4> wheel_positions(const CarShape& s) {
  // The tyres stand a little proud of the body, so they show from behind and the side.
  float x = std::max(s.track * 0.5f, s.width * 0.5f - s.wheel_width * 0.3f);
  // The centre is one radius up, so the tyre touches the ground at y = 0. For the Sedan, x is the
  // larger of 0.825 and 0.95 - 0.084 = 0.866, which leaves the tyre's outer face 0.056 outside the
  // body. The Buggy's track of 1.8 is wide enough to win instead.
  float z = s.wheelbase * 0.5f, y = s.wheel_radius;
  return {Vec3{-x, y, z}, Vec3{x, y, z}, Vec3{-x, y, -z}, Vec3{x, y, -z}};
}

MeshData build_wheel(float radius, float width, bool wrecked, Detail detail) {
  MeshData m;
  const bool far = detail == Detail::Far;
  Color tyre = wrecked ? Color{0.05f, 0.05f, 0.05f, 1} : Color{0.1f, 0.1f, 0.11f, 1};
  m.cylinder({0, 0, 0}, radius, width * 0.5f, far ? 6 : 10, tyre);
  Color hub = wrecked ? Color{0.15f, 0.13f, 0.12f, 1} : kChrome;
  // The hub reaches 0.01 further out than the tyre, and the spoke 0.02, so their end faces do not
  // share a plane and flicker.
  m.cylinder({0, 0, 0}, radius * 0.55f, width * 0.5f + 0.01f, far ? 4 : 5, hub);
  if (far) return m;
  // A spoke so the turning is visible.
  m.box({0, 0, 0}, {width * 0.5f + 0.02f, radius * 0.5f, 0.05f}, shade(hub, 0.6f));
  return m;
}

MeshData build_car_body(const CarShape& s, bool wrecked) {
  MeshData m;
  const float hl = s.length * 0.5f, hw = s.width * 0.5f;
  const float mid_y = (s.body_bottom + s.body_top) * 0.5f, hh = (s.body_top - s.body_bottom) * 0.5f;
  // A wreck's colours have alpha 1, so the renderable's colour does not tint it and burnt cars
  // look alike whatever their paint.
  Color paint = wrecked ? Color{0.09f, 0.08f, 0.07f, 1} : kPaint;
  Color glass = wrecked ? Color{0.03f, 0.03f, 0.03f, 1} : kGlass;
  Color trim = wrecked ? Color{0.04f, 0.04f, 0.04f, 1} : kTrim;
  // Only the part above the body is squashed: a wrecked Sedan's roof comes down from 1.45 to 0.95
  // + 0.5 * 0.75 = 1.325. Parts placed from the local cabin_top follow it; s.cabin_top still holds
  // the full height.
  float crush = wrecked ? 0.75f : 1.0f;
  float cabin_top = s.body_top + (s.cabin_top - s.body_top) * crush;

  // Lower body with a sloped bonnet.
  float nose_len = std::min(0.6f, hl * 0.3f);
  // Box and wedge meet without a gap. For the Sedan, hl is 2.1 and nose_len 0.6, so the box runs
  // from z = -2.1 to 1.5 and the wedge from 1.5 to 2.1. The box is placed by its centre, the wedge
  // by its base.
  m.box({0, mid_y, -nose_len * 0.5f}, {hw, hh, hl - nose_len * 0.5f}, paint);
  m.wedge({0, s.body_bottom, hl - nose_len * 0.5f}, {hw, 0, nose_len * 0.5f}, hh * 2, hh * 1.3f,
          paint);

  // Cabin: glass sides under a painted roof.
  float cz = (s.cabin_front + s.cabin_back) * 0.5f, chl = (s.cabin_front - s.cabin_back) * 0.5f;
  float roof_h = 0.08f;
  // Half the glass height, as boxes take half sizes. The cabin must rise more than roof_h above
  // the body even when crushed, or this turns negative; the Sports wreck, the lowest, still has
  // 0.3 above the body.
  float glass_h = (cabin_top - roof_h - s.body_top) * 0.5f;
  float cw = hw * (s.style == CarStyle::Buggy ? 0.85f : 0.88f);
  if (s.style == CarStyle::Buggy) {
    // A roll cage instead of a cabin.
    for (float x : {-cw, cw})
      for (float z : {s.cabin_front, s.cabin_back})
        m.box({x, s.body_top + glass_h, z}, {0.05f, glass_h, 0.05f}, trim);
    // Centred on the top of the posts, which end at cabin_top - roof_h.
    m.box({0, cabin_top - roof_h, cz}, {cw, roof_h * 0.5f, chl}, trim);
    m.box({0, s.body_top + 0.25f, cz - 0.2f}, {0.35f, 0.25f, 0.3f}, shade(paint, 0.6f));
  } else {
    // Equal heights at both ends make the wedge a plain block, and the roof slab fills the last
    // roof_h up to cabin_top.
    m.wedge({0, s.body_top, cz}, {cw, 0, chl}, glass_h * 2, glass_h * 2, glass);
    m.box({0, cabin_top - roof_h * 0.5f, cz}, {cw * 0.97f, roof_h * 0.5f, chl * 0.92f}, paint);
  }

  // Bumpers and lights.
  m.box({0, s.body_bottom + 0.1f, hl + 0.04f}, {hw * 0.96f, 0.1f, 0.06f}, trim);
  m.box({0, s.body_bottom + 0.1f, -hl - 0.04f}, {hw * 0.96f, 0.1f, 0.06f}, trim);
  if (!wrecked) {
    for (float x : {-hw * 0.7f, hw * 0.7f}) {
      // The nose is only hh * 1.3 high at its front edge, so the headlights sit at hh * 1.1; the
      // tail is full height and its lights can go higher.
      m.box({x, s.body_bottom + hh * 1.1f, hl + 0.02f}, {0.18f, 0.07f, 0.03f}, kHeadlight);
      m.box({x, mid_y + hh * 0.4f, -hl - 0.02f}, {0.2f, 0.06f, 0.03f}, kTaillight);
    }
  }

  switch (s.style) {
    case CarStyle::Sports:
      m.box({0, s.body_top + 0.25f, -hl + 0.2f}, {hw * 0.9f, 0.04f, 0.18f}, trim);  // wing
      for (float x : {-hw * 0.7f, hw * 0.7f})
        m.box({x, s.body_top + 0.12f, -hl + 0.2f}, {0.04f, 0.12f, 0.06f}, trim);
      break;
    case CarStyle::Muscle:
      m.box({0, s.body_top + 0.06f, hl * 0.45f}, {0.3f, 0.08f, 0.45f}, trim);  // bonnet scoop
      m.box({-0.35f, s.body_top + 0.005f, 0}, {0.12f, 0.005f, hl * 0.98f}, Color{1, 1, 1, 1});
      m.box({0.35f, s.body_top + 0.005f, 0}, {0.12f, 0.005f, hl * 0.98f}, Color{1, 1, 1, 1});
      break;
    // The bed runs from the tail to the back of the cabin: with cabin_back -0.4 and hl 2.5 its
    // centre is z = -1.45 and its half length 1.05. The floor is raised by a hair so that it does
    // not flicker against the painted body top.
    case CarStyle::Pickup:
      // Open bed behind the cabin.
      m.box({0, s.body_top + 0.001f, (s.cabin_back - hl) * 0.5f},
            {hw * 0.85f, 0.002f, (s.cabin_back + hl) * 0.5f - 0.1f}, trim);
      m.box({0, s.body_top + 0.2f, -hl + 0.05f}, {hw, 0.2f, 0.05f}, paint);
      // Moved in by their own half thickness, so the outer faces are flush with the body.
      for (float x : {-hw + 0.05f, hw - 0.05f})
        m.box({x, s.body_top + 0.2f, (s.cabin_back - hl) * 0.5f},
              {0.05f, 0.2f, (s.cabin_back + hl) * 0.5f}, paint);
      break;
    case CarStyle::Jeep:
      m.box({0, s.body_bottom + 0.3f, hl + 0.15f}, {hw * 0.8f, 0.25f, 0.05f}, kChrome);  // bull bar
      // A cylinder's axis lies along x, as for the road wheels; the quarter turn about y points it
      // along z, flat against the tail.
      m.cylinder({0, s.body_top + 0.35f, -hl - 0.2f}, 0.38f, 0.14f, 8, Color{0.1f, 0.1f, 0.11f, 1},
                 Quat::axis_angle({0, 1, 0}, 90));                              // spare wheel
      m.box({0, cabin_top + 0.05f, cz}, {cw * 0.8f, 0.04f, chl * 0.6f}, trim);  // roof rack
      break;
    case CarStyle::Van:
      // Wider than the glass, 0.99 against 0.88 of hw, so this panel hides the side windows from
      // near the tail to just ahead of the centre and leaves glass only around the front seats.
      m.box({0, (s.body_top + cabin_top) * 0.5f, -hl * 0.45f},
            {hw * 0.99f, (cabin_top - s.body_top) * 0.5f, hl * 0.5f}, paint);
      break;
    case CarStyle::Police:
      if (!wrecked) {
        m.box({-0.25f, cabin_top + 0.07f, cz}, {0.22f, 0.07f, 0.12f}, Color{0.1f, 0.3f, 1, 1});
        m.box({0.25f, cabin_top + 0.07f, cz}, {0.22f, 0.07f, 0.12f}, Color{1, 0.1f, 0.1f, 1});
      }
      // The side panels start at the body's surface and stand out 0.01. Unlike the beacons, they
      // stay on a wreck.
      for (float x : {-hw - 0.005f, hw + 0.005f})
        m.box({x, mid_y, 0}, {0.005f, hh * 0.45f, hl * 0.6f}, Color{0.95f, 0.95f, 0.95f, 1});
      break;
    case CarStyle::Buggy:
      m.box({0, s.body_top + 0.2f, -hl + 0.25f}, {0.3f, 0.2f, 0.25f}, kChrome);  // engine
      break;
    case CarStyle::Sedan:
    case CarStyle::kCount:
      break;
  }
  return m;
}

}  // namespace rr::app
