#include "SkyPass.h"

#include "FrameView.h"
#include "GlUtil.h"
#include "Shaders.h"

namespace gl {

bool SkyPass::init(std::string& error) {
    program_ = linkProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!program_) return false;
    uniforms_.find(program_);
    // One triangle covering the screen.
    const float tri[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    setVertexLayout(0, {{2, GL_FLOAT, GL_FALSE, 0}});
    glBindVertexArray(0);
    return true;
}

void SkyPass::shutdown() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    program_ = vao_ = vbo_ = 0;
}

void SkyPass::draw(FrameView& view) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    setSceneUniforms(uniforms_, view.viewProj, view.cameraPosition, *view.camera);
    host::Mat4 inv = view.viewProj.inverse();
    glUniformMatrix4fv(uniforms_.inverseViewProj, 1, GL_FALSE, inv.m);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++view.stats->drawCalls;
    view.stats->triangles += 1;
    glDepthMask(GL_TRUE);
}

} // namespace gl
