#include "app/game_app.hpp"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/ads/ad_controls.hpp"
#include "app/ads/ad_inspector.hpp"
#include "app/ads/ad_presenter.hpp"
#include "app/audio/audio_mixer.hpp"
#include "app/audio/sdl_audio_device.hpp"
#include "app/audio/sound_director.hpp"
#include "app/game_setup_options.hpp"
#include "app/game_view.hpp"
#include "app/platform/back_action.hpp"
#include "app/platform/desktop_input.hpp"
#include "app/platform/desktop_settings_screen.hpp"
#include "app/platform/log_file.hpp"
#include "app/platform/pad_controls.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/platform/touch_controls.hpp"
#include "app/platform/user_dirs.hpp"
#include "app/platform/web_page.hpp"
#include "app/render/frame_log.hpp"
#include "app/render/frame_overlay.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/hud_clearance.hpp"
#include "app/render/match_overlay.hpp"
#include "app/render/page_ratio.hpp"
#include "app/render/resolution_controller.hpp"
#include "app/render/scene_ratio.hpp"
#include "app/screenshot_key.hpp"
#include "app/ui/player_notices.hpp"
#include "app/ui/rotate_prompt.hpp"
#include "app/ui/save_notice.hpp"
#include "app/ui/touch_picture.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

namespace {

constexpr float kMaxFrame = 0.1f;  // a stall (a dragged window) never becomes one huge step
[[maybe_unused]] constexpr int kMinimizedWaitMs = 250;
[[maybe_unused]] constexpr int kSettlingFrames = 60;

class GameLoop {
 public:
  GameLoop(const AppOptions& o) : options_(o) {}
  // Opens the window and boots the game; false (with a message) when it cannot.
  bool start();
  // One frame of the window, its steps in order. False once the game is over.
  bool frame();
  void finish();

 private:
  void handle(SDL_Event e);
  void key(const SDL_KeyboardEvent& k, bool down);
  bool ui_navigation_free() const;
  // A step of the focus from the pad: in the desktop's settings screen while it is open.
  void navigate(NavDirection dir);

  void pressed(bool took) {
    if (took) sound_.click();
  }

  void apply(SettingsChange change);

