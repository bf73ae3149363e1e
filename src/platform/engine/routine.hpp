// Routines: C++20 coroutines that wait between steps. A routine body `co_await`s one of the waits
// below; the engine resumes it once per frame when its wait is over. The engine owns every started
// routine and destroys it, without resuming, when its component is removed, when its object is
// deactivated, or when it is stopped by name.
//
//   Routine Countdown::show_time() {
//     while (!stop) { text->text = format(); co_await WaitSeconds{0.2f}; }
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace rr {

struct WaitSeconds {  // scaled game seconds: stands still while the time scale is 0
  float seconds = 0;
};
struct WaitUnscaledSeconds {  // real seconds, whatever the time scale
  float seconds = 0;
};
struct WaitFrame {};  // resume on the next frame

enum class WaitKind { None, Scaled, Unscaled, Frame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::Scaled;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitUnscaledSeconds w) {
      wait = WaitKind::Unscaled;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitFrame) {
      wait = WaitKind::Frame;
      seconds = 0;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to its new owner (the engine).
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_{};
};

}  // namespace rr
