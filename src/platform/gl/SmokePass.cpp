/*
 * Keeps one simulation per active emitter and turns its puffs into blended quads. draw() first
 * runs simulate(), which advances the systems and discards stale ones, then sorts the puffs of all
 * emitters together and builds their corners on the CPU. The program is started in init() and
 * taken in finish(), which has to succeed before draw() has one to use.
 */
#include "SmokePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FrameView.h"
#include "GlUtil.h"
#include "Shaders.h"
#include "host/Host.h"

namespace gl {

using host::Vec3;

bool SmokePass::init(std::string&) {
    build_ = startProgram(shaders::kBillboardVertex, shaders::kSmokeFragment);
    quads_.init();
    return true;
}

bool SmokePass::finish(std::string& error) {
    if (program_) return true;
    program_ = finishProgram(build_, error);
    if (!program_) return false;
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    return true;
}

void SmokePass::shutdown() {
    dropProgram(build_);
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    quads_.shutdown();
    systems_.clear();
}

void SmokePass::simulate(FrameView& view) {
    host::Host& h = *view.host;
    // With a step of 0 update() returns at once, yet the loop still marks each system as seen, so
    // its puffs survive a repeated frame.
    float dt = view.hostAdvanced ? h.time().frameDeltaTime() : 0.0f;
    for (host::ParticleEmitter* e : h.componentsOf<host::ParticleEmitter>()) {
        const host::GameObject& o = e->gameObject();
        if (!e->enabled || o.isDestroyed() || !o.activeInHierarchy()) continue;
        // The key is only an address, which a later emitter can be given: an entry whose Ref does
        // not yield this emitter is replaced by a new simulation.
        auto it = systems_.find(e);
        if (it == systems_.end() || it->second.emitter.get() != e)
            it = systems_.insert_or_assign(e, System(e, seeds_++ * 2654435761u)).first;
        System& s = it->second;
        Vec3 pos = view.world.of(o.transform()).matrix.column(3);
        // Without this the first puffs would be strewn from lastPosition's initial value to the
        // emitter.
        if (!s.started) s.lastPosition = pos, s.started = true;
        host::Quat rot = o.transform().rotation();
        s.sim.update(dt, s.lastPosition, pos, rot, *e, h.settings().smokeDetail);
        s.lastPosition = pos;
        s.seen = view.frame;
    }
    // An emitter skipped above keeps an old frame number, so its system goes with all its puffs.
    // What remains has a live emitter, which draw() relies on when it dereferences the pointer.
    for (auto it = systems_.begin(); it != systems_.end();) {
        if (!it->second.emitter || it->second.seen != view.frame)
            it = systems_.erase(it);
        else
            ++it;
    }
}

void SmokePass::draw(FrameView& view) {
    simulate(view);
    struct Puff {
        const SmokeParticle* p;
        const host::ParticleEmitter* e;
        float depth;
    };
    std::vector<Puff> all;
    const host::Mat4& v = view.view;
    Vec3 right{v.at(0, 0), v.at(0, 1), v.at(0, 2)}, up{v.at(1, 0), v.at(1, 1), v.at(1, 2)},
        fwd{v.at(2, 0), v.at(2, 1), v.at(2, 2)};
    // The view's translation is left out of the depth: it would shift every puff by the same
    // amount and not change the order. The pointers into the particle lists hold because nothing
    // touches the simulations until the quads are built.
    for (auto& [key, s] : systems_)
        for (const SmokeParticle& p : s.sim.particles())
            all.push_back({&p, s.emitter.get(), host::dot(p.position, fwd)});
    if (all.empty()) return;
    std::sort(all.begin(), all.end(), [](const Puff& a, const Puff& b) { return a.depth > b.depth; });
    quads_.vertices.clear();
    for (const Puff& q : all) {
        // Half the size, as the corners lie that far to both sides of the centre.
        float size = SmokeParticles::sizeOf(*q.p, *q.e) * 0.5f;
        host::Color c = SmokeParticles::colorOf(*q.p, *q.e);
        if (c.a <= 0.003f) continue;
        // Turn each puff a little so overlapping ones do not line up.
        float ang = q.p->spin * 6.2831853f;
        float cs = std::cos(ang), sn = std::sin(ang);
        // Both axes turn together, so the quad stays square: a spin of 0.25 makes ax point along
        // up and ay along minus right.
        Vec3 ax = (right * cs + up * sn) * size, ay = (up * cs - right * sn) * size;
        Vec3 p = q.p->position;
        Vec3 corners[4] = {p - ax - ay, p + ax - ay, p + ax + ay, p - ax + ay};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ColorVertex quad[4];
        for (int k = 0; k < 4; ++k)
            quad[k] = {
                {corners[k].x, corners[k].y, corners[k].z}, {uvs[k][0], uvs[k][1]}, {c.r, c.g, c.b, c.a}};
        quads_.pushQuad(quad);
    }
    view.stats->particles = int(quads_.vertices.size() / 6);
    if (quads_.vertices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // The alpha factors (zero, one) leave the target's own alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Puffs are hidden by nearer solid things but write no depth, or overlapping ones could cut
    // each other out.
    glDepthMask(GL_FALSE);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, view.viewProj.m);
    quads_.draw(*view.stats);
    // Depth writes must come back on, as the mask also governs later depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace gl
