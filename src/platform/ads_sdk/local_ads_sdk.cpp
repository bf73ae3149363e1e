/*
 * Simulates an ad SDK on a clock of its own. Requests and shows put tasks on a time-ordered heap
 * in Core, and advance hands out those that are due, either inline on the main thread or to the
 * worker. Ad objects hold Core weakly while queued tasks hold the ads strongly, so an ad its owner
 * has let go still delivers what is pending. Events for the game go through raise_later and are
 * not raised inside the call that caused them.
 */
#include "platform/ads_sdk/local_ads_sdk.hpp"

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "platform/ads_sdk/sdk_worker.hpp"

namespace rr {

namespace {
constexpr int32_t kNoFillCode = 3;
constexpr int32_t kInvalidRequestCode = 1;
constexpr int32_t kShowFailedCode = 4;
constexpr const char* kInvalidAdUnit = "Invalid ad unit id.";
constexpr const char* kAlreadyShowing = "Another ad is already on screen.";
constexpr const char* kAlreadyPresented = "The ad has already been presented.";
}  // namespace

class LocalBanner;

// Whether a local ad object still holds what it received. Set on the worker, read on the main
// thread.
struct LocalLoadState {
  std::atomic<bool> loaded{false};
  std::atomic<bool> destroyed{false};
};

// State shared by the SDK and its ad objects. The SDK owns it; an ad that outlives the SDK fails
// to lock its weak pointer, and its Load and Show then do nothing.
struct LocalAdsSdk::Core {
  using Task = std::function<void()>;
  struct Due {
    double at;
    // Breaks ties between equal times, so tasks due together run in the order they were pushed.
    uint64_t seq;
    bool on_worker;  // raised on the worker thread; otherwise the SDK's own step on the main thread
    Task fn;
  };
  struct Active {
    Presentation info;
    double started = 0;
    // Tells one show from the next, so an old timer cannot close a newer ad.
    uint64_t serial = 0;
    std::function<void(Core&)> earn;  // empty for ads without a reward
    std::function<void(Core&)> close;
  };

  explicit Core(std::shared_ptr<LocalAdPolicy> p) : policy(std::move(p)) {}

  // The standard heap keeps the largest element in front, so "later" as the ordering puts the
  // earliest task there. Of two tasks at 2.0 with seq 5 and 6, seq 5 comes out first.
  static bool later(const Due& a, const Due& b) {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
  }
  void push(double delay, bool on_worker, Task fn) {
    heap.push_back(Due{now + std::max(0.0, delay), next_seq++, on_worker, std::move(fn)});
    std::push_heap(heap.begin(), heap.end(), later);
  }
  void raise_later(double delay, Task fn) { push(delay, true, std::move(fn)); }
  void at_main(double delay, Task fn) { push(delay, false, std::move(fn)); }

  // Runs what falls due within dt. Time jumps to the end of the step first, so a task that pushes
  // another with delay 0 gets it handled in this same pass: a show that times out here also has
  // its Closed raised here.
  void advance(double dt) {
    now += std::max(0.0, dt);
    while (!heap.empty() && heap.front().at <= now) {
      std::pop_heap(heap.begin(), heap.end(), later);
      // Taken off the heap before it runs, because the task may push and so move the heap's
      // storage.
      Due d = std::move(heap.back());
      heap.pop_back();
      if (d.on_worker) {
        worker.post(std::move(d.fn));
      } else {
        d.fn();
      }
    }
    // Waiting here lets the caller go on knowing that the events handed over above have been
    // raised.
    worker.wait_idle();
  }

  LocalAnswer answer(LocalAdFormat format, const std::string& unit) {
    // Recorded before the check, so a request with an empty unit is listed too, though the policy
    // is never asked about it.
    requests.push_back({format, unit});
    if (unit.empty()) return {false, kInvalidAdUnit};
    return policy->answer(format, unit);
  }
  double latency(LocalAdFormat format, const std::string& unit) {
    return policy->latency(format, unit);
  }

  // Why the next show cannot present, if it cannot.
  std::optional<std::string> show_refusal() {
    // Checked first, so a failure set by fail_next_show is not used up by a show that is refused
    // anyway.
    if (active) return std::string(kAlreadyShowing);
    if (fail_show) {
      std::optional<std::string> text = std::move(fail_show);
      // Moving from an optional leaves it engaged; without the reset the following shows would
      // fail as well.
      fail_show.reset();
      return text;
    }
    return std::nullopt;
  }

