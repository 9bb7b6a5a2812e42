/*
 * Paints small RGBA pictures on the CPU, with row 0 at the top. The tick and the padlock come from
 * inside tests that drawShape samples; the rim and car pictures come from triangle meshes, viewed
 * along the x axis from +x and filled with a depth buffer that keeps the greatest x at each pixel.
 * Each draw call allocates its own picture and buffers, so the calls share no state here.
 * registerIconPictures ties them together by giving the host a name and a drawing function for
 * each picture.
 */
#include "content/Icons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "data/CarTable.h"

namespace content {

namespace {

/// A picture of `size` pixels whose coverage comes from `inside(x, y)` (coordinates -1
/// to 1, y up), 3×3 samples a pixel, in one colour. `inside` is a template parameter:
/// called through a wrapper its 37k calls a picture took 10 ms of the browser's first frame.
template <class Inside>
std::shared_ptr<const host::Picture> drawShape(const std::string& name, int size, host::Color32 colour,
                                               const Inside& inside) {
    auto pic = std::make_shared<host::Picture>();
    pic->name = name;
    pic->width = pic->height = size;
    pic->rgba.assign(size_t(size) * size_t(size) * 4, 0);
    const int ss = 3;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // Samples sit at the centres of a 3×3 grid within the pixel. With size 64, the
                    // first sample of column 0 is (0.5 / 3) / 64 * 2 - 1, about -0.995.
                    const float x = ((float(px) + (float(sx) + 0.5f) / ss) / float(size)) * 2.0f - 1.0f;
                    // Flipped, because rows run downwards while the shapes are written with y up.
                    const float y = 1.0f - ((float(py) + (float(sy) + 0.5f) / ss) / float(size)) * 2.0f;
                    hits += inside(x, y) ? 1 : 0;
                }
            std::uint8_t* out = &pic->rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
            // The colour is written even where no sample hit, so a smoothed edge differs from the
            // middle in alpha only and filtering doesn't pull black into it. The alpha of `colour`
            // itself is not used.
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
            // Integer arithmetic: 4 hits of 9 give 255 * 4 / 9 = 113, and 9 hits give exactly 255.
            out[3] = std::uint8_t(255 * hits / (ss * ss));
        }
    return pic;
}

// Clamps before scaling, so callers may pass light that overshoots 1. The added 0.5 rounds to the
// nearest step: 0.5 becomes 128.
std::uint8_t channel(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Distance from (x, y) to the segment a–b.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // `t` is how far along the segment the nearest point lies, clamped so that points past an end
    // measure to that end, which gives strokes round caps. The two ends must differ, or this
    // divides by zero.
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

std::shared_ptr<const host::Picture> tick() {
    return drawShape("Icons/Tick", 64, {255, 255, 255, 255}, [](float x, float y) {
        return segmentDistance(x, y, -0.62f, 0.02f, -0.18f, -0.48f) < 0.15f ||
               segmentDistance(x, y, -0.18f, -0.48f, 0.66f, 0.52f) < 0.15f;
    });
}

std::shared_ptr<const host::Picture> lock() {
    return drawShape("Icons/Lock", 64, {255, 255, 255, 255}, [](float x, float y) {
        // The body, a rounded box with a keyhole; the shackle, a half ring above it.
        const bool body = std::fabs(x) < 0.62f && y > -0.78f && y < 0.08f;
        // A round hole of radius about 0.13 (the root of 0.018) centred at y = -0.25, with a slot
        // running down from its centre to -0.55.
        const bool keyhole = (x * x + (y + 0.25f) * (y + 0.25f) < 0.018f) ||
                             (std::fabs(x) < 0.05f && y > -0.55f && y < -0.25f);
        const float r = std::sqrt(x * x + (y - 0.08f) * (y - 0.08f));
        // Starts at y = 0.08, exactly where the body stops, so the two meet with neither gap nor
        // overlap.
        const bool shackle = y >= 0.08f && r > 0.26f && r < 0.42f;
        return (body && !keyhole) || shackle;
    });
}

} // namespace

