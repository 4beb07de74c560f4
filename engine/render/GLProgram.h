#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program with its uniform locations looked up once.
class GLProgram {
 public:
  GLProgram() = default;
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  bool Build(const char* vertexSource, const char* fragmentSource, const char* label, std::string* error);
  void Use() const;
  int Uniform(const char* name);
  void Release();
  std::uint32_t id() const { return id_; }

 private:
  std::uint32_t id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
