// The share of matches a new player wins on each level: the demo autopilot in its novice setting
// (which knows every position), or with --screen the new-player model that plays from what the
// screen shows, plays every level for a range of seeds, headless, and the wins are counted.
//   bench_difficulty_bench [--levels A:B] [--seeds A:B] [--full-skill | --screen] [--log]
//                          [--mode SandStorm|Frozen|MUD] [--benchmark_* ignored]
// --mode plays on that terrain (as the mode screen stores it); without it, on the yard.
// prints one "match" line per match (how it ended, by whom, the progress made, the damage taken
// and dealt) and one line per level: "level L: W of N won (P %)" plus how the lost ones were
// lost. The table over 200 seeds comes from bench/difficulty.sh, which runs seed ranges side by
// side and adds the match lines up.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "match/match_config.hpp"
#include "match/train_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/object_tags.hpp"
#include "scenario/demo_autopilot.hpp"
#include "scenario/scenario_runner.hpp"
#include "scenario/screen_player.hpp"
#include "scenes/scene_catalog.hpp"

namespace {

enum class Outcome { Won, Wrecked, TimeUp, Unfinished };

const char* outcome_name(Outcome o) {
  switch (o) {
    case Outcome::Won:
      return "won";
    case Outcome::Wrecked:
      return "wrecked";
    case Outcome::TimeUp:
      return "time_up";
    case Outcome::Unfinished:
      break;
  }
  return "unfinished";
}

struct Match {
  Outcome outcome = Outcome::Unfinished;
  // Won: "kills" or "checkpoints"; wrecked: "ram", "train" or "other"; else "-".
  std::string how = "-";
  std::string by = "-";  // the rival car whose ram wrecked the player
  float seconds = 0;     // match time when it was decided
  int kills = 0, rivals = 0, checkpoints = 0, checkpoints_needed = 0;
  int rams_taken = 0;      // rival rams that hurt the player
  int damage_by_rams = 0;  // health the player lost to them
  int damage_other = 0;    // health lost to anything else (the train, blasts)
  int dealt_by_rams = 0;   // rival health the player's rams took
  int rival_on_rival = 0;  // rival health other rivals' rams took
  int rival_damage = 0;    // rival health lost to anything (rams, rockets, the train)
  // Seconds the autopilot spent hunting, backing out, breaking off, fetching missiles, waiting
  // for or leaving the train, and anything else.
  std::map<char, float> modes;
};

char mode_letter(rr::scenario::DemoAutopilot::Mode mode) {
  using Mode = rr::scenario::DemoAutopilot::Mode;
  switch (mode) {
    case Mode::Hunting:
      return 'h';
    case Mode::Reversing:
      return 'r';
    case Mode::BreakingOff:
      return 'b';
    case Mode::Reloading:
      return 'l';
    case Mode::Waiting:
    case Mode::Evading:
      return 't';
    default:
      break;
  }
  return 'o';
}

// The catalogue name of the rival car `car` drives as (rivals are told apart by their build).
std::string rival_name(const rr::CarController& car, const rr::CarCatalog& catalog) {
  for (const rr::CarSpec& spec : catalog.rivals)
    if (spec.settings.mass == car.settings.mass &&
        spec.settings.top_speed == car.settings.top_speed) {
      std::string name = spec.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    }
  return "rival";
}

bool train_near(rr::Engine& e, const rr::Vec3& at) {
  for (rr::TrainController* t : e.find_objects_of_type<rr::TrainController>())
    if (rr::distance(t->game_object().position(), at) < 60) return true;
  return false;
}

char screen_letter(rr::scenario::ScreenPlayer::Mode mode) {
  using Mode = rr::scenario::ScreenPlayer::Mode;
  switch (mode) {
    case Mode::Hunting:
      return 'h';
    case Mode::Reversing:
      return 'r';
    case Mode::Evading:
      return 't';
    default:
      break;
  }
  return 'o';
}

enum class Pilot { Novice, FullSkill, Screen };

Match play(int level, uint64_t seed, Pilot kind, const rr::CarCatalog& catalog,
           const std::string& mode) {
  Match m;
  std::ostringstream out, err;
  rr::scenario::ScenarioRunner runner(rr::scenario::scenario_game_setup, out, err);
  std::string script =
      "seed " + std::to_string(seed) + "\npref int Level " + std::to_string(level) + "\n" +
      (mode.empty() ? "" : "pref text Mode " + mode + "\n") + "load GamePlay_687\nframes 1\n";
  if (runner.run_text(script, "difficulty") != rr::scenario::kPassed) {
    std::fprintf(stderr, "level %d seed %llu: %s\n", level + 1,
                 static_cast<unsigned long long>(seed), err.str().c_str());
    return m;
  }
  rr::Engine& e = *runner.engine();
  std::shared_ptr<rr::scenario::DemoAutopilot> pilot;
  std::shared_ptr<rr::scenario::ScreenPlayer> player;
  rr::VehicleKit& kit = rr::VehicleKit::of(e);
  if (kind == Pilot::Screen) {
    rr::scenario::ScreenPlayerSettings settings;
    settings.seed = seed * 7919 + 17;
    player = std::make_shared<rr::scenario::ScreenPlayer>(e, settings);
    kit.set_input_source(player);
  } else {
    auto settings = kind == Pilot::Novice
                        ? rr::scenario::AutopilotSettings::novice(seed * 7919 + 17)
                        : rr::scenario::AutopilotSettings{};
    pilot = std::make_shared<rr::scenario::DemoAutopilot>(e, settings);
    kit.set_input_source(pilot);
  }
  auto* manager = rr::GameManager_687::instance.get();
  if (!manager) return m;
  const rr::Mission& mission = manager->missiondata[static_cast<size_t>(level)];
  m.rivals = mission.Enemy;
  m.checkpoints_needed = mission.chasepoint;

  // The rules as the scene set them, watched: which rival's ram took how much of the player's
  // health, and whether the last blow was one.
  bool last_blow_ram = false;
  rr::CarCollisionHandler rules = kit.collision_handler();
  kit.set_collision_handler([&](const rr::CarCollision& c) {
    rr::GameObject* other = c.other.get();
    if (other && c.other_tag == rr::kRivalTag) {
      auto* rival = other->get_component<rr::HealthPlayer>();
      int before = rival ? rival->CurrentHealth : 0;
      rules(c);
      int lost = rival ? before - std::max(rival->CurrentHealth, 0) : 0;
      (c.ai_driven ? m.rival_on_rival : m.dealt_by_rams) += std::max(lost, 0);
      return;
    }
    rr::HealthPlayer* health = other && c.other_tag == rr::kPlayerTag && c.ai_driven
                                   ? other->get_component<rr::HealthPlayer>()
                                   : nullptr;
    int before = health ? health->CurrentHealth : 0;
    rules(c);
    if (!health || health->CurrentHealth >= before) return;
    ++m.rams_taken;
    m.damage_by_rams += before - health->CurrentHealth;
    if (health->CurrentHealth <= 0 && m.by == "-") {
      last_blow_ram = true;
      if (const rr::CarController* rival = c.car.get()) m.by = rival_name(*rival, catalog);
    }
  });

  auto player_health = [&e]() -> rr::HealthPlayer* {
    for (rr::HealthPlayer* h : e.find_objects_of_type<rr::HealthPlayer>())
      if (h->game_object().tag == rr::kPlayerTag && !h->game_object().pending_removal()) return h;
    return nullptr;
  };
  // Every rival's health after the last frame, by object, to add up what the rivals lost.
  std::unordered_map<uint64_t, int> rival_health;
  auto count_rival_losses = [&]() {
    std::unordered_map<uint64_t, int> now;
    for (rr::HealthPlayer* h : e.find_objects_of_type<rr::HealthPlayer>())
      if (h->game_object().tag == rr::kRivalTag)
        now[rr::object_key(h->object_ref().id())] = std::max(h->CurrentHealth, 0);
    for (const auto& [key, before] : rival_health) {
      auto it = now.find(key);
      int after = it == now.end() ? 0 : it->second;  // gone: wrecked
      if (after < before) m.rival_damage += before - after;
    }
    rival_health = std::move(now);
  };
  count_rival_losses();
  // Every match ends by its clock (which each checkpoint winds on); one still running after ten
  // minutes has lost its way and is counted as unfinished.
  constexpr int kFrames = 600 * 60;
  bool player_gone = false;
  bool train_at_wreck = false;
  int health_before = -1;
  rr::Vec3 last_place;
  for (int frame = 0; frame < kFrames; ++frame) {
    const float t = static_cast<float>(frame) / 60;
    int rams_before = m.damage_by_rams;
    e.frame(1.0f / 60);
    m.modes[pilot ? mode_letter(pilot->mode()) : screen_letter(player->mode())] += 1.0f / 60;
    count_rival_losses();
    manager = rr::GameManager_687::instance.get();
    if (!manager) return m;
    const rr::CustomGameManager& counters = rr::CustomGameManager::Instance();
    m.kills = std::max(m.kills, counters.destroyedCars);
    m.checkpoints = std::max(m.checkpoints, counters.checkPoints);
    rr::HealthPlayer* h = player_health();
    int health_now = h && h->CurrentHealth > 0 ? h->CurrentHealth : 0;
    if (h) last_place = h->game_object().position();
    if (health_before >= 0 && health_now < health_before) {
      int lost = health_before - health_now - (m.damage_by_rams - rams_before);
      if (lost > 0) m.damage_other += lost;
    }
    if (health_before > 0 && health_now == 0 && !player_gone) {
      player_gone = true;
      m.seconds = t;
      train_at_wreck = train_near(e, last_place);
    }
    health_before = health_now;
    if (manager->Success_Store && manager->Success_Store->active_in_hierarchy()) {
      m.outcome = Outcome::Won;
      m.how = m.kills >= m.rivals ? "kills" : "checkpoints";
      m.seconds = t;
      return m;
    }
    if (manager->Fail_Store && manager->Fail_Store->active_in_hierarchy()) {
      if (player_gone) {
        m.outcome = Outcome::Wrecked;
        m.how = last_blow_ram ? "ram" : train_at_wreck ? "train" : "other";
      } else {
        m.outcome = Outcome::TimeUp;
        m.seconds = t;
      }
      return m;
    }
  }
  return m;
}

bool range(const char* text, int& a, int& b) {
  return std::sscanf(text, "%d:%d", &a, &b) == 2 && a <= b;
}

}  // namespace

