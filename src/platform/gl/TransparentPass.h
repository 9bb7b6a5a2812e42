// See-through surfaces (glass), far to near, blended over everything opaque and
// tested against its depth without writing their own.
#pragma once

#include "RenderPass.h"

namespace gl {

class MeshProgram;

class TransparentPass : public RenderPass {
public:
    explicit TransparentPass(MeshProgram& program) : program_(program) {}
    bool init(std::string&) override { return true; }
    void shutdown() override {}
    void draw(FrameView& view) override;

private:
    MeshProgram& program_;
};

} // namespace gl
