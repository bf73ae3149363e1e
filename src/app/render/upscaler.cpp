/*
 * Compiles a small texture-copy program once, then draws the used corner of a source target over
 * the bound framebuffer. init must succeed before draw, and draw leaves the viewport changed and
 * depth test, blending and culling off.
 */
#include "app/render/upscaler.hpp"

namespace rr::app {

namespace {

// One triangle over the whole target; u_used is the share of the texture the scene fills.
const char* const kVertex = R"(#version 330 core
uniform vec2 u_used;
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p * u_used;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_color;
void main() { o_color = vec4(texture(u_scene, v_uv).rgb, 1.0); }
)";

}  // namespace

Upscaler::~Upscaler() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Upscaler::init() {
  if (!program_.build("upscale", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);
  return true;
}

void Upscaler::draw(const RenderTarget& source, int w, int h, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  // A 640 x 360 scene in a 1280 x 720 source gives 0.5 and 0.5.
  program_.set("u_used", static_cast<float>(w) / static_cast<float>(source.width()),
               static_cast<float>(h) / static_cast<float>(source.height()));
  program_.set("u_scene", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colour_texture());
  // The vertices come from gl_VertexID alone, but a core profile still draws nothing without a
  // vertex array bound.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace rr::app
