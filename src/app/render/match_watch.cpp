/*
 * Each update reads the match afresh, ages what is on screen, takes newly published records, then
 * rebuilds the car, rival, train and track lists from the picture. Hits, messages, shake and hit
 * ages carry over between frames, while the lists are thrown away and refilled. Leaving a match or
 * entering a different one clears everything through reset().
 */
#include "app/render/match_watch.hpp"

#include <algorithm>

#include "platform/common/money_text.hpp"

namespace rr::app {

namespace {

constexpr float kTrackReach = 320;  // how far a track runs either way from a train's start
constexpr float kShakeFade = 3;     // shake per second lost

}  // namespace

std::string MatchWatch::least_win_text(int cars, int checkpoints, int mission_reward) {
  return win_text(least_win_reward(cars, checkpoints, mission_reward));
}

std::string MatchWatch::win_text(int64_t least_win) {
  return "win " + money_text(least_win) + "+";
}

void MatchWatch::reset() {
  *this = MatchWatch{};
}

void MatchWatch::say(const std::string& text) {
  // The same message again restarts it rather than stacking a copy.
  std::erase_if(messages_, [&](const Message& m) { return m.text == text; });
  messages_.push_back({text, 0});
  // The list grows by at most one per call, so dropping the oldest entry once is enough to hold it
  // at four.
  if (messages_.size() > 4) messages_.erase(messages_.begin());
}

void MatchWatch::take(const MatchFrameRecords& told) {
  // One car's hits of one frame show as one number, what the frame took from it.
  struct Loss {
    Vec3 position;
    int amount = 0;
    bool on_player = false;
  };
  // A vector rather than a map keeps the numbers in the order the cars were first hit.
  std::vector<std::pair<uint64_t, Loss>> losses;
  for (const HitRecord& h : told.hits) {
    uint64_t key = object_key(h.target.id());
    auto it =
        std::find_if(losses.begin(), losses.end(), [&](const auto& l) { return l.first == key; });
    if (it == losses.end()) it = losses.insert(losses.end(), {key, {h.where, 0, h.on_player}});
    it->second.position = h.where;
    it->second.amount += h.amount;
  }
  for (const auto& [key, loss] : losses) {
    hit_ages_[key] = 0;
    hits_.push_back({loss.position, loss.amount, loss.on_player, 0});
    // The threshold applies to the frame's sum: two hits of 8 make 16, which reaches kBigHit and
    // adds 16 / 40 = 0.4 of shake, gone in about 0.13 s at kShakeFade.
    if (loss.on_player && loss.amount >= kBigHit)
      shake_ = std::min(1.0f, shake_ + static_cast<float>(loss.amount) / 40.0f);
  }
  for (const WreckRecord& w : told.wrecks)
    if (!w.player) say(kWrecked);
  for (const PickupRecord& p : told.pickups)
    if (p.kind == PickupKind::Health && p.by_player && p.amount > 0) say(kHealth);
  if (!told.reloads.empty()) say(kReloaded);
  for (const TrainRecord& t : told.trains)
    if (t.phase == TrainPhase::Warning) ++train_warnings_;
}

void MatchWatch::update(Engine& engine, float dt) {
  read_match(engine, picture_);
  if (!picture_.in_match) {
    if (in_match_) reset();
    return;
  }
  if (!in_match_ || picture_.match != scene_) {
    // reset() wipes picture_ as well, so the picture just read is moved aside and put back.
    MatchPicture picture = std::move(picture_);
    reset();
    picture_ = std::move(picture);
    in_match_ = true;
    scene_ = picture_.match;
    arena_ = read_match_arena(engine);
  }

  // Ageing comes before take(), so whatever arrives this frame starts at age 0 and isn't shortened
  // by dt.
  for (Hit& h : hits_) h.age += dt;
  std::erase_if(hits_, [](const Hit& h) { return h.age > kHitSeconds; });
  for (Message& m : messages_) m.age += dt;
  std::erase_if(messages_, [](const Message& m) { return m.age > kMessageSeconds; });
  shake_ = std::max(0.0f, shake_ - kShakeFade * dt);
  for (auto& [key, age] : hit_ages_) age += dt;

  // The frame number guards against counting the same records again when update() runs more than
  // once per publication.
  if (picture_.events && picture_.events_frame != taken_frame_) {
    taken_frame_ = picture_.events_frame;
    take(*picture_.events);
  }

  // The cars, each with how long ago it was last hit.
  auto car = [&](const MatchPicture::Car& c) {
    auto age = hit_ages_.find(object_key(c.object.id()));
    return Car{c.object, c.position, c.forward,
               c.health, c.full,     age == hit_ages_.end() ? 99.0f : age->second};
  };
  player_.reset();
  if (picture_.player) player_ = car(*picture_.player);
  rivals_.clear();
  for (const MatchPicture::Car& c : picture_.rivals) rivals_.push_back(car(c));

  // The first reason found is kept until reset().
  if (failure_.empty() && picture_.result && !picture_.result->won)
    failure_ =
        picture_.result->reason == LossReason::Wrecked ? "your car was wrecked" : "time's up";

  // The train that warns, or the first one, and every train's track.
  train_.reset();
  tracks_.clear();
  for (const Train& t : picture_.trains) {
    // If several trains warn, the last of them is kept.
    if (!train_ || t.warning) train_ = t;
    tracks_.push_back({t.position - t.forward * kTrackReach, t.position + t.forward * kTrackReach});
  }
}

}  // namespace rr::app
