#include "app/render/scene_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "app/render/color_byte.hpp"
#include "app/render/frustum.hpp"
#include "app/render/ground_pattern.hpp"
#include "app/render/render_detail.hpp"
#include "app/render/shaders.hpp"
#include "app/render/sky_dome.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/car_controller.hpp"

namespace rr::app {

namespace {

const Vec3& kSunDir = kSunDirection;
constexpr double kTurntableSpeed = 20.0;  // degrees per second
constexpr float kRailChunk = 24.0f;       // metres of track per drawn piece
// The haze below the horizon: the fog's colour in the ground's shade.
constexpr float kBelowHorizon = 0.43f;
// Metres along the view past which the floor is drawn in its pattern's mean colour, in a picture
// 720 pixels high: there a texel of the pattern is smaller than a pixel. The reach grows with the
// picture's height (a scaled-down scene's pixels cover more floor).
constexpr float kPatternReach = 30.0f, kPatternReachHeight = 720.0f;

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// The item's bounding sphere in the world.
void world_sphere(const Mat4& model, const ModelMesh& mesh, Vec3& centre, float& radius) {
  centre = model.transform_point(mesh.center());
  // The lengths of the transformed axes are the model's scales. Taking the largest keeps the
  // sphere big enough under uneven stretching: scales of 1, 2 and 3 turn a radius of 1 into 3.
  float sx = model.transform_dir({1, 0, 0}).length(), sy = model.transform_dir({0, 1, 0}).length(),
        sz = model.transform_dir({0, 0, 1}).length();
  radius = mesh.radius() * std::max({sx, sy, sz});
}

// What stands on the ground and may move, and so keeps a blob shadow when shadows are off.
bool casts_blob(Family f) {
  switch (f) {
    case Family::Car:
    case Family::Wreck:
    case Family::Train:
    case Family::Locomotive:
    case Family::Wagon:
    case Family::Crate:
    case Family::Barrel:
      return true;
    default:
      return false;
  }
}

// How much of an upward face's light is left in the sun's shadow (the mesh shader's ambient for
// such a face over its ambient and sunlight).
Vec3 shadow_shade(const TerrainLook& look) {
  const Vec3 ambient = rgb(look.ambient_sky), sun_color = rgb(look.sun);
  float sun = std::max(0.0f, -kSunDir.y);
  return {ambient.x / (ambient.x + sun_color.x * sun), ambient.y / (ambient.y + sun_color.y * sun),
          ambient.z / (ambient.z + sun_color.z * sun)};
}

SkyColours sky_of(const TerrainLook& look) {
  SkyColours c;
  c.zenith = look.sky_zenith;
  c.horizon = look.sky_horizon;
  c.below = {look.fog.r * kBelowHorizon, look.fog.g * kBelowHorizon, look.fog.b * kBelowHorizon, 1};
  return c;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
  if (sprite_vao_) glDeleteVertexArrays(1, &sprite_vao_);
  if (sprite_vbo_) glDeleteBuffers(1, &sprite_vbo_);
}

bool SceneRenderer::init() {
  if (!mesh_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
      !floor_.build("floor", shaders::kFloorVertex, shaders::kFloorFragment) ||
      !floor_far_.build("floor far", shaders::kFloorVertex, shaders::kFloorFarFragment) ||
      !shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
      !sky_program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !sprite_.build("sprite", shaders::kParticleVertex, shaders::kParticleFragment))
    return false;
  sky_dome_ = build_sky_dome(kSunDir, sky_of(look_));
  MeshLook slab;
  slab.family = Family::Ground;
  floor_slab_ = std::make_unique<GpuMesh>(library_.get(slab).data());
  glGenVertexArrays(1, &sprite_vao_);
  glGenBuffers(1, &sprite_vbo_);
  glBindVertexArray(sprite_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

// The enabled camera with the greatest depth wins, and on a tie the first one found stays. view_
// replaces its position, rotation and field of view, but only while such a camera exists.
SceneRenderer::CameraView SceneRenderer::pick_camera(Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.find_objects_of_type<Camera>())
    if (c->is_active_and_enabled() && (!best || c->depth > best->depth)) best = c;
  CameraView v;
  stats_.has_camera = best != nullptr;
  if (best && view_) {
    v.position = view_->position;
    v.rotation = view_->rotation;
    v.fov = view_->fov;
    return v;
  }
  if (best) {
    v.position = best->game_object().position();
    v.rotation = best->game_object().rotation();
    v.fov = best->field_of_view;
    return v;
  }
  // No camera: look at the middle of whatever is drawn, from above and behind.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  bool any = false;
  for (Renderable* r : engine.find_objects_of_type<Renderable>()) {
    Vec3 p = r->game_object().position();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    any = true;
  }
  Vec3 centre = any ? (lo + hi) * 0.5f : Vec3{};
  // The eye backs off with the spread of the objects: a diagonal of 20 puts it 9 m up and 16 m
  // back. The minimum of 8 keeps a lone object from having the camera inside it.
  float extent = any ? std::max(8.0f, (hi - lo).length()) : 20.0f;
  v.position = centre + Vec3{0, extent * 0.45f, -extent * 0.8f};
  v.rotation = Quat::look_rotation((centre - v.position).normalized());
  return v;
}

void SceneRenderer::add_effect(Family family, GameObject& g, const Vec3& pos, float s, float dt) {
  switch (family) {
    case Family::Explosion:
      // exploded_now_ records that the object is still there this frame, and exploded_ that it has
      // burst. insert reports true only for a new key, so the burst happens once although this
      // runs every frame.
      exploded_now_.insert(object_key(g.id()));
      if (exploded_.insert(object_key(g.id())).second) particles_.explosion(pos, s);
      break;
    case Family::FireLight:
      particles_.fire(pos, s, false, dt);
      break;
    case Family::FireHeavy:
      particles_.fire(pos, s, true, dt);
      break;
    default:
      particles_.smoke(pos, s, dt, false);
      break;
  }
}

void SceneRenderer::add_model(GameObject& g, const MeshLook& look, const Color& color,
                              const Vec3& size, float dt, double time) {
  Vec3 pos = g.position();
  Quat rot = g.rotation();
  Vec3 scl = g.lossy_scale();
  if (is_effect(look.family)) {
    float s = std::max(
        {std::fabs(scl.x * size.x), std::fabs(scl.y * size.y), std::fabs(scl.z * size.z), 0.01f});
    add_effect(look.family, g, pos, s, dt);
    return;
  }
  SizeRule rule = size_rule(look.family);
  if (rule == SizeRule::LifeSize && !(size == Vec3::one())) rule = SizeRule::FitOnGround;
  float param =
      rule == SizeRule::Length ? std::max(1.0f, size.z) : static_cast<float>(look.variant);
  const ModelMesh& mesh = library_.get(look, param);
  bool car = look.family == Family::Car || look.family == Family::Wreck;
  CarShape shape = car_shape(look.style);
  auto* controller = car ? g.get_component<CarController>() : nullptr;
  // The garage's display point turns the shown car slowly (only its picture turns).
  if (car && !controller && marks_.display_point && distance(pos, *marks_.display_point) < 0.5f)
    rot =
        Quat::axis_angle(Vec3::up(), static_cast<float>(std::fmod(time * kTurntableSpeed, 360.0))) *
        rot;
  Vec3 size_scale = size;
  Vec3 offset{};
  if (rule == SizeRule::Length || rule == SizeRule::LifeSize) {
    size_scale = Vec3::one();
  } else if (rule == SizeRule::FitCentred || rule == SizeRule::FitOnGround) {
    Vec3 lo = mesh.lo(), hi = mesh.hi();
    if (car) lo.y = 0;  // the wheels reach the ground below the body
    Vec3 ext = hi - lo, mid = (hi + lo) * 0.5f;
    size_scale = {size.x / std::max(ext.x, 1e-3f), size.y / std::max(ext.y, 1e-3f),
                  size.z / std::max(ext.z, 1e-3f)};
    offset = {-mid.x, rule == SizeRule::FitCentred ? -mid.y : -lo.y, -mid.z};
  }
  if (controller) {
    // A physics car's origin is the middle of its chassis box; the model stands on the ground.
    const CarSettings& cs = controller->settings;
    offset = {0, -(cs.chassis_size.y * 0.5f + shape.body_bottom * 0.5f), 0};
    size_scale = {cs.chassis_size.x / shape.width, 1, cs.chassis_size.z / shape.length};
  }
  Mat4 model = Mat4::trs(pos, rot, scale(scl, size_scale)) * Mat4::translation(offset);
  if (rule == SizeRule::Length && size.z > kRailChunk) {
    // Long track in pieces of one shared mesh, so what is off screen is skipped. Track lies
    // flat: its shadow would be a sliver under it, at the cost of all its triangles.
    const ModelMesh& near = library_.get(look, kRailChunk);
    const ModelMesh& far = library_.get(look, kRailChunk, Detail::Far);
    int n = static_cast<int>(std::ceil(size.z / kRailChunk));
    for (int i = 0; i < n; ++i) {
      float z = -size.z * 0.5f + kRailChunk * (static_cast<float>(i) + 0.5f);
      Mat4 at = model * Mat4::translation({0, 0, z});
      float away = distance(at.transform_point(near.center()), eye_) - near.radius();
      const ModelMesh& piece = detail_at(Family::Rails, away) == Detail::Far ? far : near;
      items_.push_back({&piece, at, color, 0, false, false, false});
    }
    return;
  }
  float emissive = 0;
  if (look.family == Family::Checkpoint)
    emissive = 0.7f + 0.5f * static_cast<float>(std::sin(time * 4.0));
  else if (look.family == Family::PickupHealth || look.family == Family::PickupMissile ||
           look.family == Family::PickupWeapon)
    emissive = 0.25f + 0.15f * static_cast<float>(std::sin(time * 3.0));
  if (look.family == Family::Ground) {
    add_ground(pos, rot, scale(scl, size), color);
    return;
  }
  // What lies on the ground or far out by the edges throws no shadow worth its triangles.
  bool casts = look.family != Family::Patch && look.family != Family::Mound;
  const ModelMesh* drawn = &mesh;
  const ModelMesh* outline = nullptr;
  if (has_far_model(look.family)) {
    // Ribs and braces come out a pixel wide from afar; the shadow never shows them.
    const ModelMesh& far = library_.get(look, param, Detail::Far);
    float away = distance(model.transform_point(mesh.center()), eye_) -
                 mesh.radius() * std::max({size_scale.x, size_scale.y, size_scale.z});
    if (detail_at(look.family, away) == Detail::Far) drawn = &far;
    outline = &far;
  }
  items_.push_back({drawn, model, color, emissive, false, casts_blob(look.family), casts, outline});

  if (look.family == Family::Missile) particles_.trail(pos - rot * Vec3{0, 0, 0.6f}, dt);
  if (!car) return;
  const Motion& m = motion_.observe(g.id(), pos, rot, dt);
  bool own_wheels = false;
  for (size_t i = 0; i < g.child_count() && !own_wheels; ++i)
    if (GameObject* c = g.child(i).get())
      if (auto* cr = c->get_component<Renderable>())
        own_wheels = parse_mesh_look(cr->mesh).family == Family::Wheel;
  if (!own_wheels) {
    bool wrecked = look.family == Family::Wreck;
    float away = distance(model.transform_point(mesh.center()), eye_) - mesh.radius();
    const ModelMesh& wheel = library_.wheel(look.style, wrecked, detail_at(Family::Wheel, away));
    // A wheel's shadow mostly falls under its car: its far model throws the same shape.
    const ModelMesh& outline = library_.wheel(look.style, wrecked, Detail::Far);
    auto spots = wheel_positions(shape);
    float spin = wrecked ? 0 : m.wheel_angle / shape.wheel_radius * kRadToDeg;
    float steer_now = controller ? controller->steer_angle() : m.steer;
    for (int i = 0; i < 4; ++i) {
      float steer = (!wrecked && i < 2) ? steer_now : 0;
      Quat wr = Quat::axis_angle({0, 1, 0}, steer) * Quat::axis_angle({1, 0, 0}, spin);
      Mat4 wm = model * Mat4::trs(spots[i], wr, Vec3::one());
      items_.push_back({&wheel, wm, color, 0, false, false, true, &outline});
    }
  }
  if (look.family == Family::Wreck)
    particles_.smoke(pos + rot * Vec3{0, 1.2f, 0.8f}, 0.7f, dt, true);
}

void SceneRenderer::add_ground(const Vec3& centre, const Quat& rot, const Vec3& ext,
                               const Color& color) {
  MeshLook slab;
  slab.family = Family::Ground;
  items_.push_back({&library_.get(slab), Mat4::trs(centre, rot, ext), color, 0, true, false});
  // The first floor of the frame sets the height shadows fall on; later floors are drawn but do
  // not move it. A level slab 1 m thick centred at y 0 gives 0.5, and fabs gives the same for one
  // turned upside down.
  if (!ground_) ground_ = centre.y + std::fabs((rot * Vec3{0, ext.y * 0.5f, 0}).y);
}

void SceneRenderer::add_renderable(Renderable& r, float dt, double time) {
  add_model(r.game_object(), parse_mesh_look(r.mesh), r.color, r.size, dt, time);
}

void SceneRenderer::collect(Engine& engine, float dt) {
  items_.clear();
  ground_.reset();
  exploded_now_.clear();
  trails_.clear();
  double time = engine.time().unscaled_time;
  collect_scene_marks(engine, marks_);
  for (const SceneMarks::Ram& ram : marks_.rams) sparks_.burst(ram.where, ram.amount, particles_);
  for (Renderable* r : engine.find_objects_of_type<Renderable>())
    if (r->is_active_and_enabled()) add_renderable(*r, dt, time);
  add_fallbacks(engine, dt, time);
  collect_wheel_traces(engine, wheels_);
  wheel_marks_.step(wheels_, dt, particles_);
  // Forget explosions whose objects are gone so their ids can burst again when reused.
  std::erase_if(exploded_, [&](uint64_t k) { return !exploded_now_.count(k); });
  motion_.end_frame();
}

void SceneRenderer::shadow_pass(const Mat4& view_proj, const CameraView& cam) {
  // Flattened, a closed mesh's faces toward the sun cover its whole shadow, and keep their turn
  // as seen from above the ground; the faces away from the sun turn the other way and are culled
  // before they cost anything.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  shadow_.use();
  shadow_.set("u_view_proj", view_proj);
  shadow_.set("u_sun_dir", kSunDir);
  shadow_.set("u_ground", *ground_);
  shadow_.set("u_camera", cam.position);
  shadow_.set("u_view_dir", cam.rotation * Vec3::forward());
  shadow_.set("u_fog_start", look_.fog_start);
  shadow_.set("u_fog_scale", 1.0f / look_.fog_distance);
  shadow_.set("u_shade", shadow_shade(look_));
  auto planes = frustum_planes(view_proj);
  const Vec3 along = kSunDir / -kSunDir.y;  // a metre down along the sun
  casters_.clear();
  for (const Item& it : items_) {
    if (it.floor || !it.casts) continue;
    Vec3 c;
    float r;
    world_sphere(it.model, *it.mesh, c, r);
    float above = c.y + r - *ground_;
    if (above <= 0) continue;  // under the ground
    // A sphere around the item and where its shadow falls.
    Vec3 fall = c + along * std::max(0.0f, c.y - *ground_);
    if (!sphere_visible(planes, (c + fall) * 0.5f, distance(c, fall) * 0.5f + r * 2)) continue;
    casters_.add((it.shadow ? it.shadow : it.mesh)->data(), it.model, it.tint, 0);
  }
  if (!casters_.empty()) {
    casters_.draw();
    ++stats_.draws;
    stats_.triangles += casters_.triangle_count();
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::render(Engine& engine, int width, int height, float dt) {
  stats_ = {};
  if (!ready_ || width <= 0 || height <= 0) return;
  take_look(engine);
  CameraView cam = pick_camera(engine);
  eye_ = cam.position;
  collect(engine, dt);
  particles_.step(dt);
  weather_.step(look_, cam.position, dt);
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  Mat4 proj = Mat4::perspective(cam.fov, aspect, 0.3f, 900.0f);
  Mat4 view = Mat4::view(cam.position, cam.rotation);
  Mat4 view_proj = proj * view;
  gather_sprites(cam, &engine);
  draw_passes(view_proj, cam, width, height);
}

void SceneRenderer::warm_up() {
  if (!ready_) return;
  // A software rasteriser compiles each program's code for the pipeline's state and the
  // framebuffer's format at its first draw: tens of milliseconds that would fall on the first
  // frame of a match, or on the frame of its first explosion. Every pass drawn once here, into
  // a corner of the bound framebuffer, with a floor, a model over it throwing its shadow and a
  // blob, and a sprite of each blend, takes that off the frames.
  stats_ = {};
  // Every terrain's floor pattern made now, not on the first frame of a match on it.
  for (GroundPattern p :
       {GroundPattern::Yard, GroundPattern::Sand, GroundPattern::Snow, GroundPattern::Mud})
    patterns_.get(p);
  CameraView cam;
  cam.position = {0, 4, -8};
  cam.rotation = Quat::look_rotation(Vec3{0, -4, 8}.normalized());
  eye_ = cam.position;
  Mat4 view_proj =
      Mat4::perspective(cam.fov, 1.0f, 0.3f, 900.0f) * Mat4::view(cam.position, cam.rotation);
  items_.clear();
  ground_.reset();
  add_ground({0, -0.5f, 0}, Quat{}, {20, 1, 20}, Color{0.5f, 0.5f, 0.5f, 1});
  MeshLook crate;
  crate.family = Family::Crate;
  items_.push_back({&library_.get(crate), Mat4::trs({0, 1, 0}, Quat{}, Vec3::one()),
                    Color{0.6f, 0.4f, 0.2f, 1}, 0.5f, false, true});
  Particles saved = particles_;
  particles_.clear();
  particles_.explosion({0, 1, 0}, 1);
  particles_.smoke({0, 1, 0}, 1, 1, false);
  trails_.push_back({{0, 1, 0}, {0, 1.5f, 0.5f}, {0, 2, 1}});
  bool shadows = shadows_;
  for (bool on : {true, false}) {
    shadows_ = on;
    gather_sprites(cam, nullptr);
    ribbons_.push_back({0, 1, 0, 0, 0, 255, 255, 255, 128});
    ribbons_.push_back({1, 1, 0, 1, 0, 255, 255, 255, 128});
    ribbons_.push_back({1, 2, 0, 1, 1, 255, 255, 255, 128});
    draw_passes(view_proj, cam, 8, 8);
  }
  shadows_ = shadows;
  particles_ = std::move(saved);
  items_.clear();
  trails_.clear();
  ground_.reset();
  stats_ = {};
}

void SceneRenderer::draw_passes(const Mat4& view_proj, const CameraView& cam, int width,
                                int height) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  if (timer_) timer_->begin(Pass::Opaque);
  glClearColor(look_.fog.r, look_.fog.g, look_.fog.b, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors z, so outward faces turn clockwise on screen

  draw_opaque(view_proj, frustum_planes(view_proj), cam, height);

  if (timer_) timer_->end(Pass::Opaque);

  if (shadows_ && ground_) {
    if (timer_) timer_->begin(Pass::Shadow);
    shadow_pass(view_proj, cam);
    if (timer_) timer_->end(Pass::Shadow);
  }

  // The sky last among the opaque passes: only the pixels nothing covered pay for it.
  if (timer_) timer_->begin(Pass::Sky);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  floor_faces_.clear();
  for (const Item& it : items_)
    if (it.floor)
      floor_faces_.push_back({it.model.transform_point({-0.5f, 0.5f, -0.5f}),
                              it.model.transform_dir({1, 0, 0}), it.model.transform_dir({0, 0, 1}),
                              it.model.transform_dir({0, 1, 0})});
  sky_.clear();
  visible_sky(sky_dome_, cam.position, frustum_planes(view_proj), floor_faces_, sky_.vertices());
  sky_program_.use();
  sky_program_.set("u_view_proj", view_proj);
  sky_program_.set("u_camera", cam.position);
  sky_program_.set("u_radius", kSkyRadius);
  sky_.draw();
  ++stats_.draws;
  stats_.triangles += sky_.triangle_count();
  if (timer_) timer_->end(Pass::Sky);

  if (timer_) timer_->begin(Pass::Effects);
  draw_sprites(view_proj);
  if (timer_) timer_->end(Pass::Effects);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::draw_opaque(const Mat4& view_proj, const Frustum& planes, const CameraView& cam,
                                int height) {
  // Visible items nearest first, so hidden pixels fail the depth test before they are shaded;
  // the floors after them, for the same reason.
  visible_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    Vec3 c;
    float r;
    world_sphere(items_[i].model, *items_[i].mesh, c, r);
    if (!sphere_visible(planes, c, r)) continue;
    visible_.push_back({distance(c, cam.position) - r, i});
  }
  std::sort(visible_.begin(), visible_.end());
  batch_.clear();
  for (const auto& [depth, index] : visible_) {
    const Item& it = items_[index];
    if (!it.floor) batch_.add(it.mesh->data(), it.model, it.tint, it.emissive);
  }
  auto lighting = [&](GlProgram& p) {
    p.use();
    p.set("u_view_proj", view_proj);
    p.set("u_sun_dir", kSunDir);
    p.set("u_sun_color", rgb(look_.sun));
    p.set("u_ambient_sky", rgb(look_.ambient_sky));
    p.set("u_ambient_ground", rgb(look_.ambient_ground));
    p.set("u_camera", cam.position);
    p.set("u_view_dir", cam.rotation * Vec3::forward());
    p.set("u_fog_color", rgb(look_.fog));
    p.set("u_fog_start", look_.fog_start);
    p.set("u_fog_scale", 1.0f / look_.fog_distance);
  };
  if (!batch_.empty()) {
    lighting(mesh_);
    batch_.draw();
    ++stats_.draws;
    stats_.triangles += batch_.triangle_count();
  }
  // Each floor twice, cut by a plane across the view (clipped before any pixel is shaded): the
  // near part patterned, the far part in the pattern's mean colour. WebGL 2 has no clip
  // distances, so a browser draws the whole floor patterned.
#ifdef __EMSCRIPTEN__
  const std::initializer_list<GlProgram*> floor_parts = {&floor_};
#else
  glEnable(GL_CLIP_DISTANCE0);
  const std::initializer_list<GlProgram*> floor_parts = {&floor_, &floor_far_};
#endif
  const float* mean = patterns_.mean(look_.pattern);
  for (GlProgram* program : floor_parts) {
    bool ready = false;
    for (const auto& [depth, index] : visible_) {
      const Item& it = items_[index];
      if (!it.floor) continue;
      if (!ready) {
        lighting(*program);
        program->set("u_split", kPatternReach * static_cast<float>(height) / kPatternReachHeight);
        if (program == &floor_) {
          program->set("u_side", 1.0f);
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, patterns_.get(look_.pattern));
          program->set("u_pattern", 0);
        } else {
          program->set("u_side", -1.0f);
          program->set("u_mean", Vec3{mean[0], mean[1], mean[2]});
        }
        ready = true;
      }
      program->set("u_model", it.model);
      program->set("u_tint", Vec3{it.tint.r, it.tint.g, it.tint.b});
      float sx = it.model.transform_dir({1, 0, 0}).length(),
            sz = it.model.transform_dir({0, 0, 1}).length();
      program->set("u_cells", sx / kPatternTile, sz / kPatternTile);
      floor_slab_->draw();
      ++stats_.draws;
      stats_.triangles += floor_slab_->triangle_count();
    }
  }
#ifndef __EMSCRIPTEN__
  glDisable(GL_CLIP_DISTANCE0);
#endif
}

void SceneRenderer::take_look(Engine& engine) {
  const TerrainLook* now = scene_terrain_look(engine);
  const TerrainLook& want = now ? *now : kYardLook;
  if (want.name == look_.name) return;
  look_ = want;
  wheel_marks_.clear();
  sky_dome_ = build_sky_dome(kSunDir, sky_of(look_));
}

void SceneRenderer::add_blob(const Item& it) {
  Vec3 lo = it.mesh->lo(), hi = it.mesh->hi();
  Vec3 mid = (lo + hi) * 0.5f;
  // Models stand on their origin's plane (a car's wheels reach below its body's box).
  Vec3 foot = it.model.transform_point({mid.x, std::min(0.0f, lo.y), mid.z});
  // 0.6 where half the size would be 0.5, so the soft shadow reaches 20% beyond the model's box.
  Vec3 ax = it.model.transform_dir({(hi.x - lo.x) * 0.6f, 0, 0});
  Vec3 az = it.model.transform_dir({0, 0, (hi.z - lo.z) * 0.6f});
  // Drops the tilt, so the blob stays level when the car pitches or rolls.
  ax.y = az.y = 0;
  // Lifted 4 cm so that the floor's depth does not swallow it.
  foot.y += 0.04f;
  Vec3 q[4] = {foot - ax - az, foot + ax - az, foot + ax + az, foot - ax + az};
  float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k : {0, 1, 2, 0, 2, 3})
    blobs_.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], 0, 0, 0, 110});
}

