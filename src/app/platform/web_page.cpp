#include "app/platform/web_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/platform/touch_controls.hpp"
#include "platform/engine/engine.hpp"
#include "progress/preference_keys.hpp"
#endif

namespace rr::app {

#ifdef __EMSCRIPTEN__

namespace {
TouchControls* g_touch = nullptr;
WebPageParts g_parts;
PageFrameFigures g_figures;

EM_BOOL on_orientation(int, const EmscriptenDeviceOrientationEvent* e, void*) {
  int angle = EM_ASM_INT(
      { return (screen.orientation && screen.orientation.angle) || window.orientation || 0; });
  if (g_touch)
    g_touch->set_tilt_degrees(static_cast<float>(e->beta), static_cast<float>(e->gamma), angle);
  return EM_FALSE;
}
}  // namespace

const WebPageParts& web_page_parts() {
  return g_parts;
}

void publish_frame_figures(const PageFrameFigures& figures) {
  g_figures = figures;
}

const PageFrameFigures& page_frame_figures() {
  return g_figures;
}

void web_page_options(GameOptions& options) {
  // Only options still unset are read from the page, so a value the caller chose stands.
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
    // A browser without navigator.connection gives 2 while online, so it counts as a local
    // network, not carrier data.
    options.network = kind == 0   ? NetworkReachability::None
                      : kind == 1 ? NetworkReachability::CarrierData
                                  : NetworkReachability::LocalAreaNetwork;
  }
}

void attach_web_page(Engine& engine, TouchControls& touch, const UiInput& ui,
                     const AdPresenter& ads) {
  g_parts = {&engine, &ui, &ads, &touch};
  Engine* e = &engine;
  engine.prefs().set_commit_listener([e] {
    EM_ASM({
      if (Module.railyardSyncStore) Module.railyardSyncStore();
    });
    // The first win is progress worth asking the browser to keep through a clean-up of its
    // storage (asked once; the browser may say no, and the game saves as before).
    static bool asked = false;
    if (!asked && e->prefs().get_int(keys::kUnlockedLevel, 0) > 0) {
      asked = true;
      EM_ASM({
        if (navigator.storage && navigator.storage.persist)
          navigator.storage.persist().then(
              function(kept) { Module.railyardStoragePersisted = kept; }, function(){});
      });
    }
  });
  // The address is checked (http or https only) before it gets here.
  engine.device().set_url_opener([](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  });
  g_touch = &touch;
  emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, on_orientation);
}

std::string page_storage_problem() {
  // Set by the page's store copier (pre.js): 1 when the storage could not be opened or read,
  // 2 when the last copy to it failed.
  int code = EM_ASM_INT({ return Module.railyardStorageRefused || 0; });
  if (code == 1) return "the browser refuses this page its storage";
  if (code == 2) return "the browser's storage refused the last save";
  return {};
}

void show_data_faults_on_page(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  // Under Node (the scenario driver) there is no page: standard error has the faults already.
  EM_ASM(
      {
        if (Module.railyardDataFaults) Module.railyardDataFaults(UTF8ToString($0));
      },
      text.c_str());
}

#else

void show_data_faults_on_page(const std::vector<std::string>&) {}
std::string page_storage_problem() {
  return {};
}
void web_page_options(GameOptions&) {}
void attach_web_page(Engine&, TouchControls&, const UiInput&, const AdPresenter&) {}
const WebPageParts& web_page_parts() {
  static const WebPageParts none;
  return none;
}
void publish_frame_figures(const PageFrameFigures&) {}
const PageFrameFigures& page_frame_figures() {
  static const PageFrameFigures none;
  return none;
}

#endif

}  // namespace rr::app
