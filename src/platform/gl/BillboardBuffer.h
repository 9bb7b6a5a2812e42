// A stream of coloured, textured-by-shape quads rebuilt every frame (blob shadows,
// smoke puffs), drawn with one call. Each user keeps its own buffer: refilling a
// buffer a queued draw still reads makes some drivers (Mesa's software rasteriser)
// wait for that draw.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

namespace gl {

struct RenderStats;

struct ColorVertex {
    float position[3]; ///< world, m
    float uv[2];       ///< the shape's own coordinates
    float color[4];
};

class BillboardBuffer {
public:
    std::vector<ColorVertex> vertices;

    void init();
    void shutdown();
    /// Adds a quad as two triangles (corners in order round the quad).
    void pushQuad(const ColorVertex (&corners)[4]) {
        for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[k]);
    }
    /// Sends the vertices and draws them with the program in use.
    void draw(RenderStats& stats);

private:
    GLuint vao_ = 0, vbo_ = 0;
};

} // namespace gl
