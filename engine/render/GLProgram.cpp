/*
 * Compiles a vertex and a fragment shader, links them and keeps the program, with a map of uniform
 * locations filled on demand. Build starts by releasing the old program, so a failed build leaves
 * the object empty, with id 0.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so an empty log still reads as a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, with nothing left to delete.
GLuint Compile(GLenum type, const char* source, const std::string& label, std::string* error) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error) *error = label + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + InfoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool GLProgram::Build(const char* vertexSource, const char* fragmentSource, const char* label, std::string* error) {
  Release();
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = std::string(label) + " program: " + InfoLog(p, true);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void GLProgram::Use() const { glUseProgram(id_); }

int GLProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A missing name is cached as -1 too, which glUniform calls silently ignore.
  uniforms_.emplace(name, loc);
  return loc;
}

void GLProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  // Locations belong to one linked program and mean nothing in the next.
  uniforms_.clear();
}

}  // namespace engine
