// The meshes of every model family, built on first use and kept for the run.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "app/render/mesh_look.hpp"
#include "app/render/model_mesh.hpp"

namespace rr::app {

MeshData build_model(const MeshLook& look, float param, Detail detail = Detail::Near);

class MeshLibrary {
 public:
  // `param` distinguishes size-dependent builds (the rails' length); 0 for the rest.
  const ModelMesh& get(const MeshLook& look, float param = 0, Detail detail = Detail::Near);
  const ModelMesh& wheel(CarStyle style, bool wrecked, Detail detail = Detail::Near);

 private:
  std::map<std::tuple<int, int, float, Detail>, std::unique_ptr<ModelMesh>> meshes_;
};

}  // namespace rr::app
