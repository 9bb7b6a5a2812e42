/*
 * Uploads meshes and pictures to the GPU on demand and hands back the stored copy on later calls.
 * mesh() and picture() find an entry by the source's address, then check through its weak pointer
 * that the same object still lives there. Sources that fail the checks get an entry too, so later
 * calls cost a lookup instead of a fresh test. Both methods stamp `frame` on the entry for
 * forgetUnused() to compare against; the owner has to advance it.
 */
#include "GpuCache.h"

#include <algorithm>

#include "GlUtil.h"
#include "host/Log.h"
#include "host/Render.h"

namespace gl {

using host::Vec3;

void GpuCache::logOnce(const void* key, const std::string& what) {
    if (!loggedBad_.insert(key).second) return;
    if (log) log->write("RENDER: " + what);
}

void GpuCache::release(GpuMesh& m) {
    // GL ignores the name 0, so entries of bad meshes, which never got any objects, can go through
    // here too.
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

GpuMesh* GpuCache::mesh(const std::shared_ptr<const host::Mesh>& source) {
    const host::Mesh* mesh = source.get();
    auto it = meshes_.find(mesh);
    if (it != meshes_.end()) {
        // Same address but a different (newer) mesh: the old one was freed.
        auto alive = it->second.source.lock();
        if (alive.get() == mesh) {
            it->second.lastUsed = frame;
            return it->second.valid ? &it->second : nullptr;
        }
        release(it->second);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = source;
    g.lastUsed = frame;
    const size_t n = mesh->positions.size();
    // Settled before the normals are built, since that loop indexes positions without checks of
    // its own.
    bool indicesOk = !mesh->indices.empty() && mesh->indices.size() % 3 == 0;
    for (std::uint32_t i : mesh->indices)
        if (i >= n) indicesOk = false;
    if (n == 0 || !indicesOk) {
        logOnce(mesh, "mesh '" + mesh->name + "' has no triangles or bad indices; not drawn");
        meshes_[mesh] = g;
        return nullptr;
    }
    std::vector<float> verts(n * 6);
    std::vector<Vec3> normals = mesh->normals;
    if (normals.size() != n) {
        // Missing normals: smooth ones from the faces, so the mesh still reads as solid.
        normals.assign(n, Vec3{});
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            // Left unnormalized: the cross product grows with the triangle's area, so large faces
            // pull a shared vertex's normal harder than small ones.
            Vec3 fn =
                host::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            normals[a] += fn;
            normals[b] += fn;
            normals[c] += fn;
        }
        for (Vec3& v : normals) v = v.normalized();
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh->positions[i];
        const Vec3& q = normals[i];
        float* v = &verts[i * 6];
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = q.x, v[4] = q.y, v[5] = q.z;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to happen while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    setVertexLayout(6 * sizeof(float),
                    {{3, GL_FLOAT, GL_FALSE, 0}, {3, GL_FLOAT, GL_FALSE, 3 * sizeof(float)}});
    glBindVertexArray(0);
    const std::uint32_t total = std::uint32_t(mesh->indices.size());
    if (mesh->submeshes.empty()) {
        g.submeshes.push_back({0, total});
    } else {
        for (auto [first, count] : mesh->submeshes) {
            // Clamp ranges to the index list and to whole triangles.
            if (first >= total) {
                // An empty range holds the place, because MeshProgram::draw() picks the material
                // by submesh position.
                g.submeshes.push_back({0, 0});
                continue;
            }
            // With 12 indices in total, {6, 5} keeps 5 - 2 = 3, and {9, 10} is first cut to the 3
            // left.
            std::uint32_t c = std::min(count, total - first);
            g.submeshes.push_back({first, c - c % 3});
        }
    }
    g.valid = true;
    // Map elements keep their address when others are added, so the pointer holds until this entry
    // is erased.
    return &(meshes_[mesh] = g);
}

GLuint GpuCache::picture(const std::shared_ptr<const host::Picture>& pic) {
    const host::Picture* p = pic.get();
    auto it = pictures_.find(p);
    if (it != pictures_.end()) {
        if (it->second.source.lock().get() == p) {
            it->second.lastUsed = frame;
            return it->second.texture;
        }
        glDeleteTextures(1, &it->second.texture);
        pictures_.erase(it);
    }
    GpuPicture g;
    g.source = pic;
    g.lastUsed = frame;
    // Widened before multiplying so large sides cannot overflow int; a 2 x 2 picture needs exactly
    // 16 bytes.
    if (p->width <= 0 || p->height <= 0 || p->rgba.size() != size_t(p->width) * size_t(p->height) * 4) {
        logOnce(p, "picture '" + p->name + "' has a bad size; drawn plain");
        pictures_[p] = g;
        return 0;
    }
    // makeTexture() leaves the new texture bound, while a cache hit above binds nothing, so
    // callers cannot count on either.
    g.texture = makeTexture(GL_RGBA8, p->width, p->height, GL_RGBA, p->rgba.data(), true);
    pictures_[p] = g;
    return g.texture;
}

void GpuCache::forgetUnused() {
    // A copy last used at frame 600 is exactly 600 old at 1200 and stays, then goes at 1800.
    if (frame % kUnusedFrames != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastUsed > kUnusedFrames || it->second.source.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame - it->second.lastUsed > kUnusedFrames || it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuCache::clear() {
    for (auto& [k, m] : meshes_) release(m);
    meshes_.clear();
    for (auto& [k, p] : pictures_) glDeleteTextures(1, &p.texture);
    pictures_.clear();
}

} // namespace gl
