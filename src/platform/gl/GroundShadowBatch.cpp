/*
 * Bakes ground shadow meshes into one vertex and index buffer, already moved to world space, and
 * draws the visible parts in few calls. update() hashes the frame's list and calls rebuild() only
 * when the key differs from the stored one; rebuild() records one run per item, in list order,
 * which draw() then walks. init() has to come first, and update() before draw(), or the runs
 * describe an older list.
 */
#include "GroundShadowBatch.h"

#include <cstddef>

#include "FrameView.h"
#include "GlUtil.h"
#include "Hash.h"

namespace gl {

void GroundShadowBatch::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Both the index buffer and the attribute sources are recorded in vao_ here; rebuild() later
    // replaces only the buffers' contents, so the layout is set just once.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    setVertexLayout(sizeof(ColorVertex), {{3, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, position)},
                                          {2, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, uv)},
                                          {4, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, color)}});
    glBindVertexArray(0);
}

void GroundShadowBatch::shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint* b : {&vbo_, &ibo_})
        if (*b) glDeleteBuffers(1, b);
    vao_ = vbo_ = ibo_ = 0;
    // Back to the key of an empty list, so a non-empty one is built again after another init().
    key_ = 0;
    runs_.clear();
}

void GroundShadowBatch::update(const FrameView& view) {
    std::uint64_t key = kHashSeed;
    for (const DrawItem* it : view.groundShadows) {
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->renderer)));
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->mesh)));
        key = hashMix(key, hashMatrix(it->world));
        key = hashFloat(key, it->renderer->drawDistance);
        key = hashFloat(key, materialFor(*it->renderer, 0).color.a);
    }
    // Without this an empty list would hash to kHashSeed, differ from the initial 0 and trigger a
    // rebuild with nothing in it.
    if (view.groundShadows.empty()) key = 0;
    if (key == key_) return;
    key_ = key;
    rebuild(view);
}

void GroundShadowBatch::rebuild(const FrameView& view) {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    for (const DrawItem* it : view.groundShadows) {
        const host::Mesh& mesh = *it->mesh;
        const host::Color c = materialFor(*it->renderer, 0).color;
        // Shifts the mesh's indices to its place in the shared buffer: after a mesh of 4 vertices,
        // index 2 becomes 6.
        const std::uint32_t base = std::uint32_t(vertices_.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const host::Vec3 p = it->world.transformPoint(mesh.positions[i]);
            const float fade = i < mesh.uvs.size() ? mesh.uvs[i].x : 0.0f;
            vertices_.push_back({{p.x, p.y, p.z}, {fade, 0.0f}, {c.r, c.g, c.b, c.a}});
        }
        Run run{std::uint32_t(indices_.size()), 0, mesh.bounds.transformed(it->world),
                it->renderer->drawDistance};
        const size_t whole = mesh.indices.size() - mesh.indices.size() % 3;
        for (size_t k = 0; k < whole; k += 3) {
            const std::uint32_t a = mesh.indices[k], b = mesh.indices[k + 1], d = mesh.indices[k + 2];
            if (a >= mesh.positions.size() || b >= mesh.positions.size() || d >= mesh.positions.size())
                continue;
            indices_.insert(indices_.end(), {base + a, base + b, base + d});
        }
        run.count = std::uint32_t(indices_.size()) - run.first;
        runs_.push_back(run);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ColorVertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // The copies on the CPU are not needed once sent.
    vertices_.clear();
    indices_.clear();
}

void GroundShadowBatch::draw(FrameView& view) {
    if (runs_.empty()) return;
    glBindVertexArray(vao_);
    std::uint32_t first = 0, count = 0; // the runs in view gathered so far
    auto flush = [&] {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       byteOffset(first * sizeof(std::uint32_t)));
        ++view.stats->drawCalls;
        view.stats->triangles += int(count / 3);
        count = 0;
    };
    for (const Run& r : runs_) {
        if (r.count == 0 || !view.visible(r.worldBox, r.drawDistance)) continue;
        // Runs lie end to end, so an unseen one leaves a gap: with runs of 6 at 0, 6, 12 and 18
        // and the third out of view, one call draws 0 to 11 and another starts at 18.
        if (count > 0 && first + count != r.first) flush();
        if (count == 0) first = r.first;
        count += r.count;
    }
    // The last stretch has no following run to trigger its draw.
    flush();
    glBindVertexArray(0);
}

} // namespace gl
