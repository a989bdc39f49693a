/*
 * Builds a shader program from two sources and sets its uniforms. The constructor compiles both
 * stages, links them and stores the id only when everything has succeeded, so a zero id marks
 * every kind of failure. The setters go through Location, which remembers what the driver
 * answered, and they write to whichever program is in use, so glUseProgram must come first.
 */
#include "platform/gl/GlProgram.h"

#include <array>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

namespace tarnwick {

namespace {

// The first line of a driver's log, without its line ends.
std::string FirstLine(std::string log) {
    // Cuts at whichever line end comes first: "bad\r\nmore" gives "bad".
    std::size_t end = log.find_first_of("\r\n");
    if (end != std::string::npos) log.resize(end);
    return log.empty() ? "no reason given" : log;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing zero; passing c_str() on drops it, and an empty
    // log becomes FirstLine's stock answer.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return FirstLine(log.c_str());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    return FirstLine(log.c_str());
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource,
                     std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex stage has already compiled, so it has to be released here.
        glDeleteShader(vertex);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes when the program does,
    // so both can be let go whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "does not link: " + ProgramLog(program);
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

GLuint GlProgram::Compile(GLenum stage, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    // The view need not end in a zero, so its length is passed along.
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const char* name = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        error = std::string("its ") + name + " shader does not compile: " + ShaderLog(shader);
        // On failure nothing is left for the caller to delete; 0 is never a real shader name.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLint GlProgram::Location(const char* name) {
    for (const Known& known : known_) {
        // Compares pointers, not text: a name must stay at its address and keep its wording for
        // the program's life. The same text at another address just adds a second entry.
        if (known.name == name) return known.location;
    }
    GLint location = id_ != 0 ? glGetUniformLocation(id_, name) : -1;
    // A -1 is kept too, so a missing uniform is asked for once; GL ignores values set at -1.
    known_.push_back({name, location});
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}

void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}

void GlProgram::Set(const char* name, float x, float y) {
    glUniform2f(Location(name), x, y);
}

void GlProgram::Set(const char* name, const Color& value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}

void GlProgram::Set(const char* name, const Vector4& value) {
    glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}

void GlProgram::Set(const char* name, const Matrix4x4& value) {
    // GL_FALSE means no transposing, so data() has to run column by column.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.data());
}

void GlProgram::Set3x3(const char* name, const Matrix4x4& value) {
    // Packed by column, as GL reads it: row 1 of column 2 lands at 2 * 3 + 1 = 7.
    std::array<float, 9> m{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            m[static_cast<std::size_t>(column * 3 + row)] = value(row, column);
    }
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, m.data());
}

void GlProgram::SetArray(const char* name, const float* values, int count) {
    glUniform1fv(Location(name), count, values);
}

void GlProgram::SetArray(const char* name, const int* values, int count) {
    glUniform1iv(Location(name), count, values);
}

void GlProgram::SetArray2(const char* name, const float* pairs, int count) {
    // The count is in pairs, not floats: 3 reads six floats. SetArray4 likewise reads four for
    // each one counted.
    glUniform2fv(Location(name), count, pairs);
}

void GlProgram::SetArray4(const char* name, const float* quads, int count) {
    glUniform4fv(Location(name), count, quads);
}

}  // namespace tarnwick
