// The test page's window into the running game, for its browser tests and figures: what is on
// screen, what the store holds, where the player's car is; and two scripted events of a match.
// Only the test page links this file (WebApp.cmake): the page players get has no such calls.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ads/ad_presenter.hpp"
#include "app/platform/touch_controls.hpp"
#include "app/platform/web_page.hpp"
#include "app/ui/save_notice.hpp"
#include "app/ui/ui_input.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "scenes/front_end_hooks.hpp"

extern "C" {

// JSON: {"scene", "clock" (the scaled game clock, seconds), "buttons": [{"name", "x", "y", "w",
// "h"} in drawable pixels], "prefs", "player": {"x", "y", "z", "speed", "fx", "fz" (its
// heading), "steer" (its front wheels' angle, degrees, right positive), "throttle" (-1 .. 1, as the
// car takes it), "shots" (left in its launchers)} or null, "rivals", "ad_close": the full-screen
// ad's close button while one covers the game, else null, "touch": the wheel or stick drawn over
// the driving controls (TouchPicture; kind "none", "wheel" or "stick"), "save_notice": the
// not-saving notice's text ("" when there is none)}. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* railyard_page_state() {
  static std::string text;
  const rr::app::WebPageParts& parts = rr::app::web_page_parts();
  using nlohmann::json;
  json out;
  if (!parts.engine || !parts.ui) return "{}";
  rr::Engine& engine = *parts.engine;
  out["scene"] = engine.active_scene_name();
  out["clock"] = engine.time().time;
  out["buttons"] = json::array();
  for (const auto& t : parts.ui->targets()) {
    rr::Button* b = t.button.get();
    if (!b) continue;
    out["buttons"].push_back({{"name", b->game_object().name},
                              {"x", t.rect.x},
                              {"y", t.rect.y},
                              {"w", t.rect.w},
                              {"h", t.rect.h}});
  }
  json prefs = json::object();
  for (const auto& entry : engine.prefs().all())
    std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
  out["prefs"] = prefs;
  out["player"] = nullptr;
  if (rr::ObjectRef player = engine.find_with_tag_first("Player")) {
    rr::Vec3 p = player->position();
    float speed = 0;
    if (auto* body = player->get_component<rr::RigidBody>()) speed = body->velocity().length();
    rr::Vec3 f = player->forward();
    // The shots left in the launchers the player's car carries.
    int shots = 0;
    for (rr::Launcher* l : engine.find_objects_of_type<rr::Launcher>()) {
      rr::ObjectRef o = l->game_object().ref();
      while (o && o != player) o = o->parent();
      if (o) shots += l->ammo;
    }
    float steer = 0, throttle = 0;
    if (auto* car = player->get_component<rr::CarController>()) {
      steer = car->steer_angle();
      throttle = car->input().throttle;
    }
    out["player"] = {{"x", p.x},      {"y", p.y},  {"z", p.z},       {"speed", speed},
                     {"fx", f.x},     {"fz", f.z}, {"steer", steer}, {"throttle", throttle},
                     {"shots", shots}};
  }
  out["rivals"] = engine.find_with_tag("Rival").size();
  out["save_notice"] = rr::app::save_notice_text(engine.prefs());
  out["ad_close"] = nullptr;
  if (parts.ads)
    if (auto x = parts.ads->close_button())
      out["ad_close"] = {{"x", x->x}, {"y", x->y}, {"w", x->w}, {"h", x->h}};
  out["touch"] = nullptr;
  if (parts.touch) {
    rr::app::TouchPicture p = parts.touch->picture();
    const char* kinds[] = {"none", "wheel", "stick"};
    out["touch"] = {{"kind", kinds[static_cast<int>(p.kind)]},
                    {"cx", p.cx},
                    {"cy", p.cy},
                    {"radius", p.radius},
                    {"turn", p.turn},
                    {"knob_x", p.knob_x},
                    {"knob_y", p.knob_y},
                    {"replaces", p.replaces.size()}};
  }
  text = out.dump();
  return text.c_str();
}

// JSON: the last seconds' frames as the F3 overlay shows them: {"fps", "median_ms", "p99_ms",
// "scene_scale" (the scene's share of the drawable), "page_ratio" (the canvas's pixels a CSS
// pixel), "drawable_w", "drawable_h"}.
EMSCRIPTEN_KEEPALIVE const char* railyard_frame_figures() {
  static std::string text;
  const rr::app::PageFrameFigures& f = rr::app::page_frame_figures();
  text = nlohmann::json{{"fps", f.fps},
                        {"median_ms", f.median_ms},
                        {"p99_ms", f.p99_ms},
                        {"scene_scale", f.scene_scale},
                        {"page_ratio", f.page_ratio},
                        {"drawable_w", f.drawable_w},
                        {"drawable_h", f.drawable_h}}
             .dump();
  return text.c_str();
}

// Wrecks up to `count` AI cars as a weapon would; returns how many were wrecked.
EMSCRIPTEN_KEEPALIVE int railyard_wreck_rivals(int count) {
  const rr::app::WebPageParts& parts = rr::app::web_page_parts();
  if (!parts.engine) return 0;
  return rr::wreck_rivals(*parts.engine, count);
}

// Brings the match's AI cars up to `count` from the level's templates and spawn points (the
// figures' busy match); returns the number of AI cars.
EMSCRIPTEN_KEEPALIVE int railyard_fill_rivals(int count) {
  const rr::app::WebPageParts& parts = rr::app::web_page_parts();
  return parts.engine ? rr::add_rivals(*parts.engine, count) : 0;
}

// Hands the car to control scheme `controls` ("Controls" 0 ... 3) as the settings do, without
// storing it; returns whether it is one.
EMSCRIPTEN_KEEPALIVE int railyard_set_controls(int controls) {
  const rr::app::WebPageParts& parts = rr::app::web_page_parts();
  return parts.engine && rr::use_control_scheme(*parts.engine, controls) ? 1 : 0;
}

}  // extern "C"
