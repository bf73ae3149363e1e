/*
 * Reads the HUD's rectangles, texts and colours from a data file into a map keyed by widget name.
 * The fixed name list drives the loading: each listed name is required and checked, and entries
 * under other names are not copied. Faults are noted while the loop goes on, so one load can
 * report several. Later lookups go through the map and throw on an unknown name instead of
 * returning a default rectangle.
 */
#include "hud/hud_layout.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

const std::vector<std::string>& hud_widget_names() {
  static const std::vector<std::string> names{
      "LevelLabel",          "LevelText",        "TargetLabel",
      "TargetText",          "DestroyedLabel",   "DestroyedText",
      "CheckpointLabel",     "CheckpointText",   "ClockText",
      "HealthBarBack",       "HealthBar",        "PauseButton",
      "FireButton",          "SwitchButton",     "RescueButton",
      "PlayerControl",       "AccelerateButton", "ReverseButton",
      "LeftButton",          "RightButton",      "BrakeButton",
      "PauseMenu",           "PauseTitle",       "ResumeButton",
      "PauseRestartButton",  "PauseHomeButton",  "Loading",
      "Success_Store",       "CompleteTitle",    "CompleteCheckpoints",
      "CompleteDestroyed",   "CompleteReward",   "Congratulation",
      "FinaleButton",        "NextButton",       "CompleteRestartButton",
      "CompleteHomeButton",  "Fail_Store",       "FailedTitle",
      "FailedCheckpoints",   "FailedDestroyed",  "FailedReward",
      "FailedRestartButton", "FailedHomeButton", "ShowingADImage",
      "AdvertisementLabel",  "LoadingScreen"};
  return names;
}

// The returned reference points into the map, so it lasts no longer than the layout. The error is
// built from the file name kept at loading and a path such as widgets.FireButton.
const WidgetSpec& HudLayout::at(const std::string& name) const {
  auto it = widgets.find(name);
  if (it == widgets.end())
    throw DataError({DataFault{file, "widgets." + name, "the widget's rectangle", "nothing"}});
  return it->second;
}

HudLayout load_hud_layout(const std::string& file) {
  return read_data_file(file, [&file](DataNode root) {
    DataNode widgets = root.object("widgets");
    HudLayout layout;
    layout.file = file;
    auto unit = [](Vec2 v) { return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; };
    for (const std::string& name : hud_widget_names()) {
      if (!widgets.require(name, "the widget's rectangle")) continue;
      DataNode w = widgets.object(name);
      WidgetSpec spec;
      spec.anchor = w.vec2("anchor", spec.anchor);
      spec.pivot = w.vec2("pivot", spec.pivot);
      spec.position = w.vec2("position", spec.position);
      spec.size = w.vec2("size", spec.size);
      // Both sides must be above 0, so [200, 0] is a fault. Because the comparison is negated as a
      // whole, a NaN is caught as well.
      if (!(spec.size.x > 0 && spec.size.y > 0)) w.fail_at("size", "a width and a height above 0");
      // The ends of the range pass: [0.5, 1] is the middle of the parent's top edge, while [1.2,
      // 0] is a fault.
      if (!unit(spec.anchor)) w.fail_at("anchor", "two parts from 0 to 1");
      if (!unit(spec.pivot)) w.fail_at("pivot", "two parts from 0 to 1");
      spec.text = w.text("text", spec.text);
      spec.font_size = w.number("font_size", spec.font_size, 4, 400);
      spec.color = w.color("color", spec.color);
      spec.text_color = w.color("text_color", spec.text_color);
      layout.widgets.emplace(name, spec);
    }
    return layout;
  });
}

}  // namespace rr
