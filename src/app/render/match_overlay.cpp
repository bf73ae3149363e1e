/*
 * Draws the match's own marks over the game: a radar, marks placed on things in the world, texts
 * around the HUD, and captions under the level tiles. Each frame, drawing starts with the tiles,
 * stops there when no match runs, and leaves out the world marks and the radar while a modal panel
 * is open. Positions come from the match watch and the HUD's nodes, and sizes mostly scale with
 * the game area's height, 720 being 1. The world marks first collect the rectangles they must not
 * cover, so the radar's and the weapon label's places are computed by helpers that the drawing
 * code shares.
 */
#include "app/render/match_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/hud_clearance.hpp"
#include "app/ui/palette.hpp"
#include "events/match_events.hpp"
#include "platform/common/ascii_lower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

namespace {

constexpr float kPi = 3.14159265f;
using palette::kCheckpoint;
using palette::kRival;
using palette::kShadow;
using palette::kTrain;
constexpr Color kPlayer = palette::kAccent;
constexpr Color kHealthMark = palette::kGood;
constexpr Color kMissileMark = palette::kMissile;
constexpr Color kWarn = palette::kDanger;
constexpr Color kText = palette::kInk;

// Scales the alpha the colour already has, so a fade applied to a translucent colour keeps its
// proportion.
Color alpha(Color c, float a) {
  c.a *= a;
  return c;
}

// Gives the first node of that name whose object still exists and is active with its parents;
// callers take null as "not on screen". The pointer leads into `nodes`, which lets level_tiles
// work out the node's index from it.
const UiNode* find_node(const std::vector<UiNode>& nodes, std::string_view name) {
  for (const UiNode& n : nodes)
    if (GameObject* g = n.object.get(); g && g->name == name && g->active_in_hierarchy()) return &n;
  return nullptr;
}

// A text with a soft shadow so it reads over the sky and the floor alike.
void shadowed(UiBatch& b, const std::string& text, const PixelRect& r, float px, const Color& c,
              int align) {
  // The shadow is drawn first so the text covers it, and it takes the text's alpha so both fade
  // together. Its offset is 7% of the text size, at least one pixel: 2.1 for 30 px text.
  float o = std::max(1.0f, px * 0.07f);
  b.text_box(text, {r.x + o, r.y + o, r.w, r.h}, px, alpha(kShadow, c.a), align);
  b.text_box(text, r, px, c, align);
}

// A world point in window pixels, y downwards. x and y are filled in even for a point behind the
// camera, where they serve only as a direction.
struct Screen {
  float x = 0, y = 0;
  bool in_front = false;  // in front of the camera
  bool inside = false;    // and inside the game's area
};

Screen project(const Mat4& vp, const Vec3& p, const PixelRect& area, int width, int height) {
  auto q = vp.project(p);
  Screen s;
  s.in_front = q[3] > 0.05f;
  float nx = q[0], ny = q[1];
  // Dividing by a negative w mirrors the point through the centre; this turns it back so an arrow
  // points to the correct side. With x 2 and w -4 the divide gives -0.5, on the left, though the
  // point lies to the right.
  if (!s.in_front) nx = -nx, ny = -ny;
  s.x = (nx + 1) * 0.5f * static_cast<float>(width);
  s.y = (1 - ny) * 0.5f * static_cast<float>(height);
  s.inside = s.in_front && s.x >= area.x && s.x <= area.x + area.w && s.y >= area.y &&
             s.y <= area.y + area.h;
  return s;
}

// A segment clipped to the box [lo, hi] (Liang-Barsky); false when nothing of it is inside.
bool clip(float& x0, float& y0, float& x1, float& y1, float lo_x, float lo_y, float hi_x,
          float hi_y) {
  // t runs from 0 at the start to 1 at the end, and each side of the box narrows the range. For x
  // from -5 to 15 in a box from 0 to 10, the left side gives t0 = 0.25 and the right t1 = 0.75, so
  // the ends become 0 and 10.
  float t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, so there is no crossing to divide for: the segment is wholly outside
    // it or not limited by it.
    if (std::fabs(p[i]) < 1e-9f) {
      if (q[i] < 0) return false;
      continue;
    }
    float t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The new start is held aside because the new end is still computed from the old one.
  float ax = x0 + dx * t0, ay = y0 + dy * t0;
  x1 = x0 + dx * t1, y1 = y0 + dy * t1;
  x0 = ax, y0 = ay;
  return true;
}

void health_bar(UiBatch& b, float cx, float y, float w, float h, int health, int full, float a) {
  // Health above the full value or below zero is held to the bar. The colour limits are strict:
  // exactly half already shows the caution colour, exactly a quarter the danger one.
  float share = std::clamp(static_cast<float>(health) / static_cast<float>(full), 0.0f, 1.0f);
  b.rect({cx - w * 0.5f, y, w, h}, palette::with_alpha(palette::kBackdrop, 0.75f * a), h * 0.5f);
  Color c = palette::with_alpha(share > 0.5f    ? palette::kGood
                                : share > 0.25f ? palette::kCaution
                                                : palette::kDanger,
                                a);
  // The fill is never narrower than it is high, which keeps its round ends whole. On a 100 by 9
  // bar, half health gives 49 and no health still leaves a dot 7 wide.
  float inner = std::max(h - 2, (w - 2) * share);
  b.rect({cx - w * 0.5f + 1, y + 1, inner, h - 2}, c, (h - 2) * 0.5f);
}

// The backdrop of the weapon's name and ammunition over FIRE.
PixelRect weapon_box(const PixelRect& fire, float k) {
  // Ends 4 units above the button. World marks keep clear of this same box, so moving it here
  // moves both the drawing and the reserved place.
  return {fire.x - 20 * k, fire.y - 54 * k, fire.w + 40 * k, 50 * k};
}

// What an edge arrow pointing at `ang` covers round its tip: the arrow and its distance below.
PixelRect arrow_footprint(float ang, float k) {
  // The offsets of 40 and 30 must match those world_marks uses for the distance text. An arrow
  // pointing right at scale 1 has its text centred at -40, so the footprint runs from -74 to 20
  // across and from -20 to 20 down.
  float lx = -std::cos(ang) * 40 * k, ly = -std::sin(ang) * 30 * k;
  float x0 = std::min(-20 * k, lx - 34 * k), x1 = std::max(20 * k, lx + 34 * k);
  float y0 = std::min(-20 * k, ly - 12 * k), y1 = std::max(20 * k, ly + 12 * k);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PixelRect MatchOverlay::radar_rect(const std::vector<UiNode>& nodes, const PixelRect& area) {
  float k = area.h / 720.0f;
  // A square that fits both ways: on a 1280 by 720 area the height decides (216), on 800 by 720
  // the width does (192).
  float size = std::min(area.h * 0.3f, area.w * 0.24f);
  float top = area.y + 110 * k;
  // Hangs under the health bar when that is shown, otherwise at a fixed distance from the top.
  if (const UiNode* back = find_node(nodes, "HealthBarBack")) top = back->rect.y + back->rect.h;
  return {area.x + 20 * k, top + 14 * k, size, size};
}

void MatchOverlay::draw(Engine& engine, const Frame& f, UiBatch& b) {
  // Comes before the match test so that the tiles are drawn without a match too.
  level_tiles(f, b);
  if (!f.watch.in_match()) return;
  // Under a pause menu or a result dialog the match's marks would show through its backdrop;
  // only the failed dialog's own line is drawn then.
  if (modal_panel(f.nodes) < 0) {
    world_marks(f, b);
    radar(f, b, radar_rect(f.nodes, f.area));
  }
  hud_texts(engine, f, b);
}

void MatchOverlay::radar(const Frame& f, UiBatch& b, const PixelRect& r) {
  const MatchWatch& w = f.watch;
  // The player is dereferenced at the end, so without one nothing of the radar is drawn.
  if (!w.player() || find_node(f.nodes, "PauseMenu")) return;
  float k = f.area.h / 720.0f;
  const ArenaBounds& ab = w.bounds();
  // The metres the radar covers each way: a half extent of 50 gives 124.
  float span = ab.half_extent() * 2 + 24;  // a margin round the walls for the train's approach
  float cx = ab.cx(), cz = ab.cz();
  auto map = [&](const Vec3& p, float& x, float& y) {
    // The arena's centre lands in the middle of the panel. z is subtracted because +z is up on the
    // radar while pixels count downwards.
    x = r.x + ((p.x - cx) / span + 0.5f) * r.w;
    y = r.y + (0.5f - (p.z - cz) / span) * r.h;
  };
  auto inside = [&](float x, float y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
  };
  // One factor serves both directions because the panel is square.
  float m = r.w / span;  // pixels per metre
  b.rect({r.x - 3 * k, r.y - 3 * k, r.w + 6 * k, r.h + 6 * k},
         palette::with_alpha(palette::kInk, 0.25f), 12 * k);
  b.rect(r, palette::with_alpha(palette::kPanel, 0.72f), 10 * k);
  // The train's track, under everything.
  for (auto [a, c] : w.tracks()) {
    float x0, y0, x1, y1;
    map(a, x0, y0);
    map(c, x1, y1);
    // Clipped two pixels inside the panel to leave room for the line's thickness.
    if (clip(x0, y0, x1, y1, r.x + 2, r.y + 2, r.x + r.w - 2, r.y + r.h - 2))
      b.line(x0, y0, x1, y1, std::max(2.0f, 2.5f * m), palette::kRail);
  }
  for (const MatchWatch::Block& bl : w.blocks()) {
    float x, y;
    map(bl.position, x, y);
    if (!inside(x, y)) continue;
    // Small blocks are kept at least two pixels wide and deep so they don't vanish at this scale.
    b.rect_turned(x, y, std::max(2.0f, bl.half_x * 2 * m), std::max(2.0f, bl.half_z * 2 * m),
                  bl.yaw, palette::kBlock);
  }
  float blink = 0.5f + 0.5f * static_cast<float>(std::sin(f.time * 8.0));
  if (const auto& t = w.train()) {
    float x, y;
    map(t->position, x, y);
    float len = 40 * m, wid = std::max(3.0f, 3.2f * m);
    // z is negated for the downward pixels: a train heading along +z gets -90 degrees, which
    // points up.
    float ang = std::atan2(-t->forward.z, t->forward.x);
    // The body trails its origin (the engine's nose is ahead of it).
    float bx = x - std::cos(ang) * len * 0.5f, by = y - std::sin(ang) * len * 0.5f;
    Color c = t->warning ? alpha(kWarn, 0.55f + 0.45f * blink) : kTrain;
    // The nose or the middle of the body being on the panel is enough to draw it.
    if (inside(x, y) || inside(bx, by)) b.rect_turned(bx, by, len, wid, ang, c, wid * 0.4f);
    if (t->warning) {
      // A train on its way may still be off the panel, so its warning arrow is held at the border
      // nearest to it.
      float ex = std::clamp(x, r.x + 8 * k, r.x + r.w - 8 * k),
            ey = std::clamp(y, r.y + 8 * k, r.y + r.h - 8 * k);
      b.triangle_turned(ex, ey, 14 * k, 14 * k, ang, alpha(kWarn, 0.5f + 0.5f * blink));
    }
  }
  for (const MatchWatch::Mark& mk : w.marks()) {
    float x, y;
    map(mk.position, x, y);
    if (mk.kind == "Checkpoint") {
      // A checkpoint off the panel is held at its border, whereas the other marks are dropped when
      // outside.
      x = std::clamp(x, r.x + 6 * k, r.x + r.w - 6 * k);
      y = std::clamp(y, r.y + 6 * k, r.y + r.h - 6 * k);
      float s = (12 + 4 * blink) * k;
      b.disc({x - s * 0.5f, y - s * 0.5f, s, s}, alpha(kCheckpoint, 0.35f));
      b.disc({x - 4 * k, y - 4 * k, 8 * k, 8 * k}, kCheckpoint);
      continue;
    }
    if (!inside(x, y)) continue;
    if (mk.kind == "Health") {
      b.rect({x - 5 * k, y - 1.5f * k, 10 * k, 3 * k}, kHealthMark);
      b.rect({x - 1.5f * k, y - 5 * k, 3 * k, 10 * k}, kHealthMark);
    } else {
      b.rect_turned(x, y, 7 * k, 7 * k, kPi / 4, kMissileMark);
    }
  }
  for (const MatchWatch::Car& c : w.rivals()) {
    float x, y;
    map(c.position, x, y);
    // Rivals are held at the border as well, so each one stays on the radar.
    x = std::clamp(x, r.x + 5 * k, r.x + r.w - 5 * k);
    y = std::clamp(y, r.y + 5 * k, r.y + r.h - 5 * k);
    float s = (c.hit_age < 0.3f ? 12 : 9) * k;
    b.disc({x - s * 0.5f, y - s * 0.5f, s, s}, c.hit_age < 0.3f ? palette::kFlash : kRival);
  }
  // Drawn last so that no other mark hides the player.
  const MatchWatch::Car& p = *w.player();
  float x, y;
  map(p.position, x, y);
  x = std::clamp(x, r.x + 6 * k, r.x + r.w - 6 * k);
  y = std::clamp(y, r.y + 6 * k, r.y + r.h - 6 * k);
  float ang = std::atan2(-p.forward.z, p.forward.x);
  // The larger dark triangle under the coloured one makes its outline.
  b.triangle_turned(x, y, 18 * k, 13 * k, ang, palette::with_alpha(palette::kInkDark, 0.9f));
  b.triangle_turned(x, y, 14 * k, 10 * k, ang, kPlayer);
}

void MatchOverlay::world_marks(const Frame& f, UiBatch& b) {
  const MatchWatch& w = f.watch;
  // Without a view nothing can be projected, and the named dialogs would have the marks showing
  // around them.
  if (!f.view || find_node(f.nodes, "PauseMenu") || find_node(f.nodes, "Fail_Store") ||
      find_node(f.nodes, "Success_Store"))
    return;
  float k = f.area.h / 720.0f;
  // The aspect is the whole window's, as project() maps to the whole window; the game's area only
  // decides what counts as inside.
  Mat4 vp = f.view->view_projection(static_cast<float>(f.width) / static_cast<float>(f.height));
  auto at = [&](const Vec3& p) { return project(vp, p, f.area, f.width, f.height); };
  float blink = 0.5f + 0.5f * static_cast<float>(std::sin(f.time * 5.0));

  // Never over the radar, a HUD control or the weapon's label.
  std::vector<PixelRect> avoid = hud_obstacles(f.nodes, f.area, 4 * k);
  PixelRect rr = radar_rect(f.nodes, f.area);
  avoid.push_back({rr.x - 30 * k, rr.y - 30 * k, rr.w + 60 * k, rr.h + 60 * k});
  // The same condition under which hud_texts draws the label, so its place is reserved only when
  // it is used.
  if (const UiNode* fire = find_node(f.nodes, "FireButton"); fire && !w.weapon().empty())
    avoid.push_back(weapon_box(fire->rect, k));

  // The checkpoint's beacon: a column of light over it, seen from anywhere in the arena.
  for (const MatchWatch::Mark& mk : w.marks()) {
    if (mk.kind != "Checkpoint") continue;
    Screen foot = at(mk.position), top = at(mk.position + Vec3{0, 30, 0});
    // Both ends must be in front, since an end behind the camera has no true place on the screen
    // and would send the line astray.
    if (foot.in_front && top.in_front) {
      float dist = (mk.position - f.view->position).length();
      // Thinner with distance: 60 units up to 15 m, 30 at 30 m, and never less than 6, reached at
      // 150 m.
      float wid = std::clamp(900.0f / std::max(dist, 1.0f), 6.0f, 60.0f) * k;
      // Three strips of 100%, 70% and 40% width lie over each other, so their alphas add up to a
      // bright core with softer sides.
      for (int i = 0; i < 3; ++i) {
        float ww = wid * (1.0f - 0.3f * static_cast<float>(i));
        b.line(foot.x, foot.y, top.x, top.y, ww, alpha(kCheckpoint, 0.12f + 0.1f * blink));
      }
      Screen mid = at(mk.position + Vec3{0, 4, 0});
      std::optional<PixelRect> place =
          clear_label_place({mid.x - 110 * k, mid.y - 30 * k, 220 * k, 24 * k}, f.area, avoid);
      // The label is skipped, not the beam, when its anchor is off the area or its place would
      // cover something.
      if (mid.inside && place)
        shadowed(b, "CHECKPOINT " + std::to_string(static_cast<int>(dist)) + " m", *place, 16 * k,
                 kCheckpoint, 0);
    }
  }

  // Rivals: a bar over each one in view, an arrow at the edge toward each one out of view.
  std::vector<std::pair<float, const MatchWatch::Car*>> away;
  // Distances count from the player's car, or from the camera when there is none.
  Vec3 from = w.player() ? w.player()->position : f.view->position;
  std::optional<Vec3> player_at;
  if (w.player()) player_at = w.player()->position;
  // The HUD's own places (the radar, the controls): no rival bar is drawn over them.
  const std::vector<PixelRect> hud_places = avoid;
  auto over_hud = [&](const PixelRect& r) {
    for (const PixelRect& a : hud_places)
      if (overlaps(r, a)) return true;
    return false;
  };
  for (const MatchWatch::Car& c : w.rivals()) {
    // The bar sits just over the roof; a car whose body shows at all needs no arrow.
    Screen s = at(c.position + Vec3{0, 1.9f, 0});
    Screen body_at = at(c.position + Vec3{0, 0.6f, 0});
    float dist = (c.position - from).length();
    // The roof may be above the screen while the body shows, so either one keeps the rival out of
    // the arrows.
    if (s.inside || body_at.inside) {
      // 70 units wide at 20 m; the limits of 110 and 40 are reached at about 13 m and at 35 m.
      float bw = std::clamp(1400.0f / std::max(dist, 1.0f), 40.0f, 110.0f) * k;
      PixelRect bar{s.x - bw * 0.5f, s.y - 10 * k, bw, 9 * k};
      if (s.inside && !over_hud(bar) &&
          rival_bar_shown(vp, c.position, player_at, bar, f.width, f.height))
        health_bar(b, s.x, bar.y, bw, bar.h, c.health, c.full, 1);
      if (c.hit_age < 0.25f) {
        // The car that was hit flashes.
        Screen body = at(c.position + Vec3{0, 0.8f, 0});
        float g = std::clamp(2600.0f / std::max(dist, 1.0f), 30.0f, 220.0f) * k;
        // Fades evenly over the quarter second: a hit 0.1 s old has 0.6 of the glow left.
        float a = 1.0f - c.hit_age / 0.25f;
        b.disc({body.x - g * 0.5f, body.y - g * 0.5f, g, g},
               palette::with_alpha(palette::kGlow, 0.45f * a));
      }
    } else {
      away.push_back({dist, &c});
    }
  }
  // Nearest first, so that the cut below drops the farthest and the nearest rival gets its place
  // before the others.
  std::sort(away.begin(), away.end(),
            [](const auto& a, const auto& c) { return a.first < c.first; });
  PixelRect edge{f.area.x + 46 * k, f.area.y + 46 * k, f.area.w - 92 * k, f.area.h - 92 * k};
  float cx = f.area.x + f.area.w * 0.5f, cy = f.area.y + f.area.h * 0.5f;
  // Off the HUD as the label above, nor over an arrow placed before (rivals in the same
  // direction sit side by side): slid along the edge to the nearest clear place.
  // The nearest few only: more arrows stack into a column along the edge and say no more.
  constexpr size_t kMostArrows = 3;
  if (away.size() > kMostArrows) away.resize(kMostArrows);
  for (size_t i = 0; i < away.size(); ++i) {
    const MatchWatch::Car& c = *away[i].second;
    // For a rival behind the camera this is only a direction from the centre, which project() has
    // already turned the right way.
    Screen s = at(c.position);
    float dx = s.x - cx, dy = s.y - cy;
    // A rival exactly in line with the centre has no direction to take, so its arrow points down.
    if (std::fabs(dx) < 1e-3f && std::fabs(dy) < 1e-3f) dy = 1;
    // Stretches the direction until it meets the nearer side of the edge. With an edge of 1000 by
    // 600 and an offset of (400, 100), the sides give 1.25 and 3, so the arrow goes to (500, 125)
    // from the centre. The huge value keeps an axis with almost no offset from deciding.
    float t = std::min(std::fabs(dx) > 1e-3f ? (edge.w * 0.5f) / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-3f ? (edge.h * 0.5f) / std::fabs(dy) : 1e9f);
    float ang = std::atan2(dy, dx);
    PixelRect mark = arrow_footprint(ang, k);
    // Sliding moves only the place; the angle is kept, so a shifted arrow still shows the
    // direction first found.
    EdgePlace at_edge = clear_edge_place(cx + dx * t, cy + dy * t, mark, edge, avoid, 6 * k);
    float ex = at_edge.x, ey = at_edge.y;
    // Reserved at once, so the next arrow of this frame is kept off it and its text.
    avoid.push_back({ex + mark.x, ey + mark.y, mark.w, mark.h});
    bool nearest = i == 0;
    float s_px = (nearest ? 34 : 24) * k;
    b.triangle_turned(ex, ey, s_px + 6 * k, s_px + 6 * k, ang,
                      palette::with_alpha(palette::kShadow, 0.5f));
    b.triangle_turned(ex, ey, s_px, s_px, ang, nearest ? kRival : alpha(kRival, 0.7f));
    float lx = ex - std::cos(ang) * 40 * k, ly = ey - std::sin(ang) * 30 * k;
    shadowed(b, std::to_string(static_cast<int>(away[i].first)) + " m",
             {lx - 50 * k, ly - 12 * k, 100 * k, 24 * k}, (nearest ? 17 : 13) * k, kText, 0);
  }

  // Hits: the damage rising from where it landed, with a marker for the player's own hits.
  for (const MatchWatch::Hit& h : w.hits()) {
    // Hits on the player show as the red flash at the screen's edges instead.
    if (h.on_player) continue;
    // The number starts 1.5 m above the hit and climbs 2 m a second in the world, so it rises less
    // on the screen when far away.
    Screen s = at(h.position + Vec3{0, 1.5f + h.age * 2.0f, 0});
    if (!s.inside) continue;
    float a = 1.0f - h.age / MatchWatch::kHitSeconds;
    if (h.age < 0.35f) {
      float len = 16 * k, gap = 8 * k;
      // Four diagonal strokes, each from 8 to 24 units out, leave the middle of the marker open.
      for (float q : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
        float ux = std::cos(q), uy = std::sin(q);
        b.line(s.x + ux * gap, s.y + 20 * k + uy * gap, s.x + ux * (gap + len),
               s.y + 20 * k + uy * (gap + len), 3 * k, alpha(palette::kFlash, a));
      }
    }
    shadowed(b, "-" + std::to_string(h.amount), {s.x - 60 * k, s.y - 40 * k, 120 * k, 36 * k},
             (h.amount >= MatchWatch::kBigHit ? 30 : 24) * k, alpha(palette::kCaution, a), 0);
  }
  // The player hit: the screen's edges flash red.
  if (const auto& p = w.player(); p && p->hit_age < 0.4f) {
    float a = 0.45f * (1.0f - p->hit_age / 0.4f);
    const PixelRect& A = f.area;
    float e = 28 * k;
    Color c = alpha(kWarn, a);
    b.rect({A.x, A.y, A.w, e}, c);
    b.rect({A.x, A.y + A.h - e, A.w, e}, c);
    // The side strips stop short of the top and bottom ones; overlapping translucent corners would
    // come out darker.
    b.rect({A.x, A.y + e, e, A.h - 2 * e}, c);
    b.rect({A.x + A.w - e, A.y + e, e, A.h - 2 * e}, c);
  }
  (void)blink;
}

void MatchOverlay::hud_texts(Engine& engine, const Frame& f, UiBatch& b) {
  const MatchWatch& w = f.watch;
  float k = f.area.h / 720.0f;
  double t = f.time;
  // Why the match was lost, under the failed dialog's title.
  if (const UiNode* title = find_node(f.nodes, "FailedTitle"); title && !w.failure().empty()) {
    PixelRect r{title->rect.x, title->rect.y + title->rect.h, title->rect.w, 40 * title->scale};
    b.text_box(w.failure(), r, 30 * title->scale, palette::kInkWarm, 0);
  }
  if (modal_panel(f.nodes) >= 0) return;
  // The objective beside TARGET, up to the clock.
  if (const UiNode* target = find_node(f.nodes, "TargetText"); target && !w.objective().empty()) {
    // Where the text must stop when no clock is shown.
    float right = f.area.x + f.area.w * 0.5f - 130 * k;
    if (const UiNode* clock = find_node(f.nodes, "ClockText")) right = clock->rect.x - 8 * k;
    float x = target->rect.x + target->rect.w;
    // Keeps a positive width even when the target text reaches the clock.
    PixelRect r{x, target->rect.y, std::max(40.0f, right - x), target->rect.h};
    b.text_box(w.objective(), r, std::min(15 * k, r.h * 0.42f), palette::kInk, -1);
  }
  // The weapon and its ammunition over FIRE.
  if (const UiNode* fire = find_node(f.nodes, "FireButton"); fire && !w.weapon().empty()) {
    const std::string name = ascii_upper(w.weapon());
    // Reloading replaces the count only when nothing is left; with rounds remaining the numbers
    // stay.
    std::string ammo = w.reloading() && w.ammo() <= 0
                           ? "RELOADING"
                           : std::to_string(w.ammo()) + " / " + std::to_string(w.ammo_max());
    PixelRect r{fire->rect.x - 40 * k, fire->rect.y - 52 * k, fire->rect.w + 80 * k, 24 * k};
    b.rect(weapon_box(fire->rect, k), palette::with_alpha(palette::kShadow, 0.45f), 8 * k);
    b.text_box(name, r, 15 * k, kText, 0);
    Color ac = w.ammo() > 0 ? palette::kCaution : kWarn;
    b.text_box(ammo, {r.x, r.y + 22 * k, r.w, 24 * k}, 17 * k, ac, 0);
  }
  // The how-to hint, low in the middle, above the pedals and clear of FIRE.
  if (const std::string& hint = MatchEvents::of(engine).hint(); !hint.empty()) {
    float w_px = std::min(f.area.w * 0.46f, 640 * k);
    PixelRect r{f.area.x + (f.area.w - w_px) * 0.5f, f.area.y + f.area.h * 0.62f, w_px, 44 * k};
    float pulse = 0.85f + 0.15f * static_cast<float>(std::sin(t * 4.0));
    b.rect(r, palette::with_alpha(palette::kPanel, 0.82f), 12 * k);
    b.rect({r.x, r.y, 6 * k, r.h}, alpha(palette::kAccent, pulse), 3 * k);
    b.text_box(hint, {r.x + 14 * k, r.y, r.w - 20 * k, r.h}, 18 * k, palette::kInk, 0);
  }
  // Messages under the clock, newest at the bottom.
  float y = f.area.y + 118 * k;
  if (const UiNode* clock = find_node(f.nodes, "ClockText"))
    y = clock->rect.y + clock->rect.h + 14 * k;
  if (const auto& tr = w.train(); tr && tr->warning && w.player()) {
    float blink = 0.6f + 0.4f * static_cast<float>(std::sin(t * 9.0));
    // Rounded up, so 2.1 s reads as 3. The last 0.05 s switches to the text without a number, so
    // the countdown never shows 0.
    std::string text = tr->seconds_to_arena > 0.05f
                           ? "TRAIN CROSSING IN " +
                                 std::to_string(static_cast<int>(std::ceil(tr->seconds_to_arena))) +
                                 " s"
                           : "TRAIN CROSSING!";
    PixelRect r{f.area.x + f.area.w * 0.5f - 200 * k, y, 400 * k, 40 * k};
    b.rect(r, alpha(palette::with_alpha(palette::kAlarm, 0.8f), blink), 10 * k);
    b.text_box(text, r, 22 * k, palette::kInkWarm, 0);
    // Moves the messages below the warning, as they continue from the same y.
    y += 48 * k;
  }
  for (const MatchWatch::Message& m : w.messages()) {
    // Full strength until the last half second of the message's life, then an even fade to
    // nothing.
    float a = std::clamp((MatchWatch::kMessageSeconds - m.age) / 0.5f, 0.0f, 1.0f);
    // A new message starts a quarter larger, 37.5 units instead of 30, and settles to its size
    // within a sixth of a second.
    float pop = 1.0f + 0.25f * std::max(0.0f, 1.0f - m.age * 6.0f);
    Color c =
        palette::with_alpha(m.text == MatchWatch::kWrecked ? palette::kAccent : palette::kGood, a);
    const std::string text = ascii_upper(m.text);
    shadowed(b, text, {f.area.x, y, f.area.w, 40 * k}, 30 * k * pop, c, 0);
    y += 40 * k;
  }
}

void MatchOverlay::level_tiles(const Frame& f, UiBatch& b) {
  const UiNode* first = find_node(f.nodes, "Level1");
  // The first tile stands for the whole level screen: without it there is nothing to caption.
  if (!first) return;
  // The mission reward counts when drawn, as the dialogs pay it.
  std::vector<LevelTile> tiles = rr::level_tiles();
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Node names count from 1, so tile 0 belongs to "Level1". A tile without a visible node is
    // passed over and the rest still get their captions.
    const UiNode* tile = find_node(f.nodes, "Level" + std::to_string(i + 1));
    // The index is the distance from the start of the list, which holds only because find_node
    // returns a pointer into that same list.
    if (!tile || off_its_screen(f.nodes, static_cast<size_t>(tile - f.nodes.data()))) continue;
    const LevelTile& m = tiles[i];
    float s = tile->scale;
    PixelRect r{tile->rect.x - 10 * s, tile->rect.y + tile->rect.h + 6 * s, tile->rect.w + 20 * s,
                30 * s};
    std::string rivals = std::to_string(m.rivals) + (m.rivals == 1 ? " rival" : " rivals");
    b.text_box(rivals, r, 24 * s, kText, 0);
    b.text_box("or " + std::to_string(m.checkpoints) + " checkpoints",
               {r.x, r.y + 28 * s, r.w, 26 * s}, 19 * s, palette::kInkDim, 0);
    b.text_box(MatchWatch::win_text(m.least_win), {r.x, r.y + 54 * s, r.w, 26 * s}, 19 * s,
               palette::kAccent, 0);
  }
}

}  // namespace rr::app
