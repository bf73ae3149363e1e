// A linked GLSL program with cached uniform locations.
#pragma once

#include <string>
#include <unordered_map>

#include "app/render/gl.hpp"
#include "app/render/mat4.hpp"

namespace rr::app {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure logs the compiler's message under `name` and returns false.
  bool build(const std::string& name, const char* vertex_src, const char* fragment_src);
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint uniform(const char* name);
  void set(const char* name, float v) { glUniform1f(uniform(name), v); }
  void set(const char* name, int v) { glUniform1i(uniform(name), v); }
  void set(const char* name, const Vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
  void set(const char* name, float x, float y) { glUniform2f(uniform(name), x, y); }
  void set(const char* name, float x, float y, float z, float w) {
    glUniform4f(uniform(name), x, y, z, w);
  }
  void set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.data());
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace rr::app
