// A multicast event of an ad object. Threading contract: handlers may be attached from any thread
// at any time; raise() may run on any thread (the SDK raises on its own threads) and calls every
// handler attached before it started, in the order attached, on the raising thread. Handlers must
// therefore be thread-safe; the ad layer's handlers only queue work onto the main thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rr {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void operator+=(Handler handler) {
    std::lock_guard lock(mutex_);
    auto next =
        std::make_shared<std::vector<Handler>>(handlers_ ? *handlers_ : std::vector<Handler>{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }

  size_t handler_count() const {
    std::lock_guard lock(mutex_);
    return handlers_ ? handlers_->size() : 0;
  }

  // Called by the SDK implementation.
  void raise(Args... args) const {
    std::shared_ptr<const std::vector<Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    if (!snapshot) return;
    for (const Handler& h : *snapshot) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace rr
