/*
 * Reads the AI tuning of the levels through read_data_file and applies one entry of it to a
 * rival's CarSpec. An entry starts from the struct's defaults, which leave a car as it is.
 */
#include "scenes/ai_level_tuning.hpp"

#include <algorithm>

#include "match/mission_table.hpp"
#include "platform/data/data_file.hpp"

namespace rr {

std::vector<AiLevelTuning> load_ai_level_tuning(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    std::vector<AiLevelTuning> out;
    DataNode list = root.at("levels");
    for (const DataNode& n : root.objects("levels")) {
      AiLevelTuning t;
      t.aggression = n.number("aggression", t.aggression, 0, 2);
      t.speed = n.number("speed", t.speed, 0.1f, 2);
      t.back_off_seconds = n.number("back_off_seconds", t.back_off_seconds, -1, 30);
      t.reaction_seconds = n.number("reaction_seconds", t.reaction_seconds, -1, 5);
      // The range above admits everything from -1 to 5, so the gap between the mark and the
      // shortest time is refused here: -0.5 and 0 fail, -1 and 0.02 pass.
      if (t.reaction_seconds != -1 && t.reaction_seconds < 0.01f)
        n.fail_at("reaction_seconds", "seconds from 0.01 to 5, or -1 for the car's own");
      t.brawl = n.number("brawl", t.brawl, 0, 1);
      out.push_back(t);
    }
    // Too short a list would leave a level without an entry; a longer one is accepted.
    if (list.json().is_array() && list.json().size() < static_cast<size_t>(kLevelCount))
      list.fail("at least " + std::to_string(kLevelCount) + " entries, one per level",
                std::to_string(list.json().size()));
    return out;
  });
}

CarSpec tuned_rival(const CarSpec& car, const AiLevelTuning& t) {
  CarSpec c = car;
  // The product can leave the range: 0.7 with a share of 2 gives 1.4, held at 1.
  c.settings.ai_aggression = std::clamp(car.settings.ai_aggression * t.aggression, 0.0f, 1.0f);
  c.settings.ai_top_speed = car.settings.ai_top_speed * t.speed;
  // Copied even when negative, unlike the reaction time, which replaces the car's own only when
  // above 0.
  c.settings.ai_back_off_seconds = t.back_off_seconds;
  if (t.reaction_seconds > 0) c.settings.ai_reaction_seconds = t.reaction_seconds;
  c.settings.ai_brawl = t.brawl;
  return c;
}

}  // namespace rr
