// The forward renderer of the scene objects: the lit meshes, the sun's shadows on the ground, the
// sky, then particles and line ribbons. It draws through the enabled camera with the highest
// depth. Every pixel's shading is a few instructions (lighting and fog come from the vertices):
// on a software rasteriser the floor covers most of the screen, and its shader is the frame.
#pragma once

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/render/frustum.hpp"
#include "app/render/gl_program.hpp"
#include "app/render/gpu_mesh.hpp"
#include "app/render/ground_pattern.hpp"
#include "app/render/mesh_batch.hpp"
#include "app/render/mesh_library.hpp"
#include "app/render/motion_tracker.hpp"
#include "app/render/particles.hpp"
#include "app/render/pass_timer.hpp"
#include "app/render/ram_sparks.hpp"
#include "app/render/sky_dome.hpp"
#include "app/render/view_camera.hpp"
#include "app/render/weather.hpp"
#include "app/render/wheel_marks.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr {
class Engine;
class GameObject;
class Renderable;
}  // namespace rr

namespace rr::app {

struct RenderStats {
  int draws = 0;
  int triangles = 0;
  int particles = 0;
  bool has_camera = false;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  // Compiles the programs; false (and a log line) if the GPU refuses.
  bool init();
  // Draws into the bound framebuffer of `width` x `height`. `dt` is the scaled frame time.
  void render(Engine& engine, int width, int height, float dt);
  // Draws every pass once in a corner of the bound framebuffer, with shadows on and off, so the
  // programs are ready for its format before the first frame that needs them.
  void warm_up();
  const RenderStats& stats() const { return stats_; }
  // On: everything but the ground throws the sun's shadow on the ground's plane, each mesh
  // flattened along the sun (what stands in the way hides it). Off: soft blobs under the moving
  // things instead.
  void set_shadows(bool on) { shadows_ = on; }
  // Where the passes' GPU times go; none: untimed.
  void set_timer(PassTimer* timer) { timer_ = timer; }
  // Draws from this pose instead of the scene camera's (the desktop's view camera); empty gives
  // the view back to the scene camera.
  void set_view(const std::optional<CameraPose>& pose) { view_ = pose; }

 private:
  struct Item {
    const ModelMesh* mesh;
    Mat4 model;
    Color tint;
    float emissive;
    bool floor;         // receives shadows, casts none; drawn on its own with its grid
    bool moving;        // stands on the ground and may move: a blob shadow when shadows are off
    bool casts = true;  // throws a shadow (not a fireball)
    const ModelMesh* shadow = nullptr;  // what throws it, when not the mesh itself
  };
  struct CameraView {
    Vec3 position;
    Quat rotation;
    float fov = 60;
  };
  CameraView pick_camera(Engine& engine);
  void collect(Engine& engine, float dt);
  void add_renderable(Renderable& r, float dt, double time);
  void add_model(GameObject& g, const MeshLook& look, const Color& color, const Vec3& size,
                 float dt, double time);
  void add_effect(Family family, GameObject& g, const Vec3& pos, float scale, float dt);
  // A floor slab centred at `centre` (its grid lines are the floor shader's).
  void add_ground(const Vec3& centre, const Quat& rot, const Vec3& extents, const Color& color);
  // What the game's objects look like when they carry no Renderable (scene_fallbacks.cpp).
  void add_fallbacks(Engine& engine, float dt, double time);
  // The shadows of the visible casters on the ground's plane, after the opaque meshes.
  void shadow_pass(const Mat4& view_proj, const CameraView& cam);
  // This frame's sprites: blobs, particles, trails, and the engine's line ribbons (none without
  // an engine).
  void gather_sprites(const CameraView& cam, Engine* engine);
  void draw_sprites(const Mat4& view_proj);
  // Clears the bound framebuffer and draws the gathered items and sprites.
  void draw_passes(const Mat4& view_proj, const CameraView& cam, int width, int height);
  // The running match's terrain look (the yard's outside a match); a new one rebuilds the sky.
  void take_look(Engine& engine);
  // A soft dark patch on the ground under a moving item.
  void add_blob(const Item& it);

  // The floors, then everything else nearest first in one batch.
  void draw_opaque(const Mat4& view_proj, const Frustum& planes, const CameraView& cam, int height);

  GlProgram mesh_, floor_, floor_far_, shadow_, sky_program_, sprite_;
  std::vector<FloorFace> floor_faces_;
  MeshLibrary library_;
  PatternTextures patterns_;
  inline static const TerrainLook kYardLook{};
  TerrainLook look_;
  MotionTracker motion_;
  Particles particles_;
  WeatherParticles weather_;
  WheelMarks wheel_marks_;
  RamSparks sparks_;
  std::vector<WheelTrace> wheels_;  // this frame's grounded wheels
  std::vector<Item> items_;
  std::vector<std::pair<float, size_t>> visible_;  // distance and index, this frame
  std::unordered_set<uint64_t> exploded_;          // explosion objects already burst
  std::unordered_set<uint64_t> exploded_now_;
  std::unique_ptr<GpuMesh> floor_slab_;
  MeshData sky_dome_;
  MeshBatch batch_, casters_, sky_;  // this frame's opaque models, shadow casters and sky
  GLuint sprite_vao_ = 0, sprite_vbo_ = 0;
  SceneMarks marks_;             // what the game's objects mean to the picture, this frame
  std::optional<float> ground_;  // the top of the first floor, this frame: where shadows fall
  bool shadows_ = true;
  PassTimer* timer_ = nullptr;
  std::optional<CameraPose> view_;
  Vec3 eye_;  // where this frame is seen from
  bool ready_ = false;
  RenderStats stats_;
  std::vector<SpriteVertex> blended_, added_, ribbons_, blobs_, skids_;
  std::vector<std::vector<Vec3>> trails_;  // smoke trails' points this frame
};

}  // namespace rr::app
