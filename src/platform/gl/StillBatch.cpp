#include "StillBatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "FrameView.h"
#include "GlUtil.h"
#include "GpuCache.h"
#include "Hash.h"
#include "MeshProgram.h"

namespace gl {

using host::Vec3;

namespace {
/// A corner's place to the millimetre as one number: x within 524 m of the origin, y
/// within 65 m, z within 67 km (the strip's). False further out, where faces keep
/// their own corners.
bool cornerOf(Vec3 p, std::uint64_t& key) {
    const float mm[3] = {p.x * 1000.0f, p.y * 1000.0f, p.z * 1000.0f};
    const int bits[3] = {20, 17, 27};
    key = 0;
    for (int a = 0; a < 3; ++a) {
        const float half = float(1 << (bits[a] - 1));
        if (!(std::fabs(mm[a]) < half - 1.0f)) return false;
        key = key << bits[a] | std::uint64_t(std::lround(mm[a] + half));
    }
    return true;
}
} // namespace

void StillBatch::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    setVertexLayout(sizeof(Vertex), {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                     {3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal)},
                                     {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, color)},
                                     {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, emission)},
                                     {3, GL_FLOAT, GL_FALSE, offsetof(Vertex, surface)}});
    glBindVertexArray(0);
}

void StillBatch::shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint* b : {&vbo_, &ibo_})
        if (*b) glDeleteBuffers(1, b);
    vao_ = vbo_ = ibo_ = 0;
    key_ = 0;
    indexCount_ = 0;
    runs_.clear();
}

void StillBatch::update(const FrameView& view) {
    std::uint64_t key = kHashSeed;
    for (const DrawItem* it : view.still) {
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->renderer)));
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->mesh)));
        key = hashMix(key, hashMatrix(it->world));
        key = hashFloat(key, it->renderer->drawDistance);
        key = hashMix(key, it->renderer->backFaceCulling ? 1u : 0u);
        for (size_t s = 0; s < it->gpu->submeshes.size(); ++s) {
            const host::Material& m = materialFor(*it->renderer, s);
            for (float f : {m.color.r, m.color.g, m.color.b, m.color.a, m.metallic, m.smoothness, m.grain,
                            m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f})
                key = hashFloat(key, f);
        }
    }
    if (view.still.empty()) key = 0;
    if (key != key_) {
        rebuild(view);
        key_ = key;
    }
    view.stats->batchedMeshes = int(view.still.size());
}

void StillBatch::rebuild(const FrameView& view) {
    ++view.stats->batchRebuilds;
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // The runs that skip their far sides first, then the others, each in the scene's
    // order: runs in view then join into a call or two however the two kinds alternate
    // in the scene (a car's body, trim, lamps and wheels).
    std::vector<const DrawItem*> order;
    order.reserve(view.still.size());
    for (bool culled : {true, false})
        for (const DrawItem* it : view.still)
            if (it->renderer->backFaceCulling == culled) order.push_back(it);
    for (const DrawItem* it : order) {
        const host::Mesh& mesh = *it->mesh;
        runs_.push_back({std::uint32_t(indices_.size()), 0, mesh.bounds.transformed(it->world),
                         it->renderer->drawDistance, it->renderer->backFaceCulling});
        host::Mat3 nm = host::Mat3::normalMatrix(it->world);
        for (size_t s = 0; s < it->gpu->submeshes.size(); ++s) {
            auto [first, count] = it->gpu->submeshes[s];
            const host::Material& m = materialFor(*it->renderer, s);
            // Each submesh gets its own copy of the vertices it uses, carrying its material.
            // A flat face's corners lose their normal (the shader takes the face's own)
            // and are shared with every flat face meeting there: a box's faces then share
            // 8 corners instead of 24, and the renderer's cost goes with the corners.
            std::unordered_map<std::uint64_t, std::uint32_t> remap, corners;
            auto emit = [&](Vec3 p, Vec3 n) {
                vertices_.push_back({{p.x, p.y, p.z},
                                     {n.x, n.y, n.z},
                                     {m.color.r, m.color.g, m.color.b, m.color.a},
                                     {m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f},
                                     {m.metallic, m.smoothness, m.grain}});
                return std::uint32_t(vertices_.size() - 1);
            };
            for (std::uint32_t k = first; k + 2 < first + count; k += 3) {
                Vec3 p[3], n[3];
                for (int c = 0; c < 3; ++c) {
                    std::uint32_t src = mesh.indices[k + std::uint32_t(c)];
                    p[c] = it->world.transformPoint(mesh.positions[src]);
                    n[c] = (nm * (src < mesh.normals.size() ? mesh.normals[src] : Vec3::up())).normalized();
                }
                const Vec3 face = host::cross(p[1] - p[0], p[2] - p[0]).normalized();
                bool flat = host::dot(face, face) > 0.5f;
                std::uint64_t keys[3] = {};
                for (int c = 0; c < 3; ++c)
                    flat = flat && std::fabs(host::dot(n[c], face)) > 0.9999f && cornerOf(p[c], keys[c]);
                for (int c = 0; c < 3; ++c) {
                    std::uint32_t src = mesh.indices[k + std::uint32_t(c)];
                    if (!flat) {
                        auto [pos, fresh] = remap.try_emplace(src, 0u);
                        if (fresh) pos->second = emit(p[c], n[c]);
                        indices_.push_back(pos->second);
                        continue;
                    }
                    auto [pos, fresh] = corners.try_emplace(keys[c], 0u);
                    if (fresh) pos->second = emit(p[c], Vec3{});
                    indices_.push_back(pos->second);
                }
            }
        }
        runs_.back().count = std::uint32_t(indices_.size()) - runs_.back().first;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = GLsizei(indices_.size());
}

void StillBatch::draw(MeshProgram& program, FrameView& view) {
    if (indexCount_ <= 0) return;
    program.setModel(host::Mat4{});
    glBindVertexArray(vao_);
    std::uint32_t first = 0, count = 0; // the runs in view gathered so far
    bool cull = false;                  // and whether they skip their far sides
    auto flush = [&] {
        if (count == 0) return;
        setBackFaceCulling(cull);
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       byteOffset(first * sizeof(std::uint32_t)));
        ++view.stats->drawCalls;
        view.stats->triangles += int(count / 3);
        count = 0;
    };
    for (const Run& r : runs_) {
        if (r.count == 0 || !view.visible(r.worldBox, r.drawDistance)) continue;
        if (count > 0 && (first + count != r.first || cull != r.backFaceCulling)) flush();
        if (count == 0) {
            first = r.first;
            cull = r.backFaceCulling;
        }
        count += r.count;
    }
    flush();
    setBackFaceCulling(false);
}

} // namespace gl
