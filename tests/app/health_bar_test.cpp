// The HUD's health bar shows the player's car's health at every value it can take while the car
// is alive, down to the last point, at the window sizes the game is played at.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ui/ui_layout.hpp"
#include "app/ui/ui_painter.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace health_bar_test {

// Each health value gets a fresh match, so damage never adds up from one value to the next. The
// player's car is hurt down to that value, one engine frame carries the new health to the HUD
// image, and the laid-out bar is then measured at three window sizes. The measuring goes through
// bar_fill, which the second test pins down by itself with plain numbers.
TEST(HealthBar, the_bar_is_in_proportion_to_the_health_and_never_empty_while_the_car_lives) {
  for (int left : {100, 73, 30, 15, 9, 3, 1}) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 1\n", "bar"), scenario::kPassed)
        << err.str();
    Engine& e = *runner.engine();
    HealthPlayer* player = nullptr;
    for (HealthPlayer* h : e.find_objects_of_type<HealthPlayer>())
      if (h->game_object().tag == "Player") player = h;
    ASSERT_TRUE(player);
    int full = player->StartingHealth;
    // With at least 100 points to start from, full - left cannot go negative for any value in the
    // list.
    ASSERT_GE(full, 100);
    player->ApplyDamagPlayer(static_cast<float>(full - left));
    e.frame(1.0f / 60);
    ASSERT_EQ(player->CurrentHealth, left);
    Image* bar = UIManager_687::instance->PlayerHP.get();
    ASSERT_TRUE(bar);
    for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
      SCOPED_TRACE(std::to_string(left) + " left at " + std::to_string(W) + "x" +
                   std::to_string(H));
      const UiNode* node = nullptr;
      // node points into this vector, so the vector must outlive its use below.
      std::vector<UiNode> nodes = layout_ui(e, W, H);
      for (const UiNode& n : nodes)
        if (n.object.get() == &bar->game_object()) node = &n;
      ASSERT_TRUE(node) << "the bar is laid out";
      // The same call at a full fill gives the track, the reference for width and height that the
      // shown part is measured against.
      PixelRect track = bar_fill(node->rect, 1.0f, node->scale);
      PixelRect shown = bar_fill(node->rect, bar->fill_amount, node->scale);
      float share = static_cast<float>(left) / static_cast<float>(full);
      // On a track 296 pixels wide, 1 point of 100 is a share of 2.96 pixels; on a narrower one
      // the share can fall below this floor, which is why the upper bound allows the track's
      // height.
      EXPECT_GE(shown.w, 2.0f) << "some bar shows while the car is alive";
      EXPECT_GE(shown.w, track.w * share - 0.5f);
      // At most a dot's width above its share.
      EXPECT_LE(shown.w, std::max(track.w * share, track.h) + 0.5f);
      EXPECT_LE(shown.x + shown.w, node->rect.x + node->rect.w) << "inside its frame";
    }
  }
}

// At scale 1 the track is 4 pixels narrower than its frame: 300 gives 296, and half of that is
// 148. Fills outside 0 to 1 are clamped, so -0.5 draws like 0 and 2 like 1.
TEST(HealthBar, an_empty_bar_draws_nothing_and_a_full_one_fills_its_track) {
  PixelRect r{10, 10, 300, 20};
  EXPECT_EQ(bar_fill(r, 0, 1).w, 0);
  EXPECT_EQ(bar_fill(r, -0.5f, 1).w, 0);
  EXPECT_FLOAT_EQ(bar_fill(r, 1, 1).w, 296);
  EXPECT_FLOAT_EQ(bar_fill(r, 2, 1).w, 296);
  EXPECT_FLOAT_EQ(bar_fill(r, 0.5f, 1).w, 148);
}

}  // namespace health_bar_test
}  // namespace rr::app
