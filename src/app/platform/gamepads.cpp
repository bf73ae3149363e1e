/*
 * Keeps the list of open SDL controllers in step with plug events, and turns stick positions into
 * menu steps. Pads arrive by device index but leave by instance id, so both paths compare the
 * instance ids read from the open handles. The stick stepping makes no SDL calls and depends only
 * on the positions and times passed in.
 */
#include "app/platform/gamepads.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"

namespace rr::app {

Gamepads::~Gamepads() {
  for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
}

void Gamepads::open_all() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) added(i);
}

void Gamepads::added(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // SDL may also announce a pad that open_all has opened, so a known instance id is skipped.
  for (SDL_GameController* c : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) {
    pads_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("gamepad: ") + (name ? name : "a controller") + " plugged in");
  }
}

bool Gamepads::removed(int32_t instance_id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance_id;
  });
  if (it == pads_.end()) return false;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  Log::info("gamepad: unplugged");
  return true;
}

std::optional<NavDirection> StickNavigator::update(float x, float y, double now) {
  float ax = std::fabs(x), ay = std::fabs(y);
  if (held_) {
    bool let_go = std::max(ax, ay) < kRelease;
    if (let_go) {
      held_.reset();
      return std::nullopt;
    }
  }
  std::optional<NavDirection> dir;
  // On a tie the vertical axis wins. Between kRelease and kPush the held direction is kept but
  // gives no step, so jitter around 0.6 does not step again.
  if (std::max(ax, ay) >= kPush)
    dir = ax > ay ? (x > 0 ? NavDirection::Right : NavDirection::Left)
                  : (y > 0 ? NavDirection::Down : NavDirection::Up);
  if (!dir) return std::nullopt;
  // A changed direction steps at once, even if the stick never came back to the centre.
  if (dir != held_) {
    held_ = dir;
    next_ = now + kFirstRepeat;
    return dir;
  }
  if (now >= next_) {
    next_ = now + kRepeat;
    return dir;
  }
  return std::nullopt;
}

}  // namespace rr::app
