// Low-poly models of the terrain and the railyard's larger props: ground patches, mounds by the
// edges, the signal gantry and the goods shed. Patches and mounds are unit shapes fitted to their
// renderable's size; the gantry is life-size; the shed is fitted to its size.
#pragma once

#include "app/render/mesh_data.hpp"
#include "app/render/mesh_look.hpp"

namespace rr::app {

// An uneven flat disc across the unit square, its top at y = 0.5: ice shows a pale glaze with
// a darker edge, a puddle the sky in its middle and a muddy rim; the rest is painted.
MeshData build_patch(PatchKind kind);
// A rounded heap on the unit square, 1 high, standing on the origin; painted.
MeshData build_mound();
// Two lattice posts 12 m apart along x joined by a beam 6.5 m up, with signal heads over the
// track between them. Far off, its posts are plain.
MeshData build_gantry(Detail detail = Detail::Near);
// A corrugated goods shed, 12 m along x, 6 m high, 8 m deep, a roller door on its +z side;
// its walls are painted. Far off, without its ribs.
MeshData build_shed(Detail detail = Detail::Near);

}  // namespace rr::app
