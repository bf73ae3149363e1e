// The gamepads plugged in, opened as SDL game controllers: those there at start and those plugged
// in later; one pulled out is closed and forgotten. The left stick also steps through menus.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ui/ui_input.hpp"

struct _SDL_GameController;

namespace rr::app {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens every game controller the system knows of (SDL's controller subsystem must be up).
  void open_all();
  // SDL_CONTROLLERDEVICEADDED's device index; a pad already open is not opened twice.
  void added(int device_index);
  // SDL_CONTROLLERDEVICEREMOVED's instance id; true when it was one of ours.
  bool removed(int32_t instance_id);
  size_t count() const { return pads_.size(); }

 private:
  std::vector<_SDL_GameController*> pads_;
};

// The left stick as menu steps: one when it is pushed past the dead zone, then repeats while it
// is held, the first after a pause, like a held key.
class StickNavigator {
 public:
  static constexpr float kPush = 0.6f;     // how far it must go to count
  static constexpr float kRelease = 0.3f;  // and come back to be let go
  static constexpr double kFirstRepeat = 0.45, kRepeat = 0.15;

  // The stick's position (each axis -1..1, y down) at `now` seconds; the step to take, if any.
  std::optional<NavDirection> update(float x, float y, double now);

 private:
  std::optional<NavDirection> held_;
  double next_ = 0;
};

}  // namespace rr::app
