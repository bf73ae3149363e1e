// The SDK's own thread: runs posted tasks in order. Threading contract: post() and wait_idle()
// from any thread other than the worker itself; the destructor discards what has not run and joins.
// In a browser build without threads, wait_idle() runs the posted tasks itself, in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rr {

class SdkWorker {
 public:
  SdkWorker();
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  void post(std::function<void()> task);
  // Returns once every task posted before the call has run.
  void wait_idle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rr
