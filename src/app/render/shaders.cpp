#include "app/render/shaders.hpp"

namespace rr::app::shaders {

// Faces are flat, so their lighting is worked out once per vertex. So is the fog: it grows with
// the depth along the view, which is affine in the world position and so interpolates exactly
// across a face of any size; only its clamp is left to each pixel. The vertices come from the
// frame's batch: already in the world and painted, their alpha holding 1 - glow / 2.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_ground;
uniform vec3 u_ambient_sky;
uniform vec3 u_camera;
uniform vec3 u_view_dir;
uniform float u_fog_start;
uniform float u_fog_scale;
out vec3 v_color;
out float v_fog;
void main() {
  vec3 n = normalize(a_normal);
  float hemi = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(u_ambient_ground, u_ambient_sky, hemi);
  ambient += vec3((1.0 - a_color.a) * 2.0);
  v_color = a_color.rgb * (ambient + u_sun_color * max(dot(n, -u_sun_dir), 0.0));
  v_fog = (dot(a_pos - u_camera, u_view_dir) - u_fog_start) * u_fog_scale;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 v_color;
in float v_fog;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
  o_color = vec4(mix(v_color, u_fog_color, clamp(v_fog, 0.0, 0.85)), 1.0);
}
)";

// A floor slab (a unit box scaled to the floor) lit and fogged like the meshes, its top face
// patterned by the terrain's ground texture, made at load and tiled over the floor (v_grid
// counts tiles from the slab's corner): one texture read a pixel, about what drawing lines by
// arithmetic cost, and its mipmaps keep the far floor from sparkling.
const char* const kFloorVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform vec3 u_tint;
uniform vec2 u_cells;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_ground;
uniform vec3 u_ambient_sky;
uniform vec3 u_camera;
uniform vec3 u_view_dir;
uniform float u_fog_start;
uniform float u_fog_scale;
uniform float u_split;
uniform float u_side;
out vec3 v_color;
out vec2 v_grid;
out float v_fog;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  float depth = dot(w.xyz - u_camera, u_view_dir);
#ifdef RR_CLIP_DISTANCE
  gl_ClipDistance[0] = (u_split - depth) * u_side;
#endif
  vec3 n = normalize(mat3(u_model) * a_normal);
  vec3 base = mix(u_tint * a_color.rgb, a_color.rgb, a_color.a);
  float hemi = 0.5 + 0.5 * n.y;
  vec3 light = mix(u_ambient_ground, u_ambient_sky, hemi) +
               u_sun_color * max(dot(n, -u_sun_dir), 0.0);
  // The sides, seldom seen, take one texel of the pattern.
  v_color = base * light;
  v_grid = n.y > 0.5 ? (a_pos.xz + 0.5) * u_cells : vec2(0.0);
  v_fog = (depth - u_fog_start) * u_fog_scale;
  gl_Position = u_view_proj * w;
}
)";

// The pattern holds half the light it multiplies by, so it can brighten as well as darken.
const char* const kFloorFragment = R"(#version 330 core
in vec3 v_color;
in vec2 v_grid;
in float v_fog;
uniform vec3 u_fog_color;
uniform sampler2D u_pattern;
out vec4 o_color;
void main() {
  vec3 c = v_color * texture(u_pattern, v_grid).rgb * 2.0;
  o_color = vec4(mix(c, u_fog_color, clamp(v_fog, 0.0, 0.85)), 1.0);
}
)";

// The far part of the floor, where the pattern's texels are smaller than a pixel: its mean as a
// flat colour. A texture read costs a software rasteriser more than the rest of a floor pixel's
// work, and there its mipmaps would show little more than that mean.
const char* const kFloorFarFragment = R"(#version 330 core
in vec3 v_color;
in float v_fog;
uniform vec3 u_fog_color;
uniform vec3 u_mean;
out vec4 o_color;
void main() {
  vec3 c = v_color * u_mean * 2.0;
  o_color = vec4(mix(c, u_fog_color, clamp(v_fog, 0.0, 0.85)), 1.0);
}
)";

