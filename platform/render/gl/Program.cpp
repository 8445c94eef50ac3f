/*
 * Turns shader text into a linked GL program. Build compiles the vertex stage, then the fragment
 * stage, links both and only then replaces the program held in id_, so a failed rebuild leaves the
 * earlier one in use. Failures at any step come back as one line of text naming the shader and the
 * step. A GL context must be current for building and for destruction.
 */
#include "platform/render/gl/Program.h"

#include <iterator>
#include <string>

namespace platform::gl {

namespace {

const char* const kDesktopPrelude = "#version 330 core\n";
// ES fragment shaders have no default precision for float or sampler2DShadow, so without these
// lines such declarations would not compile.
const char* const kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL, which the loop below strips; at least one byte
    // is kept when there is no log.
    std::string log(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    for (char& c : log)
        if (c == '\n') c = ' ';
    return log;
}

GLuint Compile(GLenum stage, std::initializer_list<const char*> source, bool es, std::string& error) {
    const char* parts[8];
    GLsizei n = 0;
    // The prelude goes first because #version must precede all other code.
    parts[n++] = es ? kEsPrelude : kDesktopPrelude;
    for (const char* part : source)
        if (n < GLsizei(std::size(parts))) parts[n++] = part;
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, n, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, std::initializer_list<const char*> vertexSource,
                    std::initializer_list<const char*> fragmentSource, bool es, std::string& error) {
    std::string detail;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, es, detail);
    if (!vs) {
        error = std::string("shader ") + name + " (vertex): " + detail;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, es, detail);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader ") + name + " (fragment): " + detail;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program, so both the failed
    // and the successful link are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("shader ") + name + " (link): " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace platform::gl
