#include "app/render/match_watch.hpp"

#include <algorithm>
#include <cmath>

#include "app/ui/money_text.hpp"
#include "progress/object_tags.hpp"
#include "hud/level_reward.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "match/train_controller.hpp"
#include "match/weapon_collector.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr::app {

namespace {

constexpr const char* kArenaName = "Arena";
constexpr float kTrainFront = 8;    // how far the engine's nose is ahead of the train's origin
constexpr float kTrainLength = 60;  // the whole consist behind it
constexpr float kTrackReach = 320;  // how far a track runs either way from a train's start
constexpr float kShakeFade = 3;     // shake per second lost
// Walls farther from the arena's middle than this belong to the track's approach.
constexpr float kArenaWallReach = 150;

float yaw_of(const GameObject& g) {
  Vec3 f = g.forward();
  return std::atan2(f.x, f.z);
}

}  // namespace

std::string MatchWatch::objective_text(int cars, int checkpoints) {
  std::string c = "destroy " + std::to_string(cars) + (cars == 1 ? " car" : " cars");
  std::string p =
      "pass " + std::to_string(checkpoints) + (checkpoints == 1 ? " checkpoint" : " checkpoints");
  if (cars <= 0) return p;
  if (checkpoints <= 0) return c;
  return c + " or " + p;
}

std::string MatchWatch::least_win_text(int cars, int checkpoints, int mission_reward) {
  int64_t by_cars = level_reward(0, std::max(0, cars), mission_reward);
  int64_t by_checkpoints = level_reward(std::max(0, checkpoints), 0, mission_reward);
  int64_t least = cars <= 0          ? by_checkpoints
                  : checkpoints <= 0 ? by_cars
                                     : std::min(by_cars, by_checkpoints);
  return "win " + money_text(least) + "+";
}

void MatchWatch::reset() {
  *this = MatchWatch{};
}

void MatchWatch::say(const std::string& text) {
  // The same message again restarts it rather than stacking a copy.
  std::erase_if(messages_, [&](const Message& m) { return m.text == text; });
  messages_.push_back({text, 0});
  if (messages_.size() > 4) messages_.erase(messages_.begin());
}

void MatchWatch::read_arena(Engine& engine) {
  blocks_.clear();
  tracks_.clear();
  ArenaBounds b{1e9f, -1e9f, 1e9f, -1e9f};
  bool any = false;
  if (ObjectRef arena = engine.find_by_name(kArenaName)) {
    for (size_t i = 0; i < arena->child_count(); ++i) {
      GameObject* g = arena->child(i).get();
      if (!g) continue;
      bool wall = g->name.rfind("Wall", 0) == 0;
      bool solid = wall || g->name.rfind("Ramp", 0) == 0 || g->name.rfind("Obstacle", 0) == 0;
      if (!solid) continue;
      Vec3 size{2, 2, 2};
      if (auto* box = g->get_component<BoxCollider>()) size = box->size;
      // A ramp's collider is on its deck; its floor plan is the look's.
      for (size_t k = 0; k < g->child_count(); ++k)
        if (GameObject* deck = g->child(k).get())
          if (auto* box = deck->get_component<BoxCollider>())
            size = {box->size.x, size.y, std::max(size.z, box->size.z)};
      Vec3 p = g->position();
      blocks_.push_back({p, size.x * 0.5f, size.z * 0.5f, yaw_of(*g)});
      if (wall && std::fabs(p.x) < kArenaWallReach && std::fabs(p.z) < kArenaWallReach) {
        b.min_x = std::min(b.min_x, p.x - size.x * 0.5f);
        b.max_x = std::max(b.max_x, p.x + size.x * 0.5f);
        b.min_z = std::min(b.min_z, p.z - size.z * 0.5f);
        b.max_z = std::max(b.max_z, p.z + size.z * 0.5f);
        any = true;
      }
    }
  }
  bounds_ = any ? b : ArenaBounds{};
}

