/*
 * Compiles and links shader programs to suit the kind of GL context that is current.
 * buildProgram() sends both stages through compileStage(), which puts glslHeader() in front of
 * each body, and then links them. A failure at either step leaves the driver's log in error and
 * gives an empty ProgramName.
 */
#include "platform/desktop/GlObjects.h"

namespace engine::gl {

namespace {
GLuint compileStage(GLenum type, const std::string& body, const char* name, std::string& error) {
  const GLuint s = glCreateShader(type);
  const std::string header = glslHeader();
  const char* parts[] = {header.c_str(), body.c_str()};
  // With null lengths GL reads both parts up to their terminators, so header must live until this
  // call has copied them.
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader \"") + name + "\" (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

const char* glslVersion() { return epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es"; }

std::string glslHeader() {
  return std::string(glslVersion()) + (epoxy_is_desktop_gl() ? "\n" : "\nprecision highp float;\nprecision highp int;\n");
}

ProgramName buildProgram(const char* name, const std::string& vs, const std::string& fs, std::string& error) {
  const GLuint v = compileStage(GL_VERTEX_SHADER, vs, name, error);
  if (!v) return {};
  const GLuint f = compileStage(GL_FRAGMENT_SHADER, fs, name, error);
  if (!f) {
    glDeleteShader(v);
    return {};
  }
  ProgramName p(glCreateProgram());
  glAttachShader(p.get(), v);
  glAttachShader(p.get(), f);
  glLinkProgram(p.get());
  // Attached shaders are only marked for deletion here and go with the program, so a failed link
  // frees them too.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.get(), sizeof log, nullptr, log);
    error = std::string("shader \"") + name + "\" (link): " + log;
    return {};
  }
  return p;
}

}  // namespace engine::gl
