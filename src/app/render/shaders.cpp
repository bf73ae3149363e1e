#include "app/render/shaders.hpp"

namespace rr::app::shaders {

// Faces are flat, so their lighting is worked out once per vertex; only the shadow and the fog
// vary across a face. Paint vertices (alpha 0) take the renderable's colour.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
uniform vec4 u_tint;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform float u_emissive;
out vec3 v_world;
out vec3 v_base;
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_shadow;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  vec3 n = normalize(mat3(u_model) * a_normal);
  v_base = mix(u_tint.rgb * a_color.rgb, a_color.rgb, a_color.a);
  float hemi = 0.5 + 0.5 * n.y;
  v_ambient = mix(vec3(0.22, 0.2, 0.18), vec3(0.42, 0.47, 0.55), hemi) + vec3(u_emissive);
  v_sun = u_sun_color * max(dot(n, -u_sun_dir), 0.0);
  // The sun's projection is orthographic: no divide, and it interpolates exactly.
  v_shadow = (u_light_vp * w).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.0015);
  gl_Position = u_view_proj * w;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_base;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_shadow;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform float u_fog_start;
uniform float u_fog_scale;
uniform float u_alpha;
uniform int u_shadows;
uniform sampler2DShadow u_shadow_map;
out vec4 o_color;
void main() {
  vec3 base = v_base;
  vec3 p = v_shadow;
  // One filtered fetch: linear filtering of a compare texture blends four depth tests.
  float shadow = (u_shadows == 0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0)
                     ? 1.0 : texture(u_shadow_map, p);
  vec3 color = base * (v_ambient + v_sun * shadow);
  // Linear fog per pixel (the floor's triangles are far too large to fog per vertex).
  float fog = clamp((length(v_world - u_camera) - u_fog_start) * u_fog_scale, 0.0, 0.85);
  o_color = vec4(mix(color, u_fog_color, fog), u_alpha);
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
