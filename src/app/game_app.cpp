#include "app/game_app.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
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
#include "app/platform/sdl_window.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr::app {

namespace {

constexpr float kMaxFrame = 0.1f;  // a stall (a dragged window) never becomes one huge step

class GameLoop {
 public:
  GameLoop(const AppOptions& o) : options_(o) {}
  int run();

 private:
  void handle(const SDL_Event& e);
  void key(const SDL_KeyboardEvent& k, bool down);
  void pad_button(const SDL_ControllerButtonEvent& b, bool down);
  void pad_axis(const SDL_ControllerAxisEvent& a);
  bool ui_navigation_free() const;
  void open_pads();

  void pressed(bool took) {
    if (took) sound_.click();
  }

  const AppOptions& options_;
  SdlWindow window_;
  GameView view_;
  UiInput ui_;
  AdPresenter ads_;
  AdInspector inspector_;
  AdControls ad_controls_{ads_, inspector_};
  // The mixer outlives the engine: removing the last emitters still talks to it.
  AudioMixer mixer_;
  SdlAudioDevice audio_{mixer_};
  SoundDirector sound_{mixer_};
  Engine engine_;
  std::shared_ptr<DesktopInput> input_;
  std::vector<SDL_GameController*> pads_;
  bool running_ = true;
  int width_ = 0, height_ = 0;
};

bool GameLoop::ui_navigation_free() const {
  // Arrows drive while a match runs; elsewhere (menus, a paused or finished match) they move
  // between buttons.
  auto& kit = const_cast<Engine&>(engine_).service<VehicleKit>();
  return !kit.active_player_vehicle() || engine_.time_scale() <= 0;
}

void GameLoop::open_pads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back(c);
}

void GameLoop::key(const SDL_KeyboardEvent& k, bool down) {
  SDL_Keycode code = k.keysym.sym;
  bool nav = ui_navigation_free();
  switch (code) {
    case SDLK_UP:
    case SDLK_w:
      input_->key_up = down;
      if (down && nav && code == SDLK_UP) ui_.navigate(NavDirection::Up);
      break;
    case SDLK_DOWN:
    case SDLK_s:
      input_->key_down = down;
      if (down && nav && code == SDLK_DOWN) ui_.navigate(NavDirection::Down);
      break;
    case SDLK_LEFT:
    case SDLK_a:
      input_->key_left = down;
      if (down && nav && code == SDLK_LEFT) ui_.navigate(NavDirection::Left);
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      input_->key_right = down;
      if (down && nav && code == SDLK_RIGHT) ui_.navigate(NavDirection::Right);
      break;
    case SDLK_SPACE:
      input_->key_fire = down;
      break;
    case SDLK_q:
      input_->key_switch = down;
      break;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      input_->key_brake = down;
      break;
    default:
      break;
  }
  if (!down || k.repeat) return;
  if (code == SDLK_F11) window_.toggle_fullscreen();
  if (code == SDLK_TAB)
    ui_.navigate((k.keysym.mod & KMOD_SHIFT) ? NavDirection::Previous : NavDirection::Next);
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
    if (k.keysym.mod & KMOD_ALT)
      window_.toggle_fullscreen();
    else
      ui_.activate();
  }
  if (code == SDLK_ESCAPE) back_action(engine_, ui_);
}

void GameLoop::pad_button(const SDL_ControllerButtonEvent& b, bool down) {
  switch (b.button) {
    case SDL_CONTROLLER_BUTTON_X:
      input_->pad_fire = down;
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      input_->pad_switch = down;
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      input_->pad_brake = down;
      break;
    default:
      break;
  }
  if (!down) return;
  switch (b.button) {
    case SDL_CONTROLLER_BUTTON_A:
      ui_.activate();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      back_action(engine_, ui_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      ui_.navigate(NavDirection::Up);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      ui_.navigate(NavDirection::Down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      ui_.navigate(NavDirection::Left);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      ui_.navigate(NavDirection::Right);
      break;
    default:
      break;
  }
}

void GameLoop::pad_axis(const SDL_ControllerAxisEvent& a) {
  float v = static_cast<float>(a.value) / 32767.0f;
  switch (a.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      input_->pad_steer = std::clamp(v, -1.0f, 1.0f);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      input_->pad_throttle = std::clamp(v, 0.0f, 1.0f);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      input_->pad_reverse = std::clamp(v, 0.0f, 1.0f);
      break;
    default:
      break;
  }
}

void GameLoop::handle(const SDL_Event& e) {
  // What the ads put over the game sees every press first.
  if (ad_controls_.handle(e, width_, height_)) return;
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
      ui_.mouse_move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        ui_.mouse_down(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        ui_.mouse_up(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(c);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      pad_button(e.cbutton, true);
      break;
    case SDL_CONTROLLERBUTTONUP:
      pad_button(e.cbutton, false);
      break;
    case SDL_CONTROLLERAXISMOTION:
      pad_axis(e.caxis);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->release_all();
      break;
    default:
      break;
  }
}

int GameLoop::run() {
  std::string error;
  WindowSettings ws;
  ws.width = options_.width;
  ws.height = options_.height;
  ws.fullscreen = options_.fullscreen;
  ws.vsync = options_.vsync;
  ws.hidden = options_.hidden;
  if (!window_.open(ws, &error)) {
    std::fprintf(stderr, "railyard: %s\n(no display? `railyard demo` plays headless)\n",
                 error.c_str());
    return 1;
  }
  if (!view_.init()) {
    std::fprintf(stderr, "railyard: the renderer could not start (see the log above)\n");
    return 1;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) open_pads();
  if (!audio_.open(&error)) Log::info("audio: " + error + "; the game runs silent");
  engine_.audio().set_backend(&mixer_);
  view_.watch_frames(engine_);
  start_game(engine_, game_options(options_));
  view_.set_overlay([this](UiBatch& batch, int w, int h) {
    ads_.draw(engine_, batch, w, h);
    inspector_.draw(engine_, batch, w, h);
  });
  auto& kit = engine_.service<VehicleKit>();
  input_ = std::make_shared<DesktopInput>(kit);
  kit.set_input_source(input_);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  while (running_ && !engine_.device().quit_requested()) {
    if (options_.max_frames > 0 && frames++ >= options_.max_frames) break;
    window_.drawable_size(width_, height_);
    view_.layout(engine_, width_, height_, ui_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Another source (a test double, the scenario driver) may have been installed; the window's
    // own is the one the player drives with.
    if (kit.input_source() != input_.get()) kit.set_input_source(input_);
    auto now = Clock::now();
    float dt = std::min(kMaxFrame, std::chrono::duration<float>(now - last).count());
    last = now;
    // Under a full-screen ad the game stands still, as on a phone; the SDK's events queued by
    // the close are handled on the frames after.
    bool covered = !run_frame(engine_, ads_, dt);
    view_.draw(engine_, width_, height_, covered ? 0.0f : engine_.time().delta, ui_);
    sound_.update(engine_, view_.scene().stats().new_explosions);
    window_.swap();
    if (options_.frame_cap > 0) {
      auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(options_.frame_cap));
      auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
  engine_.audio().set_backend(nullptr);
  return 0;
}

}  // namespace

int run_game_window(const AppOptions& options) {
  GameLoop loop(options);
  return loop.run();
}

}  // namespace rr::app
