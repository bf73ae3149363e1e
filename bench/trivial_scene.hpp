// The floor of what a frame can cost on this machine: a clear and one flat triangle over the
// whole target. The benchmarks draw it in the same run as the game's frames and report the
// game's figures as a ratio to it, which stays comparable when the machine is busy.
#pragma once

#include "app/render/gl.hpp"
#include "app/render/gl_program.hpp"

namespace rr::app {

class TrivialScene {
 public:
  TrivialScene() = default;
  TrivialScene(const TrivialScene&) = delete;
  TrivialScene& operator=(const TrivialScene&) = delete;
  ~TrivialScene() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  bool init() {
    glGenVertexArrays(1, &vao_);
    return program_.build("trivial", R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
})",
                          R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(0.4, 0.5, 0.6, 1.0); })");
  }
  void draw(int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program_.use();
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
  }

 private:
  GlProgram program_;
  GLuint vao_ = 0;
};

}  // namespace rr::app
