// GlProgram: one linked shader program with its uniform locations looked up once.
#pragma once

#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/gl.h"

namespace eng {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two bodies under the header of this GL flavour.
    // Throws std::runtime_error carrying the compiler's log.
    void Build(const std::string& name, const std::string& vertexBody,
               const std::string& fragmentBody, bool es = gl::kGles);
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }

    GLint Location(const char* name);
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::vec4& v) {
        glUniform4f(Location(name), v.x, v.y, v.z, v.w);
    }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace eng