  // A copy: the settings screen changes it while the game runs.
  AppOptions options_;
  SdlWindow window_;
  GameView view_;
  UiInput ui_;
  AdPresenter ads_;
  AdInspector inspector_;
  AdControls ad_controls_{ads_, inspector_};
  DesktopSettingsScreen settings_screen_{options_.desktop};
  PlayerNotices notices_;
  // The mixer outlives the engine: removing the last emitters still talks to it.
  AudioMixer mixer_;
  SdlAudioDevice audio_{mixer_};
  SoundDirector sound_{mixer_};
  Engine engine_;
  std::shared_ptr<DesktopInput> input_;
  std::unique_ptr<TouchControls> touch_;
  PadControls pads_{{[this] { return ui_navigation_free(); },
                     [this](NavDirection d) { navigate(d); }, [this] { ui_.activate(); },
                     [this] { back_action(engine_, ui_); }, [] { rr::pause_for_background(); }}};
  bool running_ = true;
  bool minimized_ = false;
  bool rivals_added_ = false;  // --rivals, done
  int width_ = 0, height_ = 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_, first_, frame_start_;
  int frames_ = 0;
  FrameLog log_;
  FrameStats stats_;
  ResolutionController resolution_;
  bool overlay_ = false;
  bool screenshot_wanted_ = false;  // F12, taken after this frame's drawing
  // The frame's figures: the log, the overlay's window, the scale for the next frame.
  // `drawn`: when the drawing was seen finished before the swap (unset: not waited for).
  void account(Clock::time_point start, Clock::time_point presented, Clock::time_point drawn);
  double frame_budget_ms() const;
  // The scene's share of the drawable: the quality's or the controller's scale, of what the
  // scene's pixel ratio allows (all of it on the desktop).
  void set_scene_scale(float scale);
  float scene_share_ = 1.0f;
  float scene_scale_ = 1.0f;
  PageRatio page_ratio_{1.0f};
  // A phone held upright in a match: paused behind the prompt to turn it (rotate_prompt.hpp).
  bool rotate_prompt_ = false;
  float px_per_point_ = 1.0f;
  // A page's frames after a scene starts are not counted for a while (see account).
  std::string counted_scene_;
  int settling_ = 0;
};

bool GameLoop::ui_navigation_free() const {
  // Arrows drive while a match runs; elsewhere (menus, a paused or finished match) they move
  // between buttons.
  auto& kit = const_cast<Engine&>(engine_).service<VehicleKit>();
  return !kit.active_player_vehicle() || engine_.time_scale() <= 0;
}

void GameLoop::key(const SDL_KeyboardEvent& k, bool down) {
  SDL_Keycode code = k.keysym.sym;
  // The controls go by the key's place (scancode); the menus by the arrows themselves.
  std::optional<Control> control = input_->key(options_.desktop.keys, k.keysym.scancode, down);
  if (down && ui_navigation_free()) {
    if (code == SDLK_UP) ui_.navigate(NavDirection::Up);
    if (code == SDLK_DOWN) ui_.navigate(NavDirection::Down);
    if (code == SDLK_LEFT) ui_.navigate(NavDirection::Left);
    if (code == SDLK_RIGHT) ui_.navigate(NavDirection::Right);
  }
  if (!down || k.repeat) return;
  if (code == SDLK_F11) window_.toggle_fullscreen();
#ifndef __EMSCRIPTEN__
  // A page has no pictures folder of the player's to write into.
  if (code == SDLK_F12) screenshot_wanted_ = true;
#endif
  // Ctrl+F3 times the passes by waiting for each, as --frame-log-sync does: the overlay's only
  // truthful figures on a software renderer.
  if (code == SDLK_F3 && (k.keysym.mod & KMOD_CTRL))
    view_.timer().set_sync(!view_.timer().sync());
  else if (code == SDLK_F3)
    overlay_ = !overlay_;
  if (code == SDLK_TAB)
    ui_.navigate((k.keysym.mod & KMOD_SHIFT) ? NavDirection::Previous : NavDirection::Next);
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
    if (k.keysym.mod & KMOD_ALT)
      window_.toggle_fullscreen();
    else
      ui_.activate();
  }
  if (control == Control::Back) back_action(engine_, ui_);
}

void GameLoop::navigate(NavDirection dir) {
  if (settings_screen_.open())
    apply(settings_screen_.navigate(dir));
  else
    ui_.navigate(dir);
}

void GameLoop::apply(SettingsChange change) {
  DesktopSettings& now = options_.desktop;
  DesktopSettings& kept = options_.saved;
  switch (change) {
    case SettingsChange::Fullscreen:
      if (window_.fullscreen() != now.fullscreen) window_.toggle_fullscreen();
      break;
    case SettingsChange::Vsync:
      options_.vsync = kept.vsync = now.vsync;
      settings_screen_.model().set_vsync_works(window_.set_vsync(now.vsync) || !now.vsync);
      break;
    case SettingsChange::Quality:
      kept.quality = now.quality;
      break;
    case SettingsChange::Audio:
      kept.master_volume = now.master_volume;
      kept.mute = now.mute;
      mixer_.set_master_volume(now.mute ? 0.0f : now.master_volume);
      break;
    case SettingsChange::Keys:
      kept.keys = now.keys;
      break;
    case SettingsChange::Close:
      settings_screen_.set_open(false);
      break;
    case SettingsChange::None:
      break;
  }
}