std::string rimPictureName(int type) {
    return "Icons/Rim" + std::to_string(type);
}

// Scales the mesh by its widest radius, then fills each triangle facing the viewer, testing depth
// at every pixel it covers. It takes one sample a pixel, so the outline is not smoothed as
// drawShape's is.
std::shared_ptr<const host::Picture> drawRimPicture(int type, int size) {
    auto pic = std::make_shared<host::Picture>();
    pic->name = rimPictureName(type);
    pic->width = pic->height = size;
    pic->rgba.assign(size_t(size) * size_t(size) * 4, 0);
    const std::shared_ptr<const host::Mesh> mesh = wheelMesh(type);
    // Without a mesh the caller still gets a picture of the right name and size, wholly
    // transparent.
    if (!mesh || mesh->positions.empty()) return pic;

    // Seen along the axle from its +x end: picture x is the wheel's -z, picture y its y.
    float radius = 0.0f;
    for (const host::Vec3& p : mesh->positions) {
        radius = std::max(radius, std::sqrt(p.y * p.y + p.z * p.z));
    }
    // All vertices lie on the axle: there is nothing to see, and the scale below would divide by
    // zero.
    if (radius <= 0.0f) return pic;
    // The 1.02 leaves a thin border. At size 96 the outermost vertex lands 48 / 1.02, about 47.1
    // pixels from the centre.
    const float scale = float(size) * 0.5f / (radius * 1.02f);
    // Starts at the lowest float, not 0, because x may be negative and the first surface at a
    // pixel must still pass.
    std::vector<float> depth(size_t(size) * size_t(size), std::numeric_limits<float>::lowest());

    // Metal picks up the room's light, as it does in the showroom.
    std::vector<host::Color> materials;
    // The order is the contract: the submesh number indexes this list, so submesh 0 is rubber, 1
    // the metal and 2 the accent. Higher numbers are clamped to the accent below.
    for (CarMaterial m : {CarMaterial::Rubber, CarMaterial::RimMetal, CarMaterial::RimAccent}) {
        const host::Material& mat = *carMaterial(m);
        // Blends towards white by up to 35%. With metallic 1, a channel of 0.2 becomes 0.2 * 0.65
        // + 0.35 = 0.48; with metallic 0 the colour is unchanged.
        const float lift = 0.35f * mat.metallic;
        materials.push_back({mat.color.r * (1 - lift) + lift, mat.color.g * (1 - lift) + lift,
                             mat.color.b * (1 - lift) + lift, 1.0f});
    }
    // The x of the vertex closest to the viewer, from which the darkening with depth is measured.
    float nearest = std::numeric_limits<float>::lowest();
    for (const host::Vec3& p : mesh->positions) nearest = std::max(nearest, p.x);
    const auto& idx = mesh->indices;
    // Takes a position in the index list, not a triangle number; each submesh is a pair of first
    // index and index count. A position in no submesh counts as submesh 0.
    const auto submeshOf = [&](size_t first) -> size_t {
        for (size_t s = 0; s < mesh->submeshes.size(); ++s)
            if (first >= mesh->submeshes[s].first &&
                first < mesh->submeshes[s].first + mesh->submeshes[s].second)
                return s;
        return 0;
    };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const host::Vec3 a = mesh->positions[idx[t]], b = mesh->positions[idx[t + 1]],
                         c = mesh->positions[idx[t + 2]];
        // The winding of the triangle decides which way this normal points, so a mesh wound the
        // other way would show its far side.
        const host::Vec3 n = host::cross(b - a, c - a);
        const float len = n.length();
        // The length test also drops triangles without area, before the division by `len`.
        if (len <= 0.0f || n.x <= 0.0f) continue; // faces turned away from the viewer
        const float facing = n.x / len;
        // Each submesh in the colour of the wheel's material slot (tyre, metal, accent),
        // brighter as it faces the viewer.
        const host::Color base = materials[std::min(submeshOf(t), materials.size() - 1)];
        // Runs from 0.55 for a face seen almost edge on to 1.0 for one squarely facing the viewer.
        const float light = 0.55f + 0.45f * facing;
        const std::uint8_t rgb[3] = {channel(base.r * light), channel(base.g * light),
                                     channel(base.b * light)};
        auto toPixel = [&](const host::Vec3& p) {
            return host::Vec2{float(size) * 0.5f - p.z * scale, float(size) * 0.5f - p.y * scale};
        };
        const host::Vec2 pa = toPixel(a), pb = toPixel(b), pc = toPixel(c);
        // Twice the signed area on the picture. The sign is kept because dividing by it makes the
        // weights below positive inside the triangle for either winding.
        const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (std::fabs(area) < 1e-6f) continue;
        // The bounding box is clamped to the picture, so the loops can index the buffers without a
        // further check.
        const int x0 = std::max(0, int(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(size - 1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(size - 1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Barycentric weights: w0 is 1 at `a` and 0 along the edge b–c, w1 likewise for
                // `b`, and the three sum to 1. Zero counts as inside, so neighbouring triangles
                // leave no seam between them.
                const float w0 = ((pb.x - px) * (pc.y - py) - (pb.y - py) * (pc.x - px)) / area;
                const float w1 = ((pc.x - px) * (pa.y - py) - (pc.y - py) * (pa.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                // The view has no perspective, so plain linear interpolation of x is exact.
                const float d = w0 * a.x + w1 * b.x + w2 * c.x;
                float& seen = depth[size_t(y) * size_t(size) + size_t(x)];
                if (d < seen) continue;
                seen = d;
                // Deeper layers darker, so spokes stand out from the barrel behind them.
                const float cue = std::clamp(1.0f - 5.0f * (nearest - d) / radius, 0.3f, 1.0f);
                std::uint8_t* out = &pic->rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
                // The cue falls to 0.5 at a tenth of the radius behind the nearest point, and
                // stays at its floor of 0.3 from 0.14 of the radius on.
                out[0] = channel(float(rgb[0]) / 255.0f * cue);
                out[1] = channel(float(rgb[1]) / 255.0f * cue);
                out[2] = channel(float(rgb[2]) / 255.0f * cue);
                out[3] = 255;
            }
    }
    return pic;
}

// The body, glass, trim and lights share one depth buffer, so depth decides what hides what; the
// wheels are then painted over them as flat discs.
std::shared_ptr<const host::Picture> drawCarSidePicture(std::string_view templateName, int width,
                                                        int height) {
    auto pic = std::make_shared<host::Picture>();
    pic->name = CarTable::sidePictureName(templateName);
    pic->width = width;
    pic->height = height;
    pic->rgba.assign(size_t(width) * size_t(height) * 4, 0);
    const CarShape& shape = carShape(templateName);
    const CarLook& look = carLook(templateName, LookDetail::Race);
    const float wheelRadius = lookWheelRadius(templateName);
    // Car space: length along z (the nose at -z), y up; the picture's x runs nose to tail.
    const float margin = 0.04f * shape.length;
    // The smaller of the two fits, so the car keeps its proportions. A car 4.5 long and 1.3 high
    // at 160×60 allows 160 / 4.86 = 32.9 across and 60 / 1.71 = 35.1 up, so the width decides.
    const float scale = std::min(float(width) / (shape.length + 2.0f * margin),
                                 float(height) / (shape.height + 2.0f * margin + 0.05f));
    // z = 0 falls on the middle column and y = 0, the ground, one margin above the lower edge.
    const float left = float(width) * 0.5f, bottom = float(height) - margin * scale;
    auto toPixel = [&](const host::Vec3& p) { return host::Vec2{left + p.z * scale, bottom - p.y * scale}; };
    std::vector<float> depth(size_t(width) * size_t(height), std::numeric_limits<float>::lowest());
    // Does the bounds check and the depth test for both users; the wheel loops below don't clamp
    // their ranges and depend on it.
    auto plot = [&](int x, int y, float d, host::Color c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        float& seen = depth[size_t(y) * size_t(width) + size_t(x)];
        if (d < seen) return;
        seen = d;
        std::uint8_t* out = &pic->rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        out[0] = channel(c.r);
        out[1] = channel(c.g);
        out[2] = channel(c.b);
        out[3] = 255;
    };
    // Seen from +x: faces turned that way, lit by how squarely they face the viewer.
    auto drawMesh = [&](const host::Mesh* mesh, host::Color base) {
        if (!mesh) return;
        const auto& idx = mesh->indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const host::Vec3 a = mesh->positions[idx[t]], b = mesh->positions[idx[t + 1]],
                             c = mesh->positions[idx[t + 2]];
            const host::Vec3 n = host::cross(b - a, c - a);
            const float len = n.length();
            if (len <= 0.0f || n.x <= 0.0f) continue;
            // The upward term sets roof slopes apart from sills: a normal of (0.6, 0.8) in x and y
            // gives 0.96, while (0.6, -0.8) gives 0.80. The sum can slightly pass 1, which
            // `channel` clamps.
            const float light = 0.7f + 0.3f * (n.x / len) + 0.1f * (n.y / len);
            const host::Color shade{base.r * light, base.g * light, base.b * light, 1.0f};
            const host::Vec2 pa = toPixel(a), pb = toPixel(b), pc = toPixel(c);
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (std::fabs(area) < 1e-6f) continue;
            const int x0 = int(std::floor(std::min({pa.x, pb.x, pc.x})));
            const int x1 = int(std::ceil(std::max({pa.x, pb.x, pc.x})));
            const int y0 = int(std::floor(std::min({pa.y, pb.y, pc.y})));
            const int y1 = int(std::ceil(std::max({pa.y, pb.y, pc.y})));
            for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) {
                    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    const float w0 = ((pb.x - px) * (pc.y - py) - (pb.y - py) * (pc.x - px)) / area;
                    const float w1 = ((pc.x - px) * (pa.y - py) - (pc.y - py) * (pa.x - px)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    plot(x, y, w0 * a.x + w1 * b.x + w2 * c.x, shade);
                }
        }
    };
    // The order matters only at equal depth, where the later part wins, so glass lying exactly on
    // the body still shows.
    drawMesh(look.body.get(), {1.0f, 1.0f, 1.0f, 1.0f});
    drawMesh(look.glass.get(), {0.16f, 0.19f, 0.24f, 1.0f});
    drawMesh(look.trim.get(), {0.10f, 0.10f, 0.11f, 1.0f});
    drawMesh(look.lights.get(), {0.95f, 0.95f, 0.92f, 1.0f});
    // The near wheels over everything: a dark tyre and a light rim.
    const float front = shape.frontAxleZ(), rear = shape.rearAxleZ();
    for (float axle : {front, rear}) {
        // The hub is one radius above the ground, so the tyre touches y = 0.
        const host::Vec2 centre = toPixel({0.0f, wheelRadius, axle});
        const float r = wheelRadius * scale;
        for (int y = int(centre.y - r) - 1; y <= int(centre.y + r) + 1; ++y)
            for (int x = int(centre.x - r) - 1; x <= int(centre.x + r) + 1; ++x) {
                const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > r) continue;
                const float grey = d < 0.6f * r ? 0.62f : 0.07f;
                // The largest possible depth beats whatever the meshes left at this pixel.
                plot(x, y, std::numeric_limits<float>::max(), {grey, grey, grey, 1.0f});
            }
    }
    return pic;
}

void registerIconPictures(host::Host& h) {
    // The 160×60 shape is repeated in the map's story cards, which size their image by 60 / 160;
    // change both together or the cars look stretched.
    for (const CarPhysicsRow& row : carPhysicsTable())
        h.registerPicture(CarTable::sidePictureName(row.templateName),
                          [name = row.templateName] { return drawCarSidePicture(name, 160, 60); });
    h.registerPicture("Icons/Tick", tick);
    h.registerPicture("Icons/Lock", lock);
    // `type` is captured by value because the loop variable is gone by the time a later call draws
    // the rim.
    for (int type = 1; type <= 9; ++type)
        h.registerPicture(rimPictureName(type), [type] { return drawRimPicture(type, 96); });
}

} // namespace content