  void present(LocalAdFormat format, const std::string& unit, std::function<void(Core&)> earn,
               std::function<void(Core&)> close) {
    Active a;
    a.info.format = format;
    a.info.ad_unit_id = unit;
    a.info.duration = policy->show_seconds(format, unit);
    // Must be read before earn is moved away below.
    a.info.rewarded = static_cast<bool>(earn);
    a.started = now;
    a.serial = next_serial++;
    a.earn = std::move(earn);
    a.close = std::move(close);
    const uint64_t serial = a.serial;
    if (a.info.duration) {
      // The timer cannot be cancelled, so it checks the serial. If show 1 is closed by hand and
      // show 2 is up when timer 1 falls due, the serials differ and nothing happens.
      at_main(*a.info.duration, [this, serial] {
        if (!active || active->serial != serial) return;
        // Staying up for the full duration earns the reward, and it is queued ahead of the close.
        if (active->earn && !active->info.reward_earned) earn_now();
        close_now();
      });
    }
    active = std::move(a);
  }
  bool earn_now() {
    if (!active || !active->earn || active->info.reward_earned) return false;
    // Set before the callback, so one show earns at most once.
    active->info.reward_earned = true;
    active->earn(*this);
    return true;
  }
  bool close_now() {
    if (!active) return false;
    // Moved out first, so the callback outlives the reset and runs with no ad marked as on screen.
    Active a = std::move(*active);
    active.reset();
    a.close(*this);
    return true;
  }

