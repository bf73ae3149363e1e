// What the gameplay scene offers the pieces added after it (build_gameplay_hazards): the names of
// its marker groups, whose children are scene points (position and rotation) read from
// data/match/arena.json, and of its HUD objects. The match manager, the HUD and the cars holder
// are reached through GameManager_687::instance, UIManager_687::instance and its carsHolder.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/handles.hpp"

namespace rr {

class Engine;

namespace gameplay {

// Marker groups: each child is one scene point.
inline constexpr const char* kAISpawnPoints = "AISpawnPoints";
inline constexpr const char* kPlayerStart = "PlayerStart";  // the point itself, no children
inline constexpr const char* kCheckpointPlaces = "CheckpointPlaces";
inline constexpr const char* kTrainSpawnPoints = "TrainSpawnPoints";
inline constexpr const char* kPickupSpawnPoints = "PickupSpawnPoints";
inline constexpr const char* kWeaponSpawnPoints = "WeaponSpawnPoints";

// Scene objects.
inline constexpr const char* kArena = "Arena";
inline constexpr const char* kCarsHolder = "CarsHolder";
inline constexpr const char* kHudCanvas = "HUD";
inline constexpr const char* kFireButton = "FireButton";      // UIManager_687::FireButton
inline constexpr const char* kSwitchButton = "SwitchButton";  // the weapon switch button
inline constexpr const char* kRescueButton = "RescueButton";  // CarRescue::button
inline constexpr const char* kMatchSound = "MatchSound";      // AudioSource: match sounds
inline constexpr const char* kMatchMusic = "MatchMusic";      // AudioSource: match music

// The children of the named marker group, in file order (empty when there is no such group).
std::vector<ObjectRef> scene_points(Engine& engine, std::string_view group);

}  // namespace gameplay
}  // namespace rr
