// The game's scene list and the builder of each scene. Each builder reads its scene's
// configuration from data/ (see data_dir()) and creates the scene's objects.
#pragma once

#include <string>

#include "platform/engine/data_dir.hpp"

namespace rr {

class Engine;

// Fills the engine's scene list in scene-list order and adds the second names as aliases.
void install_scenes(Engine& engine);

void build_boot_scene(Engine& engine);
void build_main_menu_scene(Engine& engine);
void build_garage_scene(Engine& engine);
void build_gameplay_scene(Engine& engine);
void build_game_over_scene(Engine& engine);
void build_mode_selection_scene(Engine& engine);

}  // namespace rr
