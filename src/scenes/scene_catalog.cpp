/*
 * Ties each scene name to the function that builds it, in the engine's own list. The list is
 * emptied first, so a second call replaces the entries.
 */
#include "scenes/scene_catalog.hpp"

#include "platform/engine/engine.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void install_scenes(Engine& engine) {
  SceneList& list = engine.scene_list();
  list.clear();
  list.add(scenes::kBoot, build_boot_scene);
  list.add(scenes::kMainMenu, build_main_menu_scene);
  list.add(scenes::kGarage, build_garage_scene);
  list.add(scenes::kGamePlay, build_gameplay_scene);
  list.add(scenes::kGameOver, build_game_over_scene);
  list.add(scenes::kModeSelection, build_mode_selection_scene);
  // Aliases follow the scenes they lead to; two of them open the main menu.
  list.add_alias(scenes::kAliasMainMenuSpaced, scenes::kMainMenu);
  list.add_alias(scenes::kAliasMainMenu, scenes::kMainMenu);
  list.add_alias(scenes::kAliasGamePlay, scenes::kGamePlay);
  list.add_alias(scenes::kAliasGarage, scenes::kGarage);
}

}  // namespace rr
