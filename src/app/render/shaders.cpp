#include "app/render/shaders.hpp"

namespace rr::app::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_light;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_color = a_color;
  v_light = u_light_vp * w;
  gl_Position = u_view_proj * w;
}
)";

// Paint vertices (alpha 0) take the renderable's colour; the rest keep their own.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec4 v_light;
uniform vec4 u_tint;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform float u_fog_start;
uniform float u_fog_scale;
uniform float u_emissive;
uniform int u_pattern;
uniform int u_shadows;
uniform sampler2DShadow u_shadow_map;
out vec4 o_color;
float shadow_at(vec3 p) {
  if (u_shadows == 0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // One filtered fetch: linear filtering of a compare texture blends four depth tests.
  return texture(u_shadow_map, p);
}
void main() {
  vec3 base = mix(u_tint.rgb * v_color.rgb, v_color.rgb, v_color.a);
  if (u_pattern == 1) {
    vec2 g = abs(fract(v_world.xz / 4.0) - 0.5);
    float line = step(0.47, max(g.x, g.y));
    vec2 cell = floor(v_world.xz / 4.0);
    float check = mod(cell.x + cell.y, 2.0);
    base *= 0.92 + 0.08 * check;
    base = mix(base, base * 1.35, line * 0.6);
  }
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -u_sun_dir), 0.0);
  vec3 lp = v_light.xyz / v_light.w * 0.5 + 0.5;
  lp.z -= 0.0015;
  float lit = diffuse * shadow_at(lp);
  float hemi = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(vec3(0.22, 0.2, 0.18), vec3(0.42, 0.47, 0.55), hemi);
  vec3 color = base * (ambient + u_sun_color * lit) + base * u_emissive;
  // Linear fog per pixel (the floor's triangles are far too large to fog per vertex).
  float fog = clamp((length(v_world - u_camera) - u_fog_start) * u_fog_scale, 0.0, 0.85);
  color = mix(color, u_fog_color, fog);
  o_color = vec4(color, u_tint.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * u_model * vec4(a_pos, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_sky_rays;
uniform vec3 u_sun_dir;
uniform vec3 u_camera;
out vec4 o_color;
void main() {
  vec4 far = u_sky_rays * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_camera);
  float h = dir.y;
  vec3 horizon = vec3(0.86, 0.78, 0.66);
  vec3 zenith = vec3(0.25, 0.45, 0.78);
  vec3 ground = vec3(0.36, 0.33, 0.3);
  vec3 c = h > 0.0 ? mix(horizon, zenith, sqrt(clamp(h, 0.0, 1.0))) : mix(horizon, ground, clamp(-h * 4.0, 0.0, 1.0));
  // The sun's disc and glow without pow(): a sharp and a soft falloff of the angle to it.
  float sun = max(dot(dir, -u_sun_dir), 0.0);
  c += vec3(1.0, 0.85, 0.6) * (smoothstep(0.9985, 0.9995, sun) * 3.0 + smoothstep(0.8, 1.0, sun) * 0.25);
  o_color = vec4(c, 1.0);
}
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

// UI quads: mode 0 a rounded rectangle with an optional border, 1 a glyph from the font atlas,
// 2 a disc, 3 a triangle pointing right in the quad (arrows, play icons).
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

// a_shape: x = mode, y = corner radius in pixels, z = border width; a_size: the quad in pixels.
const char* const kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shape;
in vec2 v_size;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
  int mode = int(v_shape.x + 0.5);
  if (mode == 1) {
    float a = texture(u_font, v_uv).r;
    o_color = vec4(v_color.rgb, v_color.a * a);
    return;
  }
  float w = v_size.x, h = v_size.y;
  vec2 half_size = vec2(w, h) * 0.5;
  vec2 p = (v_uv - 0.5) * vec2(w, h);
  float dist;
  if (mode == 2) {
    dist = length(p) - min(half_size.x, half_size.y);
  } else if (mode == 3) {
    vec2 q = v_uv;
    float edge = max(abs(q.y - 0.5) * 2.0 - (1.0 - q.x), -q.x);
    dist = edge * min(w, h) * 0.5;
  } else {
    float r = min(v_shape.y, min(half_size.x, half_size.y));
    vec2 q = abs(p) - half_size + r;
    dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  }
  float alpha = clamp(0.5 - dist, 0.0, 1.0);
  vec4 c = v_color;
  if (v_shape.z > 0.0) {
    float inner = clamp(0.5 - (dist + v_shape.z), 0.0, 1.0);
    c.rgb = mix(c.rgb * 0.55, c.rgb, inner);
  }
  o_color = vec4(c.rgb, c.a * alpha);
}
)";

}  // namespace rr::app::shaders
