/*
 * Plays a scenario script in a hidden window and turns moments of it into PNG files. The script's
 * own screenshot command and the final picture take the same path: settle the scale if quality is
 * Auto, draw into an offscreen target, read it back, write it. Drawing never steps the game, so a
 * shot in the middle of a script leaves its course to the script. The exit code is zero only when
 * the script passed and each picture was written.
 */
#include "app/screenshot_tool.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/ads/ad_presenter.hpp"
#include "app/game_view.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/render/render_quality.hpp"
#include "app/render/resolution_controller.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {

namespace {

constexpr int kAutoFrames = 90;

// Auto's scale as it settles on this machine: frames of the scene drawn and timed as the window
// does, the resolution controller moving the scale after each.
void settle_auto_scale(GameView& view, Engine& engine, int w, int h) {
  RenderTarget target(w, h);
  if (!target.ok()) return;
  target.bind();
  ResolutionController resolution;
  // The stretch cost is handed over before the first update, so that every scale decision takes it
  // into account.
  resolution.set_stretch_ms(view.stretch_ms(w, h));
  UiInput input;
  view.layout(engine, w, h, input);
  for (int i = 0; i < kAutoFrames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    view.draw(engine, w, h, 1.0f / 60.0f, input);
    // GL calls only queue work; waiting for it here makes the measured time cover the drawing
    // itself.
    glFinish();
    view.set_scale(resolution.update(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool shoot(GameView& view, Engine& engine, int w, int h, const std::string& path, bool settle) {
  // The settled scale stays set in the view, so this must come before the still is drawn.
  if (settle) settle_auto_scale(view, engine, w, h);
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name such as "out.png" has an empty parent and needs no folder.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  Image8 img = render_still(view, engine, w, h);
  return img.width > 0 && write_png(path, img);
}

}  // namespace

Image8 render_still(GameView& view, Engine& engine, int w, int h) {
  RenderTarget target(w, h);
  if (!target.ok()) return {};
  target.bind();
  UiInput input;
  view.layout(engine, w, h, input);
  // 45 steps of 1/60 s give the scene's effects 0.75 s to build up before the one full draw that
  // is kept.
  for (int i = 0; i < 45; ++i) view.scene().render(engine, w, h, 1.0f / 60.0f);
  view.draw(engine, w, h, 1.0f / 60.0f, input);
  Image8 img = target.read();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return img;
}

int run_screenshot(const AppOptions& o) {
  // Declared first and so destroyed last: the window must outlive the view, whose drawing depends
  // on it.
  SdlWindow window;
  WindowSettings ws;
  ws.width = o.width;
  ws.height = o.height;
  ws.hidden = true;
  ws.vsync = false;
  std::string error;
  if (!window.open(ws, &error)) {
    std::fprintf(stderr, "railyard: %s\n", error.c_str());
    return 1;
  }
  GameView view;
  if (!view.init()) return 1;
  const bool settle = o.screenshot_quality == Quality::Auto;
  if (o.screenshot_quality) {
    view.set_quality(*o.screenshot_quality);
    view.set_scale(quality_scale(*o.screenshot_quality));
  }
  AdPresenter ads;
  Engine* current = nullptr;
  view.set_overlay([&](UiBatch& batch, int w, int h) {
    // The overlay holds references to locals and is empty until a shot sets the engine; updating
    // with 0 lets no time pass for the ads.
    if (!current) return;
    ads.update(*current, 0);
    ads.draw(*current, batch, w, h);
  });

  scenario::CommandRegistry registry = scenario::default_registry();
  bool shot_failed = false;
  registry.add("screenshot", [&](scenario::Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("screenshot needs one path");
    current = &ctx.engine;
    if (!shoot(view, ctx.engine, o.width, o.height, args[0], settle)) {
      // Remembered apart from the returned text, so the run still ends with 1 if the runner
      // reports a pass.
      shot_failed = true;
      return "could not write " + args[0];
    }
    return std::string();
  });
  uint64_t seed = o.seed.value_or(0);
  bool seeded = o.seed.has_value();
  scenario::ScenarioRunner runner(
      [&](Engine& e) {
        scenario::scenario_game_setup(e);
        view.watch_frames(e);
        // Seeding comes after the setup, so random numbers drawn there do not shift the script's
        // sequence. A given seed of 0 counts as a seed.
        if (seeded) e.random().seed(seed);
      },
      std::move(registry), std::cout, std::cerr);
  int rc = runner.run_file(o.script);
  if (rc != scenario::kPassed) return rc;
  Engine* engine = runner.engine();
  // A script without a screenshot command never set this, and the final picture needs it for the
  // overlay.
  current = engine;
  if (!engine || !shoot(view, *engine, o.width, o.height, o.screenshot, settle)) {
    std::fprintf(stderr, "railyard: could not write %s\n", o.screenshot.c_str());
    return 1;
  }
  return shot_failed ? 1 : 0;
}

}  // namespace rr::app
