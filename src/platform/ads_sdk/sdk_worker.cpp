#include "platform/ads_sdk/sdk_worker.hpp"

namespace rr {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A page without shared memory has no second thread: the tasks run on the thread that waits for
// them, in the order posted. A frame waits for the worker before it drains the main-thread queue,
// so it sees the same events in the same order as with a thread of their own.
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif
}  // namespace

SdkWorker::SdkWorker() {
  if (kOwnThread) thread_ = std::thread([this] { run(); });
}

SdkWorker::~SdkWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SdkWorker::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SdkWorker::wait_idle() {
  if (!kOwnThread) {
    // Tasks that post tasks are drained too, as a worker would before reporting idle.
    std::unique_lock lock(mutex_);
    while (!tasks_.empty() && !stopping_) {
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
    }
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (tasks_.empty() && !busy_) || stopping_; });
}

void SdkWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) break;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    lock.unlock();
    task();
    task = nullptr;  // release what the task held before reporting idle
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace rr
