// Small OpenGL ES 3 helpers every pass uses: a program from two shader sources,
// a texture from pixels, and the attribute layout of a vertex buffer.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace gl {

/// A linked program, or 0 with the compiler's or linker's words in `error`.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

/// A program whose compile and link the driver may still be working on. In the browser
/// each status query waits on the GPU process, so a renderer starts every program first,
/// goes on with other work, and asks how they went only when it first draws.
struct ProgramBuild {
    GLuint program = 0, vertex = 0, fragment = 0;
};
/// Sends both shaders and the link to the driver without waiting for any of them.
ProgramBuild startProgram(const char* vertexSource, const char* fragmentSource);
/// The program of a started build once linked, or 0 with the compiler's or linker's
/// words in `error`; the build is used up either way (0 again for an empty build).
GLuint finishProgram(ProgramBuild& build, std::string& error);
/// Frees what a started build holds (a build never finished, as on a failed start).
void dropProgram(ProgramBuild& build);

/// A 2D texture made from `pixels` (rows packed tightly), left bound to the active
/// unit. Smooth: mipmaps, trilinear filtering and clamped edges; else nearest texels.
GLuint makeTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                   bool smooth);
/// Gives texture `t` (made by makeTexture, as smooth or not as then) new pixels of the
/// same format, its mipmaps too; left bound to the active unit.
void fillTexture(GLuint t, GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                 bool smooth);

/// One vertex attribute: components, their type, whether integers read as 0 to 1, and
/// the byte offset in the vertex.
struct VertexAttribute {
    GLint components;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
};
/// Gives the bound vertex array attributes 0, 1, ... in the order listed, all read
/// from the bound array buffer with `stride` bytes per vertex.
void setVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes);

/// Turns skipping the faces turned away from the camera on or off. Meshes wind their
/// front faces clockwise as seen from the front (host::Mesh's convention).
inline void setBackFaceCulling(bool on) {
    if (!on) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

/// An index or attribute byte offset as GL takes it.
inline const void* byteOffset(std::size_t bytes) {
    // GL's API takes buffer offsets as pointers; this is the one place that makes one.
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace gl
