#include "app/platform/web_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ads/ad_presenter.hpp"
#include "app/platform/touch_controls.hpp"
#include "app/ui/ui_input.hpp"
#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#endif

namespace rr::app {

#ifdef __EMSCRIPTEN__

namespace {
TouchControls* g_touch = nullptr;
Engine* g_engine = nullptr;
const UiInput* g_ui = nullptr;
const AdPresenter* g_ads = nullptr;

EM_BOOL on_orientation(int, const EmscriptenDeviceOrientationEvent* e, void*) {
  int angle = EM_ASM_INT(
      { return (screen.orientation && screen.orientation.angle) || window.orientation || 0; });
  if (g_touch)
    g_touch->set_tilt_degrees(static_cast<float>(e->beta), static_cast<float>(e->gamma), angle);
  return EM_FALSE;
}
}  // namespace

void web_page_options(GameOptions& options) {
  if (!options.platform) {
    bool touch = EM_ASM_INT({
      return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches ? 1 : 0;
    });
    options.platform = touch ? PlatformKind::Android : PlatformKind::Desktop;
  }
  if (!options.memory_mb) {
    // Browsers that hide the figure are taken as a common phone's 4 GB.
    int gb = EM_ASM_INT({ return navigator.deviceMemory || 4; });
    options.memory_mb = gb * 1024;
  }
  if (!options.network) {
    int kind = EM_ASM_INT({
      if (!navigator.onLine) return 0;
      var c = navigator.connection;
      return c && c.type == 'cellular' ? 1 : 2;
    });
    options.network = kind == 0   ? NetworkReachability::None
                      : kind == 1 ? NetworkReachability::CarrierData
                                  : NetworkReachability::LocalAreaNetwork;
  }
}

void attach_web_page(Engine& engine, TouchControls& touch, const UiInput& ui,
                     const AdPresenter& ads) {
  g_engine = &engine;
  g_ui = &ui;
  g_ads = &ads;
  engine.prefs().set_commit_listener([] {
    EM_ASM({
      if (Module.railyardSyncStore) Module.railyardSyncStore();
    });
  });
  // The address is checked (http or https only) before it gets here.
  engine.device().set_url_opener([](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  });
  g_touch = &touch;
  emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, on_orientation);
}

#else

void web_page_options(GameOptions&) {}
void attach_web_page(Engine&, TouchControls&, const UiInput&, const AdPresenter&) {}

#endif

}  // namespace rr::app

#ifdef __EMSCRIPTEN__
// The page's window into the running game, for its tests and figures: what is on screen, what the
// store holds, where the player's car is; and two scripted events of a match.
extern "C" {

// JSON: {"scene", "clock" (the scaled game clock, seconds), "buttons": [{"name", "x", "y", "w",
// "h"} in drawable pixels], "prefs", "player": {"x", "y", "z", "speed"} or null, "rivals",
// "ad_close": the full-screen ad's close button while one covers the game, else null}. Valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* railyard_page_state() {
  static std::string text;
  using nlohmann::json;
  json out;
  if (!rr::app::g_engine || !rr::app::g_ui) return "{}";
  rr::Engine& engine = *rr::app::g_engine;
  out["scene"] = engine.active_scene_name();
  out["clock"] = engine.time().time;
  out["buttons"] = json::array();
  for (const auto& t : rr::app::g_ui->targets()) {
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
    out["player"] = {{"x", p.x},       {"y", p.y},  {"z", p.z},
                     {"speed", speed}, {"fx", f.x}, {"fz", f.z}};
  }
  out["rivals"] = engine.find_with_tag("Rival").size();
  out["ad_close"] = nullptr;
  if (rr::app::g_ads)
    if (auto x = rr::app::g_ads->close_button())
      out["ad_close"] = {{"x", x->x}, {"y", x->y}, {"w", x->w}, {"h", x->h}};
  text = out.dump();
  return text.c_str();
}

// Wrecks up to `count` AI cars as a weapon would; returns how many were wrecked.
EMSCRIPTEN_KEEPALIVE int railyard_wreck_rivals(int count) {
  if (!rr::app::g_engine) return 0;
  rr::Engine& engine = *rr::app::g_engine;
  int wrecked = 0;
  for (rr::ObjectRef car : engine.find_with_tag("Rival")) {
    if (wrecked >= count) break;
    auto* h = car->get_component<rr::HealthPlayer>();
    if (!h || h->CurrentHealth <= 0) continue;
    rr::Ref<rr::HealthPlayer> ref = h->ref<rr::HealthPlayer>();
    engine.run_step([&] {
      if (rr::HealthPlayer* live = ref.get())
        live->ApplyDamagPlayer(static_cast<float>(live->CurrentHealth));
    });
    ++wrecked;
  }
  return wrecked;
}

// Brings the match's AI cars up to `count` from the level's templates and spawn points (the
// figures' busy match); returns the number of AI cars.
EMSCRIPTEN_KEEPALIVE int railyard_fill_rivals(int count) {
  if (!rr::app::g_engine) return 0;
  rr::Engine& engine = *rr::app::g_engine;
  auto* manager = engine.find_object_of_type<rr::GameManager_687>();
  if (manager && !manager->EnemeyCar.empty() && !manager->AISpawnPoints.empty()) {
    rr::VehicleKit& kit = rr::VehicleKit::of(engine);
    for (size_t i = 0; static_cast<int>(engine.find_with_tag("Rival").size()) < count; ++i) {
      rr::GameObject* point = manager->AISpawnPoints[i % manager->AISpawnPoints.size()].get();
      if (!point) break;
      rr::Vec3 at = point->position() + rr::Vec3{static_cast<float>(i % 3) * 4.0f, 0, 6.0f};
      kit.spawn(manager->EnemeyCar[i % manager->EnemeyCar.size()], at, point->rotation());
    }
  }
  return static_cast<int>(engine.find_with_tag("Rival").size());
}

}  // extern "C"
#endif
