// SDK events raised on several threads at once reach the manager's steps on the main thread
// only, during a frame, in the order each thread raised them.
#include <gmock/gmock.h>

#include <thread>

#include "ads/ads_fixture.hpp"

namespace rr::testing_ads {
namespace {

struct Written {
  std::string line;
  std::thread::id thread;
};

class SdkThreads : public AdsFixture {
 protected:
  SdkThreads() {
    sink_ = Log::add_sink([this](const std::string& l) {
      written_.push_back({l, std::this_thread::get_id()});
    });
  }
  ~SdkThreads() override { Log::remove_sink(sink_); }
  // The log's lock guards the sink; read once the raising threads are joined.
  std::vector<Written> written_;
  int sink_ = 0;
};

TEST_F(SdkThreads, EventsFromSeveralThreadsAreHandledInOrderOnTheMainThread) {
  make_manager();
  m().LoadSmallAdaptiveBanner();
  m().LoadSmallSmartBanner();
  frames(1);
  struct Kind {
    std::shared_ptr<SdkBanner> view;
    std::string displayed, closed;
  };
  std::vector<Kind> kinds = {
      {m().SmallBanner_High_ECPM, "XJ >> Admob:smallBanner:Displayed_H_Ecpm",
       "XJ >> Admob:smallBanner:Closed_H_Ecpm"},
      {m().SmallAdaptiveBannerhighEcpm, "XJ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm",
       "XJ >> Admob:smallAdaptiveBanner:Closed"},
      {m().SmallSmartBannerHighEcpm, "XJ >> Admob:smallSmartBanner:Displayed",
       "XJ >> Admob:smallSmartBanner:Closed"},
      {m().MediumBannerHighEcpm, "XJ >> Admob:mediumBanner:Displayed_H_Ecpm",
       "XJ >> Admob:mediumBanner:Closed"},
  };
  for (auto& k : kinds) ASSERT_TRUE(k.view);
  written_.clear();
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  for (auto& k : kinds) {
    threads.emplace_back([&k] {
      for (int i = 0; i < kRounds; ++i) {
        k.view->Opening.raise();
        k.view->Closed.raise();
      }
    });
  }
  for (auto& t : threads) t.join();
  // Nothing is handled until a frame runs; only the smart banner's own SDK-thread line is there.
  for (const Written& w : written_) EXPECT_EQ(w.line, "HandleAdClosed event received");
  EXPECT_EQ(written_.size(), static_cast<size_t>(kRounds));
  written_.clear();
  frames(1);
  const auto main = std::this_thread::get_id();
  for (auto& k : kinds) {
    std::vector<std::string> seen;
    for (const Written& w : written_) {
      if (w.line == k.displayed || w.line == k.closed) {
        EXPECT_EQ(w.thread, main);
        seen.push_back(w.line);
      }
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(2 * kRounds)) << k.displayed;
    for (int i = 0; i < kRounds; ++i) {
      ASSERT_EQ(seen[2 * i], k.displayed);
      ASSERT_EQ(seen[2 * i + 1], k.closed);
    }
  }
  const size_t handled = written_.size();
  frames(1);
  EXPECT_EQ(written_.size(), handled);
}

TEST_F(SdkThreads, AnEventForARemovedManagerIsDropped) {
  make_manager();
  auto view = m().SmallBanner_High_ECPM;
  engine.destroy_immediate(m().object_ref());
  std::thread([&] { view->Opening.raise(); }).join();
  written_.clear();
  frames(1);
  EXPECT_TRUE(written_.empty());
}

}  // namespace
}  // namespace rr::testing_ads