void GameLoop::handle(SDL_Event e) {
  // Fingers come as finger events; SDL's mouse copies of them would count every touch twice.
  bool mouse_button = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  if (mouse_button && e.button.which == SDL_TOUCH_MOUSEID) return;
  if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) return;
  // The UI and the ads are laid out in drawable pixels, which a high-density display doubles.
  auto to_pixels = [this](Sint32& x, Sint32& y) {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    window_.to_drawable(fx, fy);
    x = static_cast<Sint32>(std::lround(fx));
    y = static_cast<Sint32>(std::lround(fy));
  };
  if (mouse_button) to_pixels(e.button.x, e.button.y);
  if (e.type == SDL_MOUSEMOTION) to_pixels(e.motion.x, e.motion.y);
  // The notices about saved progress are over everything, and a click closes one.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
      notices_.click(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
    return;
  // The on-screen driving controls show from the first touch on.
  if (e.type == SDL_FINGERDOWN) view_.painter().set_touch_seen(true);
  // What the ads put over the game sees every press first.
  if (ad_controls_.handle(e, width_, height_)) return;
  // Then the desktop's settings screen, which holds every input while it is open.
  float mx = mouse_button ? static_cast<float>(e.button.x) : 0.0f;
  float my = mouse_button ? static_cast<float>(e.button.y) : 0.0f;
  bool was_open = settings_screen_.open(), took = false;
  apply(settings_screen_.handle(e, mx, my, took));
  if (!was_open && settings_screen_.open()) input_->release_all();
  if (took) return;
  if (pads_.handle(e, *input_, static_cast<double>(SDL_GetTicks64()) / 1000.0)) return;
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_KEYDOWN:
      key(e.key, true);
      break;
    case SDL_KEYUP:
      key(e.key, false);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool motion = e.type == SDL_MOUSEMOTION;
      float x = static_cast<float>(motion ? e.motion.x : e.button.x);
      float y = static_cast<float>(motion ? e.motion.y : e.button.y);
      if (motion)
        ui_.mouse_move(x, y);
      else if (e.button.button == SDL_BUTTON_LEFT && e.type == SDL_MOUSEBUTTONDOWN)
        ui_.mouse_down(x, y);
      else if (e.button.button == SDL_BUTTON_LEFT)
        ui_.mouse_up(x, y);
      break;
    }
    case SDL_MOUSEWHEEL:
      // Three lines a notch, as text views scroll.
      scroll_shown_text(engine_, -3 * e.wheel.y);
      break;
    case SDL_FINGERDOWN:
      pressed(touch_->finger_down(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                                  e.tfinger.y * static_cast<float>(height_)));
      break;
    case SDL_FINGERMOTION:
      touch_->finger_move(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                          e.tfinger.y * static_cast<float>(height_));
      break;
    case SDL_FINGERUP:
      touch_->finger_up(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                        e.tfinger.y * static_cast<float>(height_));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:  // a page put behind another tab or app
          input_->release_all();
          touch_->release_all();
          // The game went to the background, as a phone's app does: a running match pauses.
          rr::pause_for_background();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          rr::pause_for_background();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool GameLoop::start() {
  std::string error;
  WindowSettings ws;
  ws.width = options_.width;
  ws.height = options_.height;
  ws.x = options_.desktop.x;
  ws.y = options_.desktop.y;
  ws.fullscreen = options_.fullscreen;
  ws.vsync = options_.vsync;
  ws.hidden = options_.hidden;
  if (!window_.open(ws, &error)) {
    std::fprintf(stderr, "railyard: %s\n`railyard demo` plays the game without a display.\n",
                 error.c_str());
    return false;
  }
  for (const std::string& line : graphics_head_lines()) Log::info(line);
  settings_screen_.model().set_vsync_works(window_.vsync() || !ws.vsync);
  page_ratio_ = PageRatio(window_.device_ratio());
  if (!view_.init()) {
    std::fprintf(stderr, "railyard: the renderer could not start (see the log above)\n");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) pads_.open_all();
  if (!audio_.open(&error)) Log::info("audio: " + error + "; the game runs silent");
  mixer_.set_master_volume(options_.desktop.mute ? 0.0f : options_.desktop.master_volume);
  engine_.audio().set_backend(&mixer_);
  view_.watch_frames(engine_);
  GameOptions game = game_options(options_);
  web_page_options(game);
  game.boot = game.boot && options_.level <= 0;
  start_game(engine_, game);
  settings_screen_.set_file_places(
      {{"Progress", engine_.prefs().path()},
       {"Settings", options_.settings_path},
       {"Log", options_.log_file.empty() ? std::string("not written") : options_.log_file},
       {"Screenshots", screenshot_dir()}});
  notices_.settings_faults(options_.settings_problems,
                           static_cast<double>(SDL_GetTicks64()) / 1000.0);
  if (options_.level > 0) {
    engine_.prefs().set_int(keys::kLevel, options_.level - 1);
    engine_.load_scene(scenes::kGamePlay);
  }
  const Quality quality = options_.desktop.quality;
  view_.set_quality(quality);
  set_scene_scale(quality_scale(quality));
  view_.timer().set_sync(options_.frame_log_sync);
  if (view_.timer().software() && !options_.frame_log_sync && !options_.frame_log.empty())
    Log::info("render: " + view_.timer().renderer() +
              " is a software renderer; its timer queries read near 0 (--frame-log-sync times "
              "the passes)");
  if (!options_.frame_log.empty() &&
      !log_.open(options_.frame_log, view_.timer().method(), &error)) {
    std::fprintf(stderr, "railyard: %s\n", error.c_str());
    return false;
  }
  view_.set_overlay([this, quality](UiBatch& batch, int w, int h) {
    if (touch_) draw_touch_picture(batch, touch_->picture());
    ads_.draw(engine_, batch, w, h);
    settings_screen_.draw(engine_, batch, w, h);
    inspector_.draw(engine_, batch, w, h);
    draw_save_notice(engine_.prefs(), batch, game_area(engine_, w, h), h);
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    for (std::string& told : engine_.device().take_player_messages())
      notices_.tell(std::move(told), now);
    notices_.watch(engine_.prefs(), now);
    notices_.draw(batch, below_save_notice(engine_.prefs(), game_area(engine_, w, h), h), h);
    if (rotate_prompt_) draw_rotate_prompt(batch, w, h, px_per_point_);
    if (overlay_) {
      const PixelRect area = game_area(engine_, w, h);
      const std::vector<UiNode> nodes = layout_ui(engine_, area);
      std::vector<PixelRect> avoid = hud_obstacles(nodes, area, 4);
      avoid.push_back(MatchOverlay::radar_rect(nodes, area));
      draw_frame_overlay(batch, w, h, stats_, view_.timer().last(), view_.timer().method_short(),
                         view_.scale(), quality, avoid);
    }
  });
  auto& kit = engine_.service<VehicleKit>();
  input_ = std::make_shared<DesktopInput>(kit);
  kit.set_input_source(input_);
  touch_ = std::make_unique<TouchControls>(ui_, *input_);
  attach_web_page(engine_, *touch_, ui_, ads_);
  last_ = first_ = Clock::now();
  return true;
}

