#include "events/match_events.hpp"

namespace rr {

MatchEvents::MatchEvents(Engine& engine) : engine_(engine) {
  system_id_ = engine_.add_system(Stage::Publish, [this](Engine&) { publish(); });
}

MatchEvents::~MatchEvents() {
  engine_.remove_system(system_id_);
}

void MatchEvents::publish() {
  published_ = std::move(next_);
  next_.clear();
  if (published_.objective) objective_ = published_.objective;
  if (published_.result && !result_) result_ = published_.result;
  if (published_.hint) hint_ = published_.hint->text;
  ++frames_;
}

void MatchEvents::on_scene_unloaded() {
  // What the old match told is over; records written while it went are dropped with it.
  next_.clear();
  published_.clear();
  objective_.reset();
  result_.reset();
  hint_.clear();
}

}  // namespace rr
