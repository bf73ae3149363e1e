// How much of a model is worth drawing at its distance from the eye. Far off, a wheel's hub and
// spoke and a track's sleepers come out a few pixels across: they flicker rather than show,
// and still cost their triangles. Their far models keep the shape and the overall colour.
#pragma once

#include "app/render/mesh_data.hpp"
#include "app/render/mesh_look.hpp"

namespace rr::app {

// Beyond these distances (metres) wheels, track and the yard's ribbed props (containers, sheds,
// gantries) are drawn in their far models.
constexpr float kFarWheels = 40.0f, kFarTrack = 70.0f, kFarProps = 35.0f;

// Whether the family has a far model of its own (wheels and track are placed by hand).
bool has_far_model(Family family);

// The detail for a model of `family` whose nearest point is `distance` metres from the eye.
Detail detail_at(Family family, float distance);

}  // namespace rr::app
