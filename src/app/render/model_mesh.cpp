/*
 * Takes over a mesh's triangles and works out its box and sphere once.
 */
#include "app/render/model_mesh.hpp"

#include <utility>

namespace rr::app {

ModelMesh::ModelMesh(MeshData data) : data_(std::move(data)) {
  data_.bounds(lo_, hi_);
  center_ = (lo_ + hi_) * 0.5f;
  radius_ = (hi_ - lo_).length() * 0.5f;
}

}  // namespace rr::app
