// The tags the game gives its scene objects and finds them by, each once.
#pragma once

namespace rr {

inline constexpr const char* kPlayerTag = "Player";             // the player's car
inline constexpr const char* kRivalTag = "Rival";               // an AI car
inline constexpr const char* kProjectileTag = "PlayerMissile";  // a missile the player fired
inline constexpr const char* kHealthTag = "Health";             // a health pickup
inline constexpr const char* kMissileTag = "Missile";           // a missile pickup
inline constexpr const char* kCheckpointTag = "CHASEPOINT";
inline constexpr const char* kTrainTag = "Train";

}  // namespace rr
