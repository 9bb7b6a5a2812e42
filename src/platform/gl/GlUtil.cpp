/*
 * Builds shader programs in two steps and fills textures and vertex layouts. startProgram issues
 * the compiles and the link without asking for their results, so several builds can be started
 * before finishProgram queries the first, which may wait for the driver. finishProgram then hands
 * the program to the caller or reports the error, and either way empties the ProgramBuild.
 * Textures go up with a mip chain computed on the CPU when they are smooth, and with level 0 alone
 * otherwise.
 */
#include "GlUtil.h"

#include <cstdint>

#include "MipChain.h"

namespace gl {

namespace {

// Bytes a texel of an unsigned-byte upload of `format`.
int channelsOf(GLenum format) {
    switch (format) {
    case GL_RED:
        return 1;
    case GL_RG:
        return 2;
    case GL_RGB:
        return 3;
    default:
        return 4;
    }
}

} // namespace

ProgramBuild startProgram(const char* vs, const char* fs) {
    ProgramBuild b;
    b.vertex = glCreateShader(GL_VERTEX_SHADER);
    b.fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(b.vertex, 1, &vs, nullptr);
    glShaderSource(b.fragment, 1, &fs, nullptr);
    glCompileShader(b.vertex);
    glCompileShader(b.fragment);
    b.program = glCreateProgram();
    glAttachShader(b.program, b.vertex);
    glAttachShader(b.program, b.fragment);
    glLinkProgram(b.program);
    return b;
}

// Deletes whichever objects exist and zeroes the names, so a second call on the same build does
// nothing.
void dropProgram(ProgramBuild& b) {
    if (b.program) glDeleteProgram(b.program);
    if (b.vertex) glDeleteShader(b.vertex);
    if (b.fragment) glDeleteShader(b.fragment);
    b = {};
}

// Returns 0 on failure, with the reason in `error`; an empty build also returns 0 but leaves
// `error` as it was. On success the caller owns the program.
GLuint finishProgram(ProgramBuild& b, std::string& error) {
    if (!b.program) return 0;
    GLint ok = 0;
    glGetProgramiv(b.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A shader that did not compile says why better than the link does.
        char log[2048] = {};
        const char* what = "program link failed: ";
        for (GLuint s : {b.vertex, b.fragment}) {
            GLint compiled = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
            if (!compiled) {
                glGetShaderInfoLog(s, sizeof log, nullptr, log);
                what = "shader compile failed: ";
                break;
            }
        }
        // Still empty when both shaders compiled, or when the failed one left no log; the link's
        // log is used then.
        if (log[0] == '\0') glGetProgramInfoLog(b.program, sizeof log, nullptr, log);
        error = std::string(what) + log;
        dropProgram(b);
        return 0;
    }
    // Linked: the shaders are no longer needed.
    glDetachShader(b.program, b.vertex);
    glDetachShader(b.program, b.fragment);
    glDeleteShader(b.vertex);
    glDeleteShader(b.fragment);
    const GLuint p = b.program;
    b = {};
    return p;
}

GLuint linkProgram(const char* vs, const char* fs, std::string& error) {
    ProgramBuild b = startProgram(vs, fs);
    return finishProgram(b, error);
}

void fillTexture(GLuint t, GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                 bool smooth) {
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed: a GL_RED picture 3 wide has 3-byte rows, which the default
    // alignment of 4 would read as 4. The setting stays in the context afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (!smooth) return;
    // The levels are made here: the driver's glGenerateMipmap starts a shader on its
    // first use per format, which costs 100-200 ms on software GL (MipChain.h).
    int level = 0;
    // The chain starts below the full picture, so its first entry goes to level 1.
    for (const MipLevel& m :
         mipChain(static_cast<const std::uint8_t*>(pixels), width, height, channelsOf(format)))
        glTexImage2D(GL_TEXTURE_2D, ++level, internalFormat, m.width, m.height, 0, format, GL_UNSIGNED_BYTE,
                     m.texels.data());
}

GLuint makeTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                   bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    fillTexture(t, internalFormat, width, height, format, pixels, smooth);
    if (smooth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        // GL's default minifying filter needs mip levels; with only level 0 uploaded the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t;
}

// An attribute's place in the list is its shader location, so the order must match the shader's.
// The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the call.
void setVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    GLuint index = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.components, a.type, a.normalized, stride, byteOffset(a.offset));
        ++index;
    }
}

} // namespace gl