// A caster's shadow (from the frame's batch of casters, in the world): its mesh flattened along the
// sun onto the ground's plane, just above it. The pixels it covers are multiplied by the share of
// light the sun's part leaves (fading into the fog like the ground under it); the stencil lets each
// pixel darken only once.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
uniform mat4 u_view_proj;
uniform vec3 u_sun_dir;
uniform float u_ground;
uniform vec3 u_camera;
uniform vec3 u_view_dir;
uniform float u_fog_start;
uniform float u_fog_scale;
out float v_fog;
void main() {
  vec4 w = vec4(a_pos, 1.0);
  float above = max(w.y - u_ground, 0.0);
  w.xz += u_sun_dir.xz * (above / -u_sun_dir.y);
  w.y = u_ground + 0.03;
  v_fog = (dot(w.xyz - u_camera, u_view_dir) - u_fog_start) * u_fog_scale;
  gl_Position = u_view_proj * w;
}
)";

const char* const kShadowFragment = R"(#version 330 core
in float v_fog;
uniform vec3 u_shade;
out vec4 o_color;
void main() { o_color = vec4(mix(u_shade, vec3(1.0), clamp(v_fog, 0.0, 0.85)), 1.0); }
)";

// The sky dome around the camera (its vertices are directions), kept just inside the far plane.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec3 u_camera;
uniform float u_radius;
out vec3 v_color;
void main() {
  v_color = a_color.rgb;
  vec4 p = u_view_proj * vec4(u_camera + a_pos * u_radius, 1.0);
  gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// A soft round sprite; a ribbon (u in 0..1 along, v across) uses the same falloff across.
const char* const kParticleFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_ribbon;
out vec4 o_color;
void main() {
  float d = u_ribbon == 1 ? abs(v_uv.y * 2.0 - 1.0) : length(v_uv * 2.0 - 1.0);
  float a = clamp(1.0 - d, 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
  o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// UI quads: rounded rectangles with an optional border, glyphs from the font atlas, discs,
// triangles pointing right in the quad (arrows, play icons) and plain rectangles.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_shape;
layout(location = 4) in vec2 a_size;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shape;
out vec2 v_size;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_size = a_size;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// a_shape: x = kind, y = corner radius in pixels, z = border width; a_size: the quad in pixels.
// Compiled once per kind with UI_KIND defined (0 a rounded rectangle with an optional border,
// 1 a glyph, 2 a disc, 3 a triangle, 4 a plain rectangle, 5 a flat fill on whole pixels): a
// software rasteriser runs every branch of a shader for every pixel, so each kind's program
// holds only its own work.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shape;
in vec2 v_size;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
#if UI_KIND == 1
  o_color = vec4(v_color.rgb, v_color.a * texture(u_font, v_uv).r);
#elif UI_KIND == 5
  o_color = v_color;
#else
  vec2 half_size = v_size * 0.5;
  vec2 p = (v_uv - 0.5) * v_size;
  float dist;
#if UI_KIND == 2
  dist = length(p) - min(half_size.x, half_size.y);
#elif UI_KIND == 3
  float edge = max(abs(v_uv.y - 0.5) * 2.0 - (1.0 - v_uv.x), -v_uv.x);
  dist = edge * min(v_size.x, v_size.y) * 0.5;
#elif UI_KIND == 4
  vec2 q = abs(p) - half_size;
  dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
#else
  float r = min(v_shape.y, min(half_size.x, half_size.y));
  vec2 q = abs(p) - half_size + r;
  dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
#endif
  float alpha = clamp(0.5 - dist, 0.0, 1.0);
  vec4 c = v_color;
#if UI_KIND == 0
  if (v_shape.z > 0.0) {
    float inner = clamp(0.5 - (dist + v_shape.z), 0.0, 1.0);
    c.rgb = mix(c.rgb * 0.55, c.rgb, inner);
  }
#endif
  o_color = vec4(c.rgb, c.a * alpha);
#endif
}
)";

}  // namespace rr::app::shaders
