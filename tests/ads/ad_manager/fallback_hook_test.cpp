#include "ads/ad_manager/fallback_hook.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"

namespace rr {
namespace {

class Target : public ComponentOf<Target> {
 public:
  static constexpr const char* kTypeName = "HookTarget";
  void a() { calls.push_back('a'); }
  void b() { calls.push_back('b'); }
  std::string calls;
};

class Hook : public ::testing::Test {
 protected:
  Hook() {
    ObjectRef o = engine.create_object("t");
    target = o->add_component<Target>().ref<Target>();
    engine.flush_creation();
  }
  FallbackHook<Target>::Entry entry_a() { return {target, &Target::a}; }
  FallbackHook<Target>::Entry entry_b() { return {target, &Target::b}; }
  Engine engine;
  Ref<Target> target;
  FallbackHook<Target> hook;
};

TEST_F(Hook, InvokesEveryEntryInTheOrderAdded) {
  hook.invoke();
  EXPECT_EQ(target->calls, "");
  hook.add(entry_a());
  hook.add(entry_b());
  hook.add(entry_a());
  hook.invoke();
  EXPECT_EQ(target->calls, "aba");
}

TEST_F(Hook, RemoveTakesTheMostRecentEqualEntryOrNothing) {
  hook.add(entry_a());
  hook.add(entry_b());
  hook.add(entry_a());
  hook.remove(entry_a());
  hook.invoke();
  EXPECT_EQ(target->calls, "ab");
  hook.remove(entry_a());
  hook.remove(entry_a());
  EXPECT_EQ(hook.size(), 1u);
  EXPECT_EQ(hook.count(entry_b()), 1u);
}

// The entries of a removed target are passed over and kept; the others around them still run, and
// a target made after the removal (which may take the freed slot) is not called in its place.
TEST_F(Hook, AnEntryWhoseTargetIsGoneIsSkipped) {
  auto make_target = [&](const char* name) {
    Ref<Target> t = engine.create_object(name)->add_component<Target>().ref<Target>();
    engine.flush_creation();
    return t;
  };
  Ref<Target> live = make_target("live");
  hook.add(entry_a());
  hook.add({live, &Target::b});
  hook.add(entry_a());
  engine.destroy_immediate(target->object_ref());
  Ref<Target> fresh = make_target("fresh");
  hook.invoke();
  EXPECT_EQ(live->calls, "b");
  EXPECT_EQ(fresh->calls, "");
  EXPECT_EQ(hook.size(), 3u);
}

TEST_F(Hook, ConcurrentAddsAndRemovesLoseNoChange) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        hook.add(t % 2 ? entry_a() : entry_b());
        if (i % 2) hook.remove(t % 2 ? entry_a() : entry_b());
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(hook.count(entry_a()), static_cast<size_t>(kThreads / 2 * kEach / 2));
  EXPECT_EQ(hook.count(entry_b()), static_cast<size_t>(kThreads / 2 * kEach / 2));
}

// Eight threads change and read the hook without pause. Every list that was swapped out must be
// freed once its last reader is done, so the number of lists alive at once stays near the number
// of threads, however long the run.
TEST_F(Hook, ListsStayBoundedWhileReadersOverlapChanges) {
  constexpr int kThreads = 8;
  constexpr int kEach = 10000;
  std::atomic<size_t> most_seen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        if (t % 2) {
          hook.add(entry_a());
          hook.remove(entry_a());
        } else {
          const size_t n = hook.size() + hook.count(entry_b());
          size_t m = most_seen.load();
          while (n > m && !most_seen.compare_exchange_weak(m, n)) {
          }
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  const size_t changes = kThreads / 2 * kEach * 2;
  std::printf(
      "fallback hook: %zu changes, %zu reads from %d threads: peak %zu lists alive, %zu at "
      "the end\n",
      changes, static_cast<size_t>(kThreads / 2 * kEach), kThreads, hook.peak_lists_alive(),
      hook.lists_alive());
  EXPECT_EQ(hook.size(), 0u);
  EXPECT_EQ(hook.lists_alive(), 1u);
  // The current list, one being built per writer and one snapshot per reader.
  EXPECT_LE(hook.peak_lists_alive(), static_cast<size_t>(2 * kThreads + 1));
  // Each writer holds at most one entry at a time.
  EXPECT_LE(most_seen.load(), static_cast<size_t>(kThreads / 2));
}

}  // namespace
}  // namespace rr
