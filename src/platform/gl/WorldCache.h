// World matrices of the scene's transforms as one drawn frame sees them: objects that
// interpolate are placed between their last two fixed steps, and each matrix is
// worked out once per frame however many meshes, shadows and emitters ask for it.
// GL-free.
#pragma once

#include <unordered_map>

#include "host/Math.h"

namespace host {
class Transform;
}

namespace gl {

class WorldCache {
public:
    struct Entry {
        host::Mat4 matrix;
        bool moving; ///< it or an ancestor interpolates between fixed steps
    };

    /// Forgets last frame's matrices; `alpha` (0 to 1) is the share of a fixed step
    /// carried over since the last one.
    void beginFrame(float alpha);
    const Entry& of(const host::Transform& t);

private:
    std::unordered_map<const host::Transform*, Entry> entries_;
    float alpha_ = 1.0f;
};

} // namespace gl
