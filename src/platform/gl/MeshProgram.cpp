/*
 * Draws lit meshes submesh by submesh with one shared shader program. init() only starts the
 * build, and finish() must succeed before use() or draw(), as it fetches the program and its
 * uniform locations. use() sets what holds for the frame, then draw() sets the model and each
 * submesh's material.
 */
#include "MeshProgram.h"

#include <cstdint>

#include "FrameView.h"
#include "GlUtil.h"
#include "GpuCache.h"
#include "Shaders.h"

namespace gl {

bool MeshProgram::init(std::string&) {
    build = startProgram(shaders::kMeshVertex, shaders::kMeshFragment);
    return true;
}

bool MeshProgram::finish(std::string& error) {
    // finishProgram() uses the build up, so a repeat call has to stop here.
    if (program) return true;
    program = finishProgram(build, error);
    if (!program) return false;
    uniforms.find(program);
    return true;
}

void MeshProgram::shutdown() {
    dropProgram(build);
    if (program) glDeleteProgram(program);
    program = 0;
}

void MeshProgram::use(const FrameView& view) {
    glUseProgram(program);
    setSceneUniforms(uniforms, view.viewProj, view.cameraPosition, *view.camera);
}

void MeshProgram::setModel(const host::Mat4& world) {
    host::Mat3 nm = host::Mat3::normalMatrix(world);
    glUniformMatrix4fv(uniforms.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, nm.m);
}

void MeshProgram::draw(const DrawItem& it, bool seeThrough, RenderStats& stats) {
    setModel(it.world);
    setBackFaceCulling(it.renderer->backFaceCulling);
    glBindVertexArray(it.gpu->vao);
    for (size_t s = 0; s < it.gpu->submeshes.size(); ++s) {
        auto [first, count] = it.gpu->submeshes[s];
        if (count == 0) continue;
        const host::Material& m = materialFor(*it.renderer, s);
        if (transparent(m) != seeThrough) continue;
        // Attributes 2 to 4 have no array in the vertex arrays GpuCache builds, so these constants
        // reach every vertex of the call.
        glVertexAttrib4f(2, m.color.r, m.color.g, m.color.b, m.color.a);
        glVertexAttrib4f(3, m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f);
        glVertexAttrib4f(4, m.metallic, m.smoothness, m.grain, 0.0f);
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       byteOffset(first * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(count / 3);
    }
}

} // namespace gl
