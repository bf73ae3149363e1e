#include "scenes/game_over_config.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

GameOverConfig load_game_over_config(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    GameOverConfig c;
    c.store_page_url = root.text("store_page_url", c.store_page_url);
    // Optional: "" (or no field) means the game has no store page, and RATE US says so.
    if (!c.store_page_url.empty() && c.store_page_url.rfind("https://", 0) != 0 &&
        c.store_page_url.rfind("http://", 0) != 0)
      root.fail_at("store_page_url", "an http or https address, or \"\" for none");
    c.typing_delay = root.number("typing_delay", c.typing_delay, 0, 1);
    c.click_clip = root.text("click_clip", c.click_clip);
    c.crash_clip = root.text("crash_clip", c.crash_clip);
    c.music_clip = root.text("music_clip", c.music_clip);
    return c;
  });
}

}  // namespace rr
