/*
 * Checks a queue that accepts actions from any thread and runs them on the thread that drains it.
 * Post stores an action, and drain runs what is waiting in the order posted and returns how many
 * it ran.
 */
#include "platform/ads_sdk/sdk_main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace rr {
namespace {

TEST(SdkMainThreadQueue, RunsActionsInTheOrderPosted) {
  SdkMainThreadQueue q;
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) q.post([&ran, i] { ran.push_back(i); });
  EXPECT_EQ(q.pending(), 5u);
  EXPECT_EQ(q.drain(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(q.drain(), 0u);
}

// A drain takes only what was waiting when it began. Otherwise an action that posts itself again
// could keep one drain, and with it a frame, from ever ending.
TEST(SdkMainThreadQueue, AnActionPostedDuringADrainWaitsForTheNextOne) {
  SdkMainThreadQueue q;
  std::vector<std::string> ran;
  q.post([&] {
    ran.push_back("outer");
    q.post([&] { ran.push_back("inner"); });
  });
  q.post([&] { ran.push_back("second"); });
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second"}));
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_EQ(ran.back(), "inner");
}

TEST(SdkMainThreadQueue, ActionsFromSeveralThreadsRunOnTheDrainingThreadInOrderPerThread) {
  SdkMainThreadQueue q;
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> where;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        q.post([&, t, i] {
          // These vectors need no lock, because the actions all run on the draining thread and not
          // on the threads that post them.
          seen[t].push_back(i);
          where.push_back(std::this_thread::get_id());
        });
    });
  }
  size_t drained = 0;
  // Drain while the threads post, the way frames do.
  while (drained < static_cast<size_t>(kThreads * kEach)) drained += q.drain();
  // By now all 8000 actions have run, so the threads have nothing left to post.
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    // Order is promised only within one posting thread; actions of different threads may mix
    // freely.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  for (auto id : where) ASSERT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace rr
