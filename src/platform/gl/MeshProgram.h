// The lit mesh program, shared by the passes that draw meshes (opaque and see-through)
// and the still-scenery batch. Material values come as constant vertex attributes,
// so single meshes and the batch (which carries them per vertex) use one program.
#pragma once

#include <GLES3/gl3.h>

#include <string>

#include "GlUtil.h"
#include "SceneLighting.h"

namespace gl {

struct DrawItem;
struct FrameView;
struct RenderStats;

class MeshProgram {
public:
    GLuint program = 0;
    SceneUniforms uniforms;
    ProgramBuild build; ///< started by init(), taken by finish()

    /// Starts the program (RenderPass::init).
    bool init(std::string& error);
    /// Takes the linked program and its uniforms (RenderPass::finish).
    bool finish(std::string& error);
    void shutdown();
    /// Puts the program in use with the frame's camera and light.
    void use(const FrameView& view);
    /// Sets the model matrix (and the normal matrix made from it).
    void setModel(const host::Mat4& world);
    /// Draws the item's submeshes whose material is see-through (or, when false, opaque).
    void draw(const DrawItem& item, bool seeThrough, RenderStats& stats);
};

} // namespace gl
