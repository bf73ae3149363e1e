/*
 * Turns a vertex and a fragment source into a linked GL program and answers where its uniforms
 * are. Each source is first adapted to the running GL, then compiled, and the two shaders are
 * linked into the id that the uniform lookup and the destructor use. A GL context must be current
 * for building, lookup and destruction alike.
 */
#include "app/render/gl_program.hpp"

#include <string_view>
#include <vector>

#include "platform/engine/log.hpp"

namespace rr::app {

namespace {
// The shaders are written for GL 3.3 core; WebGL 2 compiles the same bodies under its own version
// line with explicit precisions. Only the desktop has clip distances (RR_CLIP_DISTANCE).
std::string for_this_gl(const char* src) {
  std::string_view text(src);
  constexpr std::string_view kDesktop = "#version 330 core";
  // Only a source that starts with exactly this line is adapted; a leading space or newline sends
  // it through unchanged.
  if (!text.starts_with(kDesktop)) return std::string(text);
  // The body still begins with the newline that ended the version line, which is why the text put
  // before it has none at its end.
  std::string_view body = text.substr(kDesktop.size());
#ifdef __EMSCRIPTEN__
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2DShadow;" +
         std::string(body);
#else
  return std::string(kDesktop) + "\n#define RR_CLIP_DISTANCE 1" + std::string(body);
#endif
}

GLuint compile(const std::string& name, GLenum kind, const char* source) {
  std::string text = for_this_gl(source);
  // Points into `text`, which must live until glShaderSource has copied it.
  const char* src = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> msg(4096);
    glGetShaderInfoLog(s, static_cast<GLsizei>(msg.size()), nullptr, msg.data());
    Log::info("render: shader " + name + " failed: " + msg.data());
    glDeleteShader(s);
    // GL never names a shader 0, so 0 can stand for failure.
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vs, const char* fs) {
  GLuint v = compile(name + ".vert", GL_VERTEX_SHADER, vs);
  GLuint f = compile(name + ".frag", GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return false;
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> msg(4096);
    glGetProgramInfoLog(id_, static_cast<GLsizei>(msg.size()), nullptr, msg.data());
    Log::info("render: program " + name + " failed to link: " + msg.data());
    return false;
  }
  return true;
}

// Asks GL once per name. A name the program doesn't use gives -1, which is cached too and which
// the glUniform calls silently ignore.
GLint GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace rr::app
