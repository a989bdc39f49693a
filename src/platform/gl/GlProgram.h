#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct Color;
struct Matrix4x4;
struct Vector4;

// One linked shader program. Uniforms are named by string constants: each name's location is
// asked of the driver once and kept (by the constant's address), so drawing asks nothing and
// allocates nothing once every name has been seen.
class GlProgram {
public:
    // Compiles and links; on failure the program is not valid and `error` holds the driver's
    // first line of complaint.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }

    // -1 when the program has no such uniform (the driver drops unused ones).
    GLint Location(const char* name);

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, float x, float y);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Matrix4x4& value);
    // The upper-left 3x3 of the matrix.
    void Set3x3(const char* name, const Matrix4x4& value);
    // A whole array uniform ("uHue[0]" names its first element).
    void SetArray(const char* name, const float* values, int count);
    void SetArray(const char* name, const int* values, int count);
    void SetArray2(const char* name, const float* pairs, int count);
    void SetArray4(const char* name, const float* quads, int count);

private:
    struct Known {
        const char* name;
        GLint location;
    };

    static GLuint Compile(GLenum stage, std::string_view source, std::string& error);

    GLuint id_ = 0;
    std::vector<Known> known_;
};

}  // namespace tarnwick