bool GameLoop::frame() {
  if (!running_ || engine_.device().quit_requested()) return false;
  if (options_.max_frames > 0 && frames_++ >= options_.max_frames) return false;
  auto start = Clock::now();
  view_.timer().begin_frame();
  // 1. Input: the window's events into the UI and into the player's car's input source, which
  //    is the window's own whatever else (a phone's touch controls) was installed.
#ifdef __EMSCRIPTEN__
  window_.set_page_ratio(page_ratio_.ratio());
#endif
  window_.drawable_size(width_, height_);
#ifdef __EMSCRIPTEN__
  int window_w = 0, window_h = 0;
  window_.window_size(window_w, window_h);
  float share = scene_ratio_share(width_, window_w, kPageSceneRatio);
  if (share != scene_share_) {
    scene_share_ = share;
    set_scene_scale(scene_scale_);
  }
#endif
  view_.layout(engine_, width_, height_, ui_);
  touch_->refresh(engine_, view_.nodes(), width_, height_);
  SDL_Event e;
#ifndef __EMSCRIPTEN__
  if (minimized_) {
    // Nothing is seen: sleep until the window comes back (waking now and then, so a frame
    // limit still ends the run), neither drawing nor stepping the game; the time away is not
    // played.
    if (SDL_WaitEventTimeout(&e, kMinimizedWaitMs)) handle(e);
    last_ = Clock::now();
    return true;
  }
#endif
  while (SDL_PollEvent(&e)) handle(e);
  VehicleKit& kit = engine_.service<VehicleKit>();
  if (kit.input_source() != input_.get()) kit.set_input_source(input_);
  {
    int window_w = 0, window_h = 0;
    window_.window_size(window_w, window_h);
    px_per_point_ = window_w > 0 ? static_cast<float>(width_) / static_cast<float>(window_w) : 1;
    bool touch = engine_.device().platform() != PlatformKind::Desktop;
    rotate_prompt_ = rotate_prompt_wanted(touch, static_cast<bool>(kit.active_player_vehicle()),
                                          width_, height_);
    if (rotate_prompt_) rr::pause_for_background();
  }
  auto now = Clock::now();
  float dt = std::min(kMaxFrame, std::chrono::duration<float>(now - last_).count());
  last_ = now;
  // 2. The engine's step, unless a full-screen ad covers the window: the game then stands still,
  //    as on a phone; the SDK's events queued by the close are handled on the frames after.
  bool covered = !step_unless_covered(engine_, ads_, dt);
  // A benchmark's busy match: once the level's match has spawned its AI cars, more of them.
  if (options_.rivals > 0 && !rivals_added_ && match_running()) {
    Log::info("match: " + std::to_string(add_rivals(engine_, options_.rivals)) + " AI cars");
    rivals_added_ = true;
  }
  view_.timer().add_cpu(Pass::Step,
                        std::chrono::duration<double, std::milli>(Clock::now() - now).count());
  // 3. Audio: the frame's hums, crashes and booms to the mixer.
  sound_.update(engine_);
  sound_.announce_train(view_.match());
  // 4. The world, frozen under an ad.
  if (rotate_prompt_) {
    // Nothing of the world shows through the prompt to turn the phone: it is not drawn.
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    view_.draw_world(engine_, width_, height_, covered ? 0.0f : engine_.time().delta);
  }
  // 5. The HUD and the desktop's overlays over it.
  view_.painter().set_replaced(touch_->picture().replaces);
  view_.draw_hud(engine_, width_, height_, ui_);
  // 6. Present.
  //    Under vsync the swap also waits for the display, so the frame's work is timed to the end
  //    of drawing: by the passes where timer queries tell, else by waiting for the drawing here.
  //    A software rasteriser finishes the frame inside the swap anyway, so that wait is free.
  //    F12's screenshot is this finished frame, before the notice that says where it went.
  if (screenshot_wanted_) {
    screenshot_wanted_ = false;
    engine_.device().tell_player(save_window_screenshot(width_, height_, screenshot_dir()));
  }
  auto presenting = Clock::now();
  Clock::time_point drawn{};
  if (window_.vsync() && view_.timer().software() && !view_.timer().sync()) {
    glFinish();
    drawn = presenting = Clock::now();
  }
  window_.swap();
  view_.timer().add_cpu(
      Pass::Present, std::chrono::duration<double, std::milli>(Clock::now() - presenting).count());
  account(start, Clock::now(), drawn);
  publish_frame_figures({stats_.fps(), stats_.percentile(0.5), stats_.percentile(0.99),
                         view_.scale(), page_ratio_.ratio(), width_, height_});
  // Without vsync where it was wanted, frames come at the display's pace rather than as fast
  // as they can. A page's frames are the browser's animation frames already.
#ifdef __EMSCRIPTEN__
  int cap = 0;
#else
  int cap =
      paced_frame_rate(options_.frame_cap, options_.vsync, window_.vsync(), window_.refresh_rate());
#endif
  if (cap > 0) {
    auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(cap));
    auto spent = Clock::now() - start;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  return true;
}

