#pragma once

#include <initializer_list>
#include <string>

#include "platform/render/gl/GlApi.h"

namespace platform::gl {

// One linked shader program. Sources are written once for both desktop OpenGL 3.3 and OpenGL ES 3.0;
// the version line (and ES's precision defaults) are put in front when building.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Each stage's source is the parts in order.
    bool Build(const char* name, std::initializer_list<const char*> vertexParts,
               std::initializer_list<const char*> fragmentParts, bool es, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // -1 for a uniform the program does not use (setting it is then a no-op).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace platform::gl
