#pragma once
// Owners of OpenGL names: each deletes its object when it goes out of scope. Only the desktop
// runtime includes this (it needs a current GL context).
#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace engine::gl {

template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  ~Name() { reset(); }
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

inline void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void deleteProgram(GLuint id) { glDeleteProgram(id); }

using Buffer = Name<deleteBuffer>;
using VertexArray = Name<deleteVertexArray>;
using TextureName = Name<deleteTexture>;
using Framebuffer = Name<deleteFramebuffer>;
using ProgramName = Name<deleteProgram>;

inline Buffer makeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
inline VertexArray makeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
inline TextureName makeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return TextureName(id);
}
inline Framebuffer makeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Framebuffer(id);
}

// The #version line of the current context's GLSL: 3.30 core, or ES 3.00 on an ES context.
const char* glslVersion();
// The first lines of every shader for the current context: GLSL 3.30 core on desktop GL, GLSL ES
// 3.00 on ES with high precision in both stages (uniforms shared by the stages must agree, and
// the fog pass rebuilds depth, which medium precision cannot hold).
std::string glslHeader();

// A linked program from vertex and fragment source without a #version line (the text is kept
// within what both GLSL 3.30 and ES 3.00 accept; glslHeader() goes first). Empty, with the
// compiler's log in `error`, when either stage or the link fails.
ProgramName buildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                         std::string& error);

}  // namespace engine::gl
