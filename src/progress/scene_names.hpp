// Scene names and scene-list positions. Position 0 is the boot scene, 1 the main menu; the other
// screens load scenes by these names, and the second names are aliases of the real scenes.
#pragma once

namespace rr::scenes {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kMainMenu = "MainMenu_687";
inline constexpr const char* kGarage = "vehicleSelection_687";
inline constexpr const char* kGamePlay = "GamePlay_687";
inline constexpr const char* kGameOver = "GameOver";
inline constexpr const char* kModeSelection = "ModeSelection";

inline constexpr int kBootIndex = 0;
inline constexpr int kMainMenuIndex = 1;

// Aliases used by some screens.
inline constexpr const char* kAliasMainMenuSpaced = "Main Menu";
inline constexpr const char* kAliasMainMenu = "MainMenu";
inline constexpr const char* kAliasGamePlay = "GamePlay";
inline constexpr const char* kAliasGarage = "vehicleSelection";

}  // namespace rr::scenes
