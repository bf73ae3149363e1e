// The names a Renderable's `mesh` may carry, as the desktop renderer draws them. Headless they are
// only text. How `size` is read depends on the kind:
//   - shapes and props (box, sphere, cylinder, ground, wall, container, crate, barrel) are centred
//     on the object and `size` is their extent in metres, as a box collider's;
//   - the ramp and the checkpoint stand on the ground at the object's origin and `size` is their
//     extent (the ramp rises toward +z);
//   - the rails run along z for `size.z` metres;
//   - every other model (cars, wrecks, the train, pickups, missiles, lamps, wheels) stands at the
//     origin; with `size` (1, 1, 1) it is life-size, any other `size` is the extent it is
//     fitted to. A car driven by the vehicle package is fitted to its chassis box instead.
// The object's own scale multiplies all of them. The renderable's colour paints the body of a
// model (a car's paint, a container's steel); an unknown name is drawn as a box.
#pragma once

namespace rr::mesh_kinds {

// Unit shapes.
inline constexpr const char* kBox = "box";
inline constexpr const char* kSphere = "sphere";
inline constexpr const char* kCylinder = "cylinder";  // upright
inline constexpr const char* kGround = "ground";      // the arena floor, drawn with a grid
inline constexpr const char* kWall = "wall";
inline constexpr const char* kRamp = "ramp";  // rises toward +z

// Models. "car:<template>" picks a body shape from the template name (a sports car, a muscle
// car, a pickup truck, a jeep, a van, a buggy...); "wreck:<template>" is its burnt-out shell.
inline constexpr const char* kCarPrefix = "car:";
inline constexpr const char* kWreckPrefix = "wreck:";
inline constexpr const char* kWreck = "wreck";
inline constexpr const char* kWheel = "wheel";  // a child of a car turned by the vehicle package
inline constexpr const char* kTrain = "train";  // a locomotive followed by wagons along -z
inline constexpr const char* kLocomotive = "locomotive";
inline constexpr const char* kWagon = "wagon";
inline constexpr const char* kRails = "rails";  // a track along z, size.z metres long
inline constexpr const char* kPickupHealth = "pickup:health";
inline constexpr const char* kPickupMissile = "pickup:missile";
inline constexpr const char* kPickupWeapon = "pickup:weapon";
inline constexpr const char* kCheckpoint = "checkpoint";  // a glowing gate, open along z
inline constexpr const char* kMissile = "missile";        // leaves a smoke trail while it flies
inline constexpr const char* kContainer = "container";
inline constexpr const char* kCrate = "crate";
inline constexpr const char* kBarrel = "barrel";
inline constexpr const char* kLamp = "lamp";

// Effects: drawn as particles for as long as the object is active; size scales them.
inline constexpr const char* kExplosion = "explosion";
inline constexpr const char* kFireLight = "fire:light";  // a car burning lightly
inline constexpr const char* kFireHeavy = "fire:heavy";  // a car burning heavily
inline constexpr const char* kSmoke = "smoke";

}  // namespace rr::mesh_kinds
