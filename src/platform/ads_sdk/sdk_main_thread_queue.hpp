// Actions handed from any thread to the engine's main thread. Threading contract: post() may be
// called from any thread; drain() only from the main thread, once per frame. drain() takes the
// queued batch out under the lock and runs it without the lock, in the order posted, so an action
// posted while a batch runs (also by an action of that batch) waits for the next drain.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace rr {

class SdkMainThreadQueue {
 public:
  using Action = std::function<void()>;

  void post(Action action);
  // Runs the actions queued before the call; returns how many ran.
  size_t drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Action> queued_;
  std::vector<Action> running_;  // kept to reuse its storage between drains
};

}  // namespace rr