double GameLoop::frame_budget_ms() const {
#ifdef __EMSCRIPTEN__
  bool wanted = false;  // a page's frames come at the browser's pace, not the window's
#else
  bool wanted = options_.vsync;
#endif
  return rr::app::frame_budget_ms(options_.frame_cap, wanted, window_.vsync(),
                                  window_.refresh_rate());
}

void GameLoop::account(Clock::time_point start, Clock::time_point presented,
                       Clock::time_point drawn) {
  using Ms = std::chrono::duration<double, std::milli>;
  const PassTimes& passes = view_.timer().last();
  double since_first = std::chrono::duration<double>(start - first_).count();
  // A frame is start to start; the first has no start before it.
  double frame_ms = 0;
  if (frame_start_ != Clock::time_point{}) {
    frame_ms = Ms(start - frame_start_).count();
    stats_.add(since_first, frame_ms);
    log_.write(since_first, frame_ms, view_.scale(), passes);
  }
  frame_start_ = start;
  if (options_.desktop.quality != Quality::Auto) return;
  // Under vsync the swap waits for the display, so the work is the drawing (waited for, or what
  // the passes took); without it the frame's own time is the work.
  double work = Ms(presented - start).count();
  if (drawn != Clock::time_point{}) {
    work = Ms(drawn - start).count();
  } else if (window_.vsync()) {
    double sum = work_ms(passes);
    if (sum > 0) work = sum;
  }
  resolution_.set_budget_ms(frame_budget_ms());
#ifndef __EMSCRIPTEN__
  resolution_.set_stretch_ms(view_.stretch_ms(width_, height_));
#else
  // (A page cannot time the stretch either: the controller takes it as free.)
  // A page's GL calls are drawn by the browser's GPU process after the frame's code returns, so
  // the frame's own time says nothing of the drawing; only a frame that came later than the
  // display's interval does (a quarter over it: the animation frames' own jitter is no miss).
  // Frames on time read as within the band, so the scene only ever shrinks: nothing shows room
  // to grow. With the scene at its smallest the canvas itself steps down, and the scene starts
  // over at full size on the cheaper canvas.
  // A new scene starts at full size, and its first second (loading, programs compiled on first
  // use) is not counted: slow frames then say nothing of the scene's own cost.
  if (engine_.active_scene_name() != counted_scene_) {
    counted_scene_ = engine_.active_scene_name();
    settling_ = kSettlingFrames;
    resolution_.reset();
    set_scene_scale(resolution_.scale());
  }
  if (settling_ > 0) {
    --settling_;
    return;
  }
  bool missed = frame_ms > frame_budget_ms() * 1.25;
  work = missed ? frame_ms : frame_budget_ms() * 0.8;
  if (page_ratio_.update(missed, resolution_.scale() <= ResolutionController::kMinScale)) {
    resolution_.reset();
    set_scene_scale(resolution_.scale());
    return;
  }
#endif
  set_scene_scale(resolution_.update(work));
}

