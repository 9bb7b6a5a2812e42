// The GPU copies of the scene's meshes and the UI's pictures, made on first use and
// kept by the address of the host object they come from. A copy whose source has
// gone (or was replaced at the same address) is made again; copies nobody has drawn
// for a while are freed.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace host {
class Log;
struct Mesh;
struct Picture;
} // namespace host

namespace gl {

/// A mesh in GPU buffers: positions and normals, indices, and its submeshes' index
/// ranges clamped to whole triangles.
struct GpuMesh {
    std::weak_ptr<const host::Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes; ///< {first index, index count}
    bool valid = false;                                             ///< false: bad mesh, not drawn
    std::int64_t lastUsed = 0;                                      ///< renderer frame
};

class GpuCache {
public:
    /// Frames a copy may go undrawn before it is freed.
    static constexpr std::int64_t kUnusedFrames = 600;

    /// The renderer's frame number, stamped on every copy used.
    std::int64_t frame = 0;
    /// Where a bad mesh or picture is reported (once each); may be null.
    host::Log* log = nullptr;

    /// `mesh` on the GPU, or nullptr when it cannot be drawn.
    GpuMesh* mesh(const std::shared_ptr<const host::Mesh>& mesh);
    /// The picture as a texture, or 0 when it cannot be drawn (it is then drawn plain).
    GLuint picture(const std::shared_ptr<const host::Picture>& picture);
    /// Every kUnusedFrames frames, frees copies unused that long or whose source has gone.
    void forgetUnused();
    /// Frees every copy; needs the context still current.
    void clear();

private:
    struct GpuPicture {
        std::weak_ptr<const host::Picture> source;
        GLuint texture = 0;
        std::int64_t lastUsed = 0;
    };
    void logOnce(const void* key, const std::string& what);
    static void release(GpuMesh& m);

    std::unordered_map<const host::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const host::Picture*, GpuPicture> pictures_;
    std::unordered_set<const void*> loggedBad_;
};

} // namespace gl
