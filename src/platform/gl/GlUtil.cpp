#include "GlUtil.h"

#include <cstdint>

#include "MipChain.h"

namespace gl {

namespace {

GLuint compileShader(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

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

GLuint linkProgram(const char* vs, const char* fs, std::string& error) {
    GLuint v = compileShader(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compileShader(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void fillTexture(GLuint t, GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                 bool smooth) {
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (!smooth) return;
    // The levels are made here: the driver's glGenerateMipmap starts a shader on its
    // first use per format, which costs 100-200 ms on software GL (MipChain.h).
    int level = 0;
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t;
}

void setVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    GLuint index = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.components, a.type, a.normalized, stride, byteOffset(a.offset));
        ++index;
    }
}

} // namespace gl
