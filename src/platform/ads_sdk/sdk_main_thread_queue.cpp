/*
 * Two vectors trade places on each drain: one collects posts under the lock, the other runs
 * without it.
 */
#include "platform/ads_sdk/sdk_main_thread_queue.hpp"

namespace rr {

void SdkMainThreadQueue::post(Action action) {
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(action));
}

size_t SdkMainThreadQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    running_.swap(queued_);
  }
  const size_t n = running_.size();
  for (Action& a : running_) {
    // An empty action would throw if called; it is skipped but still counted.
    if (a) a();
  }
  running_.clear();
  return n;
}

size_t SdkMainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

}  // namespace rr