void GameLoop::set_scene_scale(float scale) {
  scene_scale_ = scale;
  view_.set_scale(scale * scene_share_);
}

void GameLoop::finish() {
  engine_.audio().set_backend(nullptr);
  keep_settings(options_, window_);
}

}  // namespace

bool step_unless_covered(Engine& engine, AdPresenter& ads, float real_dt) {
  // The window's device: the game stands still while a full-screen ad is in front, and the card
  // keeps the ad's time (it closes on the player's word).
  Device& device = engine.device();
  if (!device.stands_still_under_cover()) {
    device.set_stands_still_under_cover(true);
    device.set_cover_time_keeper([](double) {});
  }
  // The card counts first; the device then decides whether the game runs.
  ads.update(engine, real_dt);
  return engine.step(real_dt);
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one frame per animation frame, and the page outlives main().
int run_game_window(const AppOptions& options) {
  static AppOptions kept = options;
  auto* loop = new GameLoop(kept);  // lives as long as the page
  if (!loop->start()) return 1;
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* l = static_cast<GameLoop*>(arg);
        if (!l->frame()) {
          l->finish();
          emscripten_cancel_main_loop();
        }
      },
      loop, 0, true);
  return 0;
}
#else
int run_game_window(const AppOptions& options) {
  GameLoop loop(options);
  if (!loop.start()) return 1;
  while (loop.frame()) {
  }
  loop.finish();
  return 0;
}
#endif

}  // namespace rr::app
