/*
 * Collects triangles in `vertices` and uploads the whole list at each draw(). init() needs a
 * current GL context and comes before draw(), which leaves the list filled: emptying it is up to
 * the caller.
 */
#include "BillboardBuffer.h"

#include <cstddef>

#include "GlUtil.h"
#include "Renderer.h"

namespace gl {

void BillboardBuffer::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    setVertexLayout(sizeof(ColorVertex), {{3, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, position)},
                                          {2, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, uv)},
                                          {4, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, color)}});
    glBindVertexArray(0);
}

void BillboardBuffer::shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    // Zeroed names make a second shutdown() do nothing.
    vao_ = vbo_ = 0;
}

void BillboardBuffer::draw(RenderStats& stats) {
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so glBufferData needs it set here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ColorVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    ++stats.drawCalls;
    stats.triangles += int(vertices.size() / 3);
}

} // namespace gl
