#include "ShadowPass.h"

#include <algorithm>
#include <unordered_map>

#include "FrameView.h"
#include "GlUtil.h"
#include "SceneLighting.h"
#include "Shaders.h"
#include "host/GameObject.h"
#include "host/Host.h"

namespace gl {

using host::Mat4;
using host::Vec2;
using host::Vec3;

namespace {
constexpr float kPenumbra = 0.35f;    ///< m over which the sun's shadow fades at its edge
constexpr float kSunAlpha = 0.42f;    ///< darkness of the sun's shadow
constexpr float kContactAlpha = 0.5f; ///< darkness of the ellipse right under the owner
} // namespace

bool ShadowPass::init(std::string&) {
    build_ = startProgram(shaders::kBillboardVertex, shaders::kShadowFragment);
    quads_.init();
    ground_.init();
    return true;
}

bool ShadowPass::finish(std::string& error) {
    if (program_) return true;
    program_ = finishProgram(build_, error);
    if (!program_) return false;
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    return true;
}

void ShadowPass::shutdown() {
    dropProgram(build_);
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    quads_.shutdown();
    ground_.shutdown();
}

void ShadowPass::draw(FrameView& view) {
    if (view.host && !view.host->settings().shadows) return; // the low graphics setting
    struct Owner {
        Mat4 world;
        Vec3 lo, hi;
        std::vector<const DrawItem*> items;
    };
    std::unordered_map<const host::GameObject*, Owner> owners;
    for (const DrawItem& it : view.items) {
        if (!it.renderer->castShadow || it.renderer->groundShadow) continue;
        auto [at, fresh] = owners.try_emplace(it.owner);
        Owner& o = at->second;
        if (fresh) o.world = view.world.of(it.owner->transform()).matrix;
        Mat4 toOwner = o.world.affineInverse() * it.world;
        host::Bounds lb = it.mesh->bounds.transformed(toOwner);
        Vec3 lo = lb.min(), hi = lb.max();
        if (o.items.empty()) {
            o.lo = lo;
            o.hi = hi;
        } else {
            o.lo = {std::min(o.lo.x, lo.x), std::min(o.lo.y, lo.y), std::min(o.lo.z, lo.z)};
            o.hi = {std::max(o.hi.x, hi.x), std::max(o.hi.y, hi.y), std::max(o.hi.z, hi.z)};
        }
        o.items.push_back(&it);
    }
    quads_.vertices.clear();
    const Vec3 towardSun = sunDirection();
    for (auto& [owner, o] : owners) {
        Vec3 ext = (o.hi - o.lo) * 0.5f;
        if (ext.y < 0.1f || std::max(ext.x, ext.z) > 12.0f) continue;
        const Mat4 toWorld = o.world;
        points_.clear();
        Mat4 fromWorld = toWorld.affineInverse();
        for (const DrawItem* it : o.items) {
            Mat4 toOwner = fromWorld * it->world;
            for (const Vec3& p : sun_.supportOf(it->mesh)) points_.push_back(toOwner.transformPoint(p));
        }
        // The ground is where the lowest point stands (the tyres' contact), not the
        // bottom of the boxes: a spinning wheel's box reaches below the road.
        float groundY = o.lo.y;
        if (!points_.empty()) {
            groundY = points_[0].y;
            for (const Vec3& p : points_) groundY = std::min(groundY, p.y);
        }
        auto vertex = [&](Vec2 p, float alpha) {
            Vec3 w = toWorld.transformPoint({p.x, groundY, p.y});
            w.y += 0.05f; // above the road (or a turntable the wheels sink into a little)
            return ColorVertex{{w.x, w.y, w.z}, {0.0f, 0.0f}, {0.02f, 0.02f, 0.03f, alpha}};
        };

        // The sun's shadow: the outline of what the owner holds, cast along the sun.
        Vec3 sunHere = fromWorld.transformVector(towardSun).normalized();
        std::vector<Vec2> line = SunShadow::outline(points_, sunHere, groundY);
        if (!line.empty()) {
            SunShadow::rings(line, kPenumbra, inner_, outer_);
            Vec2 centre;
            for (Vec2 p : inner_) centre = centre + p;
            centre = centre * (1.0f / float(inner_.size()));
            for (size_t i = 0; i < inner_.size(); ++i) {
                size_t j = (i + 1) % inner_.size();
                ColorVertex ci = vertex(centre, kSunAlpha), a = vertex(inner_[i], kSunAlpha),
                            b = vertex(inner_[j], kSunAlpha), oa = vertex(outer_[i], 0.0f),
                            ob = vertex(outer_[j], 0.0f);
                quads_.vertices.insert(quads_.vertices.end(), {ci, a, b, a, oa, ob, a, ob, b});
            }
        }

        // Under the owner, where the sky's light cannot reach.
        Vec3 c = (o.lo + o.hi) * 0.5f;
        float ex = ext.x * 1.25f + 0.15f, ez = ext.z * 1.12f + 0.15f;
        const Vec2 corners[4] = {
            {c.x - ex, c.z - ez}, {c.x + ex, c.z - ez}, {c.x + ex, c.z + ez}, {c.x - ex, c.z + ez}};
        const float uvs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        ColorVertex q[4];
        for (int k = 0; k < 4; ++k) {
            q[k] = vertex(corners[k], kContactAlpha);
            q[k].uv[0] = uvs[k][0];
            q[k].uv[1] = uvs[k][1];
        }
        quads_.pushQuad(q);
    }
    sun_.forgetUnused();
    ground_.update(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, view.viewProj.m);
    // The scenery's shadows first: a car's lies over them where both fall.
    ground_.draw(view);
    if (!quads_.vertices.empty()) quads_.draw(*view.stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace gl
