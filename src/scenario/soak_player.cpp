#include "scenario/soak_player.hpp"

#include <algorithm>

#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/local_ads_sdk.hpp"
#include "platform/ads_sdk/simulated_ad_network.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "scenario/screen_player.hpp"

namespace rr::scenario {

namespace {

// How long the player lets a full-screen ad run before closing it, at most.
constexpr double kLongestAdWatch = 8.0;
// A rewarded ad earns once it has been up this long (the simulated network's own duration).
constexpr double kRewardedWatch = 5.0;
}  // namespace

// The player's hands on the car: a held random input now and then, else the new-player model that
// plays from what the screen shows.
class SoakPlayer::Driver : public InputSource {
 public:
  DriverInput read() override {
    if (player) return player->read();
    DriverInput in = held;
    // Fire and switch are presses, not holds.
    held.fire = held.switch_weapon = held.rescue = false;
    return in;
  }
  DriverInput held;
  std::unique_ptr<ScreenPlayer> player;
};

SoakPlayer::SoakPlayer(Engine& engine, const SoakScreen& screen, uint64_t seed)
    : engine_(engine), screen_(screen), random_(seed), driver_(std::make_shared<Driver>()) {
  // The player closes ads, as in the window: they never finish by themselves.
  if (auto* sim = find_simulated_ad_network(engine_)) sim->set_auto_close(false);
}

SoakPlayer::~SoakPlayer() {
  VehicleKit& kit = VehicleKit::of(engine_);
  if (kit.input_source() == driver_.get()) kit.set_input_source(nullptr);
}

double SoakPlayer::uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random_);
}

bool SoakPlayer::chance(double p) {
  return uniform(0, 1) < p;
}

LocalAdsSdk* SoakPlayer::sdk() const {
  return dynamic_cast<LocalAdsSdk*>(find_ads_sdk(engine_));
}

void SoakPlayer::watch_ad(double dt) {
  LocalAdsSdk* s = sdk();
  auto shown = s ? s->presentation() : std::nullopt;
  if (!shown) return;
  if (ad_patience_ < 0) {
    ad_seen_ = 0;
    ad_patience_ = uniform(0.2, kLongestAdWatch);
  }
  ad_seen_ += dt;
  if (ad_seen_ < ad_patience_) return;
  const double full = shown->duration.value_or(kRewardedWatch);
  if (ad_seen_ >= full) {
    if (shown->rewarded) s->earn_reward();
  } else {
    ++ads_closed_early_;
  }
  s->close_presented();
  ad_patience_ = -1;
}

// A player mostly goes on and now and then goes back or away: controls whose names read as going
// on weigh more, so that a run of a few minutes gets deep into the game, and those that leave it
// (quit, links, gifts) weigh less, so that it is not spent on the boot screen.
static double press_weight(const std::string& name) {
  struct Lean {
    const char* fragment;
    double weight;
  };
  static const Lean kLeans[] = {{"Page", 1},      {"Play", 6},     {"Next", 6},    {"Level", 4},
                                {"Accept", 6},    {"Ok", 3},       {"Restart", 2}, {"Exit", 0.3},
                                {"Yes", 0.5},     {"Gift", 0.5},   {"Rate", 0.3},  {"More", 0.3},
                                {"Privacy", 0.3}, {"Policy", 0.3}, {"Shop", 0.5},  {"Finale", 6}};
  for (const Lean& l : kLeans)
    if (name.find(l.fragment) != std::string::npos) return l.weight;
  return 1;
}

void SoakPlayer::press_something(const std::vector<ObjectRef>& controls) {
  std::vector<double> weights;
  // Of the level list, the newest level open is the one a player goes for.
  const std::string newest =
      "Level" + std::to_string(engine_.prefs().get_int(keys::kUnlockedLevel) + 1);
  for (ObjectRef c : controls)
    weights.push_back(!c ? 0.0 : c->name == newest ? 40.0 : press_weight(c->name));
  const size_t pick = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
  GameObject* g = controls[pick].get();
  if (!g) return;
  ++presses_;

  if (auto* slider = g->get_component<Slider>()) {
    const float v = static_cast<float>(uniform(slider->min_value, slider->max_value));
    engine_.run_step([&] { slider->set_value(v); });
    return;
  }
  if (auto* button = g->get_component<Button>()) engine_.run_step([&] { button->press(); });
}

void SoakPlayer::take_the_wheel() {
  VehicleKit& kit = VehicleKit::of(engine_);
  if (!kit.active_player_vehicle()) return;
  if (kit.input_source() != driver_.get()) kit.set_input_source(driver_);
}

void SoakPlayer::step(double now) {
  take_the_wheel();
  if (now < next_step_) return;
  // Under a result dialog or the pause menu the car is out of the player's hands.
  const CarController* car = VehicleKit::of(engine_).active_player_vehicle().get();
  const bool driving = car && car->controllable && engine_.time().time_scale > 0;
  // Menus are read before they are pressed, and many of them slide in first; a match is quick.
  next_step_ = now + (driving ? uniform(0.1, 1.2) : uniform(0.2, 1.2));
  const double roll = uniform(0, 1);
  if (driving) {
    // In a match the player plays, as a new player would, and now and then presses something on
    // the HUD (pause, leave), goes back, or mashes the controls for a moment.
    if (roll < 0.05) {
      std::vector<ObjectRef> controls = screen_.controls(engine_);
      if (!controls.empty()) press_something(controls);
    } else if (roll < 0.06) {
      if (screen_.back) {
        ++presses_;
        screen_.back(engine_);
      }
    } else if (roll < 0.14) {
      driver_->player.reset();
      driver_->held.throttle = static_cast<float>(uniform(-1, 1));
      driver_->held.steer = static_cast<float>(uniform(-1, 1));
      driver_->held.brake = chance(0.15) ? static_cast<float>(uniform(0, 1)) : 0.0f;
      driver_->held.fire = chance(0.3);
      driver_->held.switch_weapon = chance(0.1);
      driver_->held.rescue = chance(0.05);
    } else {
      if (!driver_->player) {
        ScreenPlayerSettings settings;
        settings.seed = random_();
        driver_->player = std::make_unique<ScreenPlayer>(engine_, settings);
      }
      next_step_ = now + uniform(4, 25);
    }
    return;
  }
  if (roll < 0.45) {
    std::vector<ObjectRef> controls = screen_.controls(engine_);
    if (!controls.empty()) press_something(controls);
  } else if (roll < 0.49) {
    if (screen_.back) {
      ++presses_;
      screen_.back(engine_);
    }
  }
  // Otherwise: wait.
}

}  // namespace rr::scenario
