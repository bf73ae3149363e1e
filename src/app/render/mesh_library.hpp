// The GPU meshes of every model family, built on first use and kept for the run.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "app/render/gpu_mesh.hpp"
#include "app/render/mesh_look.hpp"

namespace rr::app {

MeshData build_model(const MeshLook& look, float param);

class MeshLibrary {
 public:
  // `param` distinguishes size-dependent builds (the rails' length); 0 for the rest.
  const GpuMesh& get(const MeshLook& look, float param = 0);
  const GpuMesh& wheel(CarStyle style, bool wrecked);
  // The floor's grid lines for a floor of that size (metres).
  const GpuMesh& ground_grid(float size_x, float size_z);

 private:
  std::map<std::tuple<int, int, float>, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace rr::app