void MatchWatch::update(Engine& engine, float dt) {
  GameManager_687* manager = GameManager_687::instance.get();
  if (!manager) {
    if (in_match_) reset();
    return;
  }
  uint64_t scene = object_key(manager->game_object().id());
  if (!in_match_ || scene != scene_) {
    reset();
    in_match_ = true;
    scene_ = scene;
    read_arena(engine);
    if (manager->level >= 0 && static_cast<size_t>(manager->level) < manager->missiondata.size()) {
      const Mission& m = manager->missiondata[static_cast<size_t>(manager->level)];
      objective_ = objective_text(m.Enemy, m.chasepoint);
    }
  }

  for (Hit& h : hits_) h.age += dt;
  std::erase_if(hits_, [](const Hit& h) { return h.age > kHitSeconds; });
  for (Message& m : messages_) m.age += dt;
  std::erase_if(messages_, [](const Message& m) { return m.age > kMessageSeconds; });
  shake_ = std::max(0.0f, shake_ - kShakeFade * dt);

  // The cars, with the hits they took since the last frame.
  std::optional<Car> player;
  std::vector<Car> rivals;
  std::unordered_map<uint64_t, Car> seen;
  for (HealthPlayer* h : engine.find_objects_of_type<HealthPlayer>()) {
    GameObject& g = h->game_object();
    bool is_player = g.tag == kPlayerTag;
    if (!is_player && g.tag != kRivalTag) continue;
    Car c{g.ref(), g.position(), g.forward(), h->CurrentHealth, std::max(1, h->StartingHealth)};
    if (is_player) {
      if (player_) {
        c.hit_age = player_->hit_age + dt;
        int lost = player_->health - c.health;
        if (lost > 0) {
          c.hit_age = 0;
          hits_.push_back({c.position, lost, true, 0});
          if (lost >= kBigHit) shake_ = std::min(1.0f, shake_ + static_cast<float>(lost) / 40.0f);
        } else if (lost < 0) {
          say(kHealth);
        }
      }
      player = c;
      continue;
    }
    auto before = last_rivals_.find(object_key(g.id()));
    if (before != last_rivals_.end()) {
      c.hit_age = before->second.hit_age + dt;
      int lost = before->second.health - c.health;
      if (lost > 0) {
        c.hit_age = 0;
        hits_.push_back({c.position, lost, false, 0});
      }
    }
    if (c.health > 0) rivals.push_back(c);
    seen[object_key(g.id())] = c;
  }
  // A rival gone from the scene (or at 0) since the last frame was wrecked.
  for (auto& [id, car] : last_rivals_) {
    auto now = seen.find(id);
    if (now == seen.end() || now->second.health <= 0) {
      if (now == seen.end() || car.health > 0) {
        if (now == seen.end() && car.health > 0)
          hits_.push_back({car.position, car.health, false, 0});
        say(kWrecked);
      }
    }
  }
  std::erase_if(seen, [](const auto& kv) { return kv.second.health <= 0; });
  last_rivals_ = std::move(seen);
  rivals_ = std::move(rivals);
  if (player) player_seen_ = true;
  if (player_seen_ && (!player || player->health <= 0)) player_wrecked_ = true;
  player_ = player && player->health > 0 ? player : std::nullopt;

  // Why the match was lost, once its panel is up.
  if (failure_.empty() && manager->Fail_Store && manager->Fail_Store->active_in_hierarchy())
    failure_ = player_wrecked_ ? "your car was wrecked" : "time's up";

  // Pickups and the checkpoint.
  marks_.clear();
  for (const char* kind : {"Health", "Missile", kCheckpointTag})
    for (ObjectRef o : engine.find_with_tag(kind))
      if (o->active_in_hierarchy())
        marks_.push_back(
            {o->position(), std::string(kind) == kCheckpointTag ? "Checkpoint" : kind});
  for (WeaponCollector* w : engine.find_objects_of_type<WeaponCollector>())
    marks_.push_back({w->game_object().position(), "Weapon"});

  // The train, its track and its warning.
  train_.reset();
  tracks_.clear();
  for (TrainController* t : engine.find_objects_of_type<TrainController>()) {
    GameObject& g = t->game_object();
    Vec3 f = g.forward();
    f.y = 0;
    if (f.length_squared() < 1e-6f) continue;
    f = f.normalized();
    Train tr{g.position(), f, 0, false};
    // Along its heading: how far the arena's middle is, and how far it reaches either side.
    Vec3 to_mid = Vec3{bounds_.cx(), 0, bounds_.cz()} - Vec3{tr.position.x, 0, tr.position.z};
    float along = to_mid.x * f.x + to_mid.z * f.z;
    float half = std::fabs(f.x) * (bounds_.max_x - bounds_.min_x) * 0.5f +
                 std::fabs(f.z) * (bounds_.max_z - bounds_.min_z) * 0.5f;
    float nose_to_edge = along - half - kTrainFront;
    bool inside = nose_to_edge <= 0 && along + half + kTrainLength >= 0;
    // A train that has left the arena behind will not reach it on this run.
    tr.seconds_to_arena = nose_to_edge > 0 ? nose_to_edge / TrainController::kSpeed
                          : inside         ? 0
                                           : 1e9f;
    tr.warning = inside || (nose_to_edge > 0 && tr.seconds_to_arena <= kWarningSeconds);
    if (!train_ || tr.warning) train_ = tr;
    tracks_.push_back({tr.position - f * kTrackReach, tr.position + f * kTrackReach});
  }

  // The player's weapon.
  weapon_.clear();
  ammo_ = ammo_max_ = 0;
  reloading_ = false;
  if (player_)
    if (GameObject* car = player_->object.get())
      if (auto* weapons = car->get_component<WeaponController>()) {
        if (Launcher* l = weapons->current()) {
          weapon_ = l->game_object().name;
          ammo_ = l->ammo;
          ammo_max_ = l->ammo_max;
          reloading_ = l->reloading;
        }
        bool refilled = false;
        for (const Ref<Launcher>& r : weapons->launchers)
          if (Launcher* l = r.get()) {
            auto [it, fresh] = last_ammo_.try_emplace(object_key(l->game_object().id()), l->ammo);
            if (!fresh && l->ammo > it->second) refilled = true;
            it->second = l->ammo;
          }
        if (refilled) say(kReloaded);
      }
}

}  // namespace rr::app
