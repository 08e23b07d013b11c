/*
 * Compiles, links and owns one GL program, and remembers its uniform locations. Build puts the
 * shared header in front of both bodies, compiles each stage, links them and only then swaps the
 * new program in. Location answers from a map that Build empties. Each call needs a current GL
 * context.
 */
#include "render/gl_program.h"

#include <stdexcept>
#include <vector>

#include "render/shaders.h"

namespace eng {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte is kept, so an object with no log yields an empty string.
    std::vector<char> text(size_t(len > 0 ? len : 1), '\0');
    program ? glGetProgramInfoLog(object, len, nullptr, text.data())
            : glGetShaderInfoLog(object, len, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& name, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name +
                                 (stage == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
                                 ": " + log);
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(const std::string& name, const std::string& vertexBody,
                      const std::string& fragmentBody, bool es) {
    std::string header = shaders::Header(es);
    GLuint vs = Compile(GL_VERTEX_SHADER, name, header + vertexBody);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, name, header + fragmentBody);
    } catch (...) {
        // Nothing else holds the vertex shader yet, so it would leak if the fragment stage threw.
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program goes, so these can be dropped straight
    // after linking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(p, true);
        glDeleteProgram(p);
        throw std::runtime_error("shader '" + name + "' (link): " + log);
    }
    // A failed Build throws before this point and leaves the earlier program and its locations in
    // use.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
}

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A uniform that is absent gives -1, which is remembered as well; glUniform calls ignore that
    // location.
    GLint loc = glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace eng
