// Every preference key the game reads or writes, once. Types and defaults:
//   "FirstTimeInGame" int (1 once the privacy policy is accepted), "TotalEarning" int (balance),
//   "Vehicle1".."Vehicle10" int (1 = owned), "UnlockedLevel" int (highest unlocked level index),
//   "Level" int (level to play, 0-based), "Earning" int, "GameOver" text ("LevelComplete"/"Crash"),
//   "Mode" text, "Sound"/"Music" int (0 on, 1 off) or float (slider volume), "Controls" int 0..3,
//   "Graphics" int, "UnlockWeapon" int, "Showing2XRewarded" int; and our own "HowToPlay" int
//   (how many of the first match's hints the player has followed; 0 shows them all again).
#pragma once

#include <string>

namespace rr::keys {

inline constexpr const char* kFirstTimeInGame = "FirstTimeInGame";
inline constexpr const char* kTotalEarning = "TotalEarning";
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kEarning = "Earning";
inline constexpr const char* kGameOver = "GameOver";
// The values of "GameOver": how the last match ended.
inline constexpr const char* kGameOverWon = "LevelComplete";
inline constexpr const char* kGameOverLost = "Crash";
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kControls = "Controls";
inline constexpr const char* kGraphics = "Graphics";
inline constexpr const char* kUnlockWeapon = "UnlockWeapon";
inline constexpr const char* kShowing2XRewarded = "Showing2XRewarded";
inline constexpr const char* kHowToPlay = "HowToPlay";
inline constexpr int kVehicleKeyCount = 10;

// "Vehicle1" ... "Vehicle10" for garage index 0 ... 9.
inline std::string vehicle_key(int garage_index) {
  return "Vehicle" + std::to_string(garage_index + 1);
}

}  // namespace rr::keys