void SceneRenderer::gather_sprites(const CameraView& cam, Engine* engine) {
  blended_.clear();
  added_.clear();
  ribbons_.clear();
  blobs_.clear();
  skids_.clear();
  wheel_marks_.build(skids_);
  if (!shadows_)
    for (const Item& it : items_)
      if (it.moving) add_blob(it);
  Vec3 right = cam.rotation * Vec3::right(), up = cam.rotation * Vec3::up();
  particles_.build(cam.position, right, up, blended_, added_);
  weather_.build(cam.position, right, up, blended_);
  for (const auto& trail : trails_) {
    // Older points are wider and fainter, like smoke spreading behind the missile.
    for (size_t i = 0; i < trail.size(); ++i) {
      float age = 1.0f - static_cast<float>(i + 1) / static_cast<float>(trail.size());
      float half = 0.25f + 0.9f * age;
      float fade = near_camera_fade(distance(trail[i], cam.position), half);
      if (fade <= 0) continue;
      uint8_t a = color_byte(0.55f * (1.0f - age) * fade);
      Vec3 p = trail[i], r = right * half, u = up * half;
      Vec3 q[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
      float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k : {0, 1, 2, 0, 2, 3})
        blended_.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], 210, 210, 210, a});
    }
  }
  stats_.particles = static_cast<int>(particles_.count() + weather_.count());

  for (LineRenderer* line :
       engine ? engine->find_objects_of_type<LineRenderer>() : std::vector<LineRenderer*>{}) {
    if (!line->is_active_and_enabled() || line->points.size() < 2) continue;
    const Color& c = line->color;
    for (size_t i = 0; i + 1 < line->points.size(); ++i) {
      Vec3 a = line->points[i], b = line->points[i + 1];
      Vec3 side = cross(b - a, cam.position - a).normalized() * (line->width * 0.5f);
      Vec3 q[4] = {a - side, b - side, b + side, a + side};
      float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k : {0, 1, 2, 0, 2, 3})
        ribbons_.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], color_byte(c.r),
                            color_byte(c.g), color_byte(c.b), color_byte(c.a)});
    }
  }
}

void SceneRenderer::draw_sprites(const Mat4& view_proj) {
  if (blended_.empty() && added_.empty() && ribbons_.empty() && blobs_.empty() && skids_.empty())
    return;

  glEnable(GL_BLEND);
  sprite_.use();
  sprite_.set("u_view_proj", view_proj);
  glBindVertexArray(sprite_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
  auto draw = [&](const std::vector<SpriteVertex>& v, bool additive, int ribbon) {
    if (v.empty()) return;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    sprite_.set("u_ribbon", ribbon);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)),
                 v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++stats_.draws;
  };
  draw(blobs_, false, 0);
  draw(skids_, false, 1);
  draw(blended_, false, 0);
  draw(ribbons_, false, 1);
  draw(added_, true, 0);
  glDisable(GL_BLEND);
}

}  // namespace rr::app
