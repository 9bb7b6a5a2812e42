// Opaque meshes, writing depth: the still-scenery batch, then the moving meshes one
// by one (culled against the view), then the opaque parts of meshes that also have
// see-through ones.
#pragma once

#include "RenderPass.h"
#include "StillBatch.h"

namespace gl {

class MeshProgram;

class OpaquePass : public RenderPass {
public:
    explicit OpaquePass(MeshProgram& program) : program_(program) {}
    bool init(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    MeshProgram& program_;
    StillBatch batch_;
};

} // namespace gl