  std::shared_ptr<LocalAdPolicy> policy;
  SdkAdapterStatusMap adapters;
  double now = 0;
  uint64_t next_seq = 1;
  uint64_t next_serial = 1;
  std::vector<Due> heap;
  std::vector<LocalAdRequest> requests;
  std::optional<std::string> fail_show;
  std::optional<Active> active;
  // Weak, so listing a banner does not keep it alive.
  std::vector<std::weak_ptr<LocalBanner>> banners;
  // Last, so it is joined before anything its tasks might reach is destroyed.
  SdkWorker worker;
};

namespace {

using Core = LocalAdsSdk::Core;

SdkLoadFailure no_fill(const LocalAnswer& a) {
  // The code follows from the text: the invalid-unit message gives 1, any other text 3.
  return SdkLoadFailure{a.failure_text == kInvalidAdUnit ? kInvalidRequestCode : kNoFillCode,
                        a.failure_text};
}

// Asks the network for `ad` and raises the answer on the worker when it falls due. `Ad` has a
// LocalLoadState `state` and the Loaded and FailedToLoad events.
template <class Ad>
void request_ad(Core& core, LocalAdFormat format, const std::shared_ptr<Ad>& ad) {
  if (ad->state.destroyed) return;
  // The answer is fixed at the time of the request; the latency delays only its delivery.
  LocalAnswer a = core.answer(format, ad->ad_unit_id());
  core.raise_later(core.latency(format, ad->ad_unit_id()), [ad, a] {
    // Checked again, since the ad may have been destroyed while the answer was on its way.
    if (ad->state.destroyed) return;
    if (a.fill) {
      // Set before the event, so a Loaded handler that asks IsLoaded gets true.
      ad->state.loaded = true;
      ad->Loaded.raise();
    } else {
      ad->FailedToLoad.raise(no_fill(a));
    }
  });
}

// The interstitial and the rewarded ad object: they differ only in their format and in the
// reward a rewarded show earns.
template <class Ad>
class LocalFullScreenAd final : public Ad,
                                public std::enable_shared_from_this<LocalFullScreenAd<Ad>> {
 public:
  static constexpr bool kRewarded = std::is_same_v<Ad, SdkRewarded>;
  static constexpr LocalAdFormat kFormat =
      kRewarded ? LocalAdFormat::Rewarded : LocalAdFormat::Interstitial;

  LocalFullScreenAd(std::weak_ptr<Core> core, std::string unit)
      : Ad(std::move(unit)), core_(std::move(core)) {}

  void Load(const SdkRequest&) override {
    if (auto core = core_.lock()) request_ad(*core, kFormat, this->shared_from_this());
  }
  bool IsLoaded() const override { return state.loaded && !state.destroyed; }
  void Show() override {
    auto core = core_.lock();
    // Showing an ad that is not loaded is ignored without an event.
    if (!core || !IsLoaded()) return;
    // A load pays for one attempt. Even a refused show uses it up, and the ad must be loaded
    // again.
    state.loaded = false;
    auto self = this->shared_from_this();
    if (auto refusal = core->show_refusal()) {
      SdkLoadFailure f{kShowFailedCode, *refusal};
      core->raise_later(0, [self, f] { self->FailedToShow.raise(f); });
      return;
    }
    std::function<void(Core&)> earn;
    if constexpr (kRewarded) {
      earn = [self](Core& c) {
        c.raise_later(0, [self] { self->UserEarnedReward.raise(SdkReward{"reward", 1}); });
      };
    }
    core->present(kFormat, this->ad_unit_id(), std::move(earn),
                  [self](Core& c) { c.raise_later(0, [self] { self->Closed.raise(); }); });
    // Opening still precedes Closed when the duration is 0: the timer is queued first, but it
    // queues Closed only when it runs, which gives Closed a higher seq than Opening.
    core->raise_later(0, [self] { self->Opening.raise(); });
  }
  // Stops pending load answers and later shows. An ad already on screen stays up, and its
  // remaining events are still raised.
  void Destroy() override {
    state.destroyed = true;
    state.loaded = false;
  }

  LocalLoadState state;

 private:
  std::weak_ptr<Core> core_;
};

class LocalRewardedInterstitial final
    : public SdkRewardedInterstitial,
      public std::enable_shared_from_this<LocalRewardedInterstitial> {
 public:
  LocalRewardedInterstitial(std::weak_ptr<Core> core, std::string unit)
      : SdkRewardedInterstitial(std::move(unit)), core_(std::move(core)) {}

  void Show(EarnedReward on_user_earned_reward) override {
    auto core = core_.lock();
    if (!core) return;
    auto self = shared_from_this();
    std::optional<std::string> refusal =
        presented_ ? std::optional<std::string>(kAlreadyPresented) : core->show_refusal();
    if (refusal) {
      SdkLoadFailure f{kShowFailedCode, *refusal};
      core->raise_later(0, [self, f] { self->FailedToPresent.raise(f); });
      return;
    }
    // Set only once the show goes ahead, so an ad refused because another was up can be tried
    // again, unlike LocalFullScreenAd.
    presented_ = true;
    core->present(
        LocalAdFormat::RewardedInterstitial, ad_unit_id(),
        [cb = std::move(on_user_earned_reward)](Core& c) {
          c.raise_later(0, [cb] {
            if (cb) cb(SdkReward{"reward", 1});
          });
        },
        [self](Core& c) { c.raise_later(0, [self] { self->Dismissed.raise(); }); });
    core->raise_later(0, [self] { self->Presented.raise(); });
  }

 private:
  std::weak_ptr<Core> core_;
  bool presented_ = false;  // main thread only
};

}  // namespace

// A banner has no presentation in Core: it keeps its own position and visibility, and banner_views
// reads them from it. Visibility does not depend on loading, so a view can be visible with nothing
// loaded.
class LocalBanner final : public SdkBanner, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(std::weak_ptr<Core> core, std::string unit, SdkBannerSize size,
              SdkBannerPosition position)
      : SdkBanner(std::move(unit), size), core_(std::move(core)), position_(position) {}

  void Load(const SdkRequest&) override {
    if (auto core = core_.lock()) request_ad(*core, banner_format(size().kind), shared_from_this());
  }
  // A destroyed banner stays hidden even if it is shown again.
  void Show() override { visible_ = !state.destroyed; }
  void Hide() override { visible_ = false; }
  void Destroy() override {
    state.destroyed = true;
    visible_ = false;
  }
  void SetPosition(SdkBannerPosition position) override { position_ = position; }

  LocalAdsSdk::BannerView view() const {
    return {ad_unit_id(), size(), position_, visible_, state.loaded.load()};
  }
  bool destroyed() const { return state.destroyed; }

  LocalLoadState state;

 private:
  std::weak_ptr<Core> core_;
  SdkBannerPosition position_;
  bool visible_ = true;  // a new view shows itself until hidden; main thread only
};