int main(int argc, char** argv) {
  int level_a = 1, level_b = 10, seed_a = 1, seed_b = 10;
  Pilot kind = Pilot::Novice;
  bool log = false;  // the game's log on standard error, to see how one match went
  std::string mode;  // the terrain's stored mode; empty: the yard
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--levels" && i + 1 < argc) {
      if (!range(argv[++i], level_a, level_b)) return 2;
    } else if (a == "--seeds" && i + 1 < argc) {
      if (!range(argv[++i], seed_a, seed_b)) return 2;
    } else if (a == "--full-skill") {
      kind = Pilot::FullSkill;
    } else if (a == "--screen") {
      kind = Pilot::Screen;
    } else if (a == "--log") {
      log = true;
    } else if (a == "--mode" && i + 1 < argc) {
      mode = argv[++i];
    } else if (a.rfind("--benchmark", 0) != 0) {
      std::fprintf(stderr,
                   "usage: %s [--levels A:B] [--seeds A:B] [--full-skill | --screen] [--log] "
                   "[--mode NAME]\n",
                   argv[0]);
      return 2;
    }
  }
  rr::Log::set_stderr(false);
  if (log)
    rr::Log::add_sink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  rr::MatchConfig config = rr::load_match_config(rr::data_dir());
  for (int level = level_a; level <= level_b; ++level) {
    std::map<Outcome, int> tally;
    for (int seed = seed_a; seed <= seed_b; ++seed) {
      Match m = play(level - 1, static_cast<uint64_t>(seed), kind, config.cars, mode);
      ++tally[m.outcome];
      std::string modes;
      for (const auto& [letter, seconds] : m.modes)
        modes += (modes.empty() ? "" : ",") + std::string(1, letter) + ":" +
                 std::to_string(static_cast<int>(seconds + 0.5f));
      std::printf(
          "match level=%d seed=%d result=%s how=%s by=%s seconds=%.1f kills=%d/%d "
          "checkpoints=%d/%d rams_taken=%d damage_by_rams=%d damage_other=%d dealt_by_rams=%d "
          "rival_on_rival=%d rival_damage=%d modes=%s\n",
          level, seed, outcome_name(m.outcome), m.how.c_str(), m.by.c_str(), m.seconds, m.kills,
          m.rivals, m.checkpoints, m.checkpoints_needed, m.rams_taken, m.damage_by_rams,
          m.damage_other, m.dealt_by_rams, m.rival_on_rival, m.rival_damage, modes.c_str());
    }
    int n = seed_b - seed_a + 1;
    std::printf("level %d: %d of %d won (%.0f %%), wrecked %d, time up %d, unfinished %d\n", level,
                tally[Outcome::Won], n, 100.0 * tally[Outcome::Won] / n, tally[Outcome::Wrecked],
                tally[Outcome::TimeUp], tally[Outcome::Unfinished]);
    std::fflush(stdout);
  }
  return 0;
}
