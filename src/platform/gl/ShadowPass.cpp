#include "ShadowPass.h"

#include <algorithm>
#include <unordered_map>

#include "FrameView.h"
#include "GlUtil.h"
#include "Shaders.h"
#include "host/GameObject.h"
#include "host/Host.h"

namespace gl {

using host::Mat4;
using host::Vec3;

bool ShadowPass::init(std::string& error) {
    program_ = linkProgram(shaders::kBillboardVertex, shaders::kShadowFragment, error);
    if (!program_) return false;
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    quads_.init();
    return true;
}

void ShadowPass::shutdown() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    quads_.shutdown();
}

void ShadowPass::draw(FrameView& view) {
    if (view.host && !view.host->settings().shadows) return; // the low graphics setting
    struct Blob {
        Mat4 ownerWorld;
        Vec3 lo, hi;
        bool any = false;
    };
    std::unordered_map<const host::GameObject*, Blob> blobs;
    for (const DrawItem& it : view.items) {
        if (!it.renderer->castShadow) continue;
        Blob& b = blobs[it.owner];
        if (!b.any) b.ownerWorld = view.world.of(it.owner->transform()).matrix;
        Mat4 toOwner = b.ownerWorld.affineInverse() * it.world;
        host::Bounds lb = it.mesh->bounds.transformed(toOwner);
        Vec3 lo = lb.min(), hi = lb.max();
        if (!b.any) {
            b.lo = lo;
            b.hi = hi;
            b.any = true;
        } else {
            b.lo = {std::min(b.lo.x, lo.x), std::min(b.lo.y, lo.y), std::min(b.lo.z, lo.z)};
            b.hi = {std::max(b.hi.x, hi.x), std::max(b.hi.y, hi.y), std::max(b.hi.z, hi.z)};
        }
    }
    quads_.vertices.clear();
    for (auto& [owner, b] : blobs) {
        Vec3 ext = (b.hi - b.lo) * 0.5f;
        if (ext.y < 0.1f || std::max(ext.x, ext.z) > 12.0f) continue;
        Vec3 c = (b.lo + b.hi) * 0.5f;
        float ex = ext.x * 1.25f + 0.15f, ez = ext.z * 1.12f + 0.15f;
        Vec3 corners[4] = {{c.x - ex, b.lo.y, c.z - ez},
                           {c.x + ex, b.lo.y, c.z - ez},
                           {c.x + ex, b.lo.y, c.z + ez},
                           {c.x - ex, b.lo.y, c.z + ez}};
        const float uvs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        ColorVertex q[4];
        for (int k = 0; k < 4; ++k) {
            Vec3 p = b.ownerWorld.transformPoint(corners[k]);
            p.y += 0.05f; // above the road (or a turntable the wheels sink into a little)
            q[k] = {{p.x, p.y, p.z}, {uvs[k][0], uvs[k][1]}, {0.02f, 0.02f, 0.03f, 0.62f}};
        }
        quads_.pushQuad(q);
    }
    if (quads_.vertices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, view.viewProj.m);
    quads_.draw(*view.stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace gl