LocalAdsSdk::LocalAdsSdk(std::shared_ptr<LocalAdPolicy> policy)
    : core_(std::make_shared<Core>(std::move(policy))) {}

LocalAdsSdk::~LocalAdsSdk() = default;

void LocalAdsSdk::SdkInitialize(InitCompletion on_complete) {
  // Copied now, so set_adapters called after this does not change what the pending completion
  // reports.
  SdkAdapterStatusMap adapters = core_->adapters;
  core_->raise_later(core_->policy->init_seconds(), [cb = std::move(on_complete), adapters] {
    if (cb) cb(adapters);
  });
}

std::shared_ptr<SdkInterstitial> LocalAdsSdk::CreateInterstitial(const std::string& ad_unit_id) {
  // Must be held by a shared_ptr, because Load and Show call shared_from_this.
  return std::make_shared<LocalFullScreenAd<SdkInterstitial>>(core_, ad_unit_id);
}

std::shared_ptr<SdkRewarded> LocalAdsSdk::CreateRewarded(const std::string& ad_unit_id) {
  return std::make_shared<LocalFullScreenAd<SdkRewarded>>(core_, ad_unit_id);
}

std::shared_ptr<SdkBanner> LocalAdsSdk::CreateBanner(const std::string& ad_unit_id,
                                                     SdkBannerSize size,
                                                     SdkBannerPosition position) {
  auto banner = std::make_shared<LocalBanner>(core_, ad_unit_id, size, position);
  auto& list = core_->banners;
  // Expired and destroyed banners are dropped at each creation, which keeps the list from growing
  // over a long run.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const std::weak_ptr<LocalBanner>& w) {
                              auto b = w.lock();
                              return !b || b->destroyed();
                            }),
             list.end());
  list.push_back(banner);
  return banner;
}

void LocalAdsSdk::LoadRewardedInterstitial(const std::string& ad_unit_id, const SdkRequest&,
                                           RewardedInterstitialLoaded on_loaded) {
  LocalAnswer a = core_->answer(LocalAdFormat::RewardedInterstitial, ad_unit_id);
  std::shared_ptr<SdkRewardedInterstitial> ad;
  // Created at once but handed over after the latency. An unfilled request leaves it null, and
  // that null picks the failure branch below.
  if (a.fill) ad = std::make_shared<LocalRewardedInterstitial>(core_, ad_unit_id);
  core_->raise_later(core_->latency(LocalAdFormat::RewardedInterstitial, ad_unit_id),
                     [cb = std::move(on_loaded), ad, a] {
                       if (!cb) return;
                       if (ad) {
                         cb(ad, std::nullopt);
                       } else {
                         cb(nullptr, no_fill(a));
                       }
                     });
}

void LocalAdsSdk::set_adapters(SdkAdapterStatusMap adapters) {
  core_->adapters = std::move(adapters);
}

const SdkAdapterStatusMap& LocalAdsSdk::adapters() const {
  return core_->adapters;
}

bool LocalAdsSdk::earn_reward() {
  return core_->earn_now();
}

bool LocalAdsSdk::close_presented() {
  return core_->close_now();
}

void LocalAdsSdk::fail_next_show(std::string failure_text) {
  // A second call before the next show replaces the first text.
  core_->fail_show = std::move(failure_text);
}

std::optional<LocalAdsSdk::Presentation> LocalAdsSdk::presentation() const {
  if (!core_->active) return std::nullopt;
  Presentation p = core_->active->info;
  // Filled in on the copy at each call, from the SDK's clock, so it grows only as advance is
  // called.
  p.shown_seconds = core_->now - core_->active->started;
  return p;
}

std::vector<LocalAdsSdk::BannerView> LocalAdsSdk::banner_views() const {
  std::vector<BannerView> out;
  for (const auto& w : core_->banners) {
    if (auto b = w.lock(); b && !b->destroyed()) out.push_back(b->view());
  }
  return out;
}

const std::vector<LocalAdRequest>& LocalAdsSdk::requests() const {
  return core_->requests;
}

void LocalAdsSdk::before_drain(double unscaled_dt) {
  core_->advance(unscaled_dt);
}

void LocalAdsSdk::pass_time(double dt) {
  // Does the same as a frame's step but drains nothing, so handlers waiting on the main-thread
  // queue run later.
  core_->advance(dt);
}

}  // namespace rr
