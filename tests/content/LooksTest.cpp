// The looks made in code: every car and rim is a closed, outward-facing mesh of the
// right size, and every brand has its own badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/CarLooks.h"
#include "content/Logos.h"
#include "content/MeshBuilder.h"

namespace {

// Sum over faces of normal-weighted area: a closed surface with outward normals gives
// a positive enclosed volume by the divergence theorem.
float enclosedVolume(const host::Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        host::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        v += host::dot(a, host::cross(b, c)) / 6.0;
    }
    return float(v);
}

TEST(CarLooks, BodiesHaveTheirModelsProportionsAndFaceOutwards) {
    const char* names[] = {"BMW_E30", "Bugatti_Chiron", "Ford_gran_torino_1974", "none", "Dodge_Challenger"};
    for (const char* n : names) {
        const content::CarLook& look = content::carLook(n);
        const content::CarShape& s = content::carShape(n);
        ASSERT_TRUE(look.body && look.glass && look.trim && look.lights) << n;
        host::Bounds b = look.body->bounds;
        EXPECT_NEAR(b.size().z, s.length, 0.45f) << n; // nose to tail, plus a wing
        EXPECT_NEAR(b.max().y, s.height, 0.05f) << n;
        EXPECT_LT(b.center.z + b.extents.z - s.length * 0.5f, 0.5f) << n;
        EXPECT_GT(enclosedVolume(*look.body), 1.0f) << n; // faces point out
        EXPECT_EQ(look.lights->submeshes.size(), 2u) << n;
    }
    EXPECT_LT(content::carShape("Lamborghini_Aventador_Sport").height, content::carShape("BMW_E30").height);
    EXPECT_EQ(&content::carLook("BMW_E30"), &content::carLook("BMW_E30")); // built once
}

TEST(CarLooks, WheelsAreUnitSizedAndEveryRimDiffers) {
    for (auto detail : {content::LookDetail::Full, content::LookDetail::Race, content::LookDetail::Far}) {
        std::set<size_t> shapes;
        for (int type = 0; type <= 9; ++type) {
            auto w = content::wheelMesh(type, detail);
            ASSERT_TRUE(w);
            EXPECT_NEAR(w->bounds.size().y, 2.0f, 1e-3f) << type; // radius 1: scale by the tyre radius
            EXPECT_NEAR(w->bounds.size().z, 2.0f, 1e-3f) << type;
            EXPECT_EQ(w->submeshes.size(), 4u) << type; // tyre, rim metal, rim accent, brake disc
            shapes.insert(w->indices.size() * 31 + w->submeshes[1].second);
        }
        EXPECT_GE(shapes.size(), 9u);
    }
    EXPECT_EQ(content::wheelMesh(42), content::wheelMesh(0));
}

struct Hit {
    float t = 1e9f;
    bool front = false;
    size_t index = 0; ///< of the triangle's first corner in the mesh's indices
};

/// Where the ray from `o` along `d` first meets the mesh; with `frontOnly` what it meets
/// first with its back faces culled (what one sees).
Hit firstHit(const host::Mesh& m, host::Vec3 o, host::Vec3 d, bool frontOnly) {
    Hit best;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        host::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        host::Vec3 e1 = b - a, e2 = c - a, p = host::cross(d, e2);
        float det = host::dot(e1, p);
        if (std::fabs(det) < 1e-9f) continue;
        host::Vec3 s = o - a;
        float u = host::dot(s, p) / det;
        if (u < 0.0f || u > 1.0f) continue;
        host::Vec3 q = host::cross(s, e1);
        float v = host::dot(d, q) / det;
        if (v < 0.0f || u + v > 1.0f) continue;
        float t = host::dot(e2, q) / det;
        // Front: clockwise seen from the ray's start, cross(b - a, c - a) towards it.
        const bool front = host::dot(host::cross(e1, e2), d) < 0.0f;
        if (t > 0.0f && t < best.t && (front || !frontOnly)) best = {t, front, i};
    }
    return best;
}

/// The material slot of the triangle whose first corner is at `index`.
size_t submeshOf(const host::Mesh& m, size_t index) {
    for (size_t s = 0; s < m.submeshes.size(); ++s)
        if (index >= m.submeshes[s].first && index < m.submeshes[s].first + m.submeshes[s].second) return s;
    return m.submeshes.size();
}

// Wheels are drawn without their far faces. Seen from outside, each ray aimed into
// the wheel must meet something, and the first thing it meets must face it: a back
// face met first is a hole once culled (the far side's spokes seen between the near
// ones, or a rim's slots wound the wrong way).
TEST(CarLooks, WheelsAreSolidFromOutsideWithoutTheirFarFaces) {
    auto cast = [](const host::Mesh& m, host::Vec3 o, host::Vec3 d) { return firstHit(m, o, d, false); };
    for (auto detail : {content::LookDetail::Full, content::LookDetail::Race, content::LookDetail::Far})
        for (int type = 0; type <= 9; ++type) {
            const host::Mesh& w = *content::wheelMesh(type, detail);
            int holes = 0, rays = 0;
            for (float side : {-1.0f, 1.0f})
                for (float tilt : {0.0f, 0.7f})
                    for (float turn : {0.0f, 1.75f}) {
                        if (tilt == 0.0f && turn > 0.0f) continue;
                        host::Vec3 d{-side * std::cos(tilt), std::sin(tilt) * std::cos(turn),
                                     std::sin(tilt) * std::sin(turn)};
                        for (float r : {0.15f, 0.35f, 0.5f, 0.58f, 0.64f, 0.8f, 0.93f})
                            for (int k = 0; k < 12; ++k) {
                                float a = 0.52f * float(k) + 0.1f;
                                host::Vec3 aim{0.0f, r * std::sin(a), r * std::cos(a)};
                                Hit h = cast(w, aim - d * 4.0f, d);
                                ++rays;
                                if (!h.front) ++holes;
                            }
                    }
            EXPECT_EQ(holes, 0) << "rim " << type << " at detail " << int(detail) << ", of " << rays
                                << " rays";
        }
}

// A viewer on one side of a wheel gets its cut without the other side's rim face
// (the renderer picks it by where the camera stands): from anywhere on that side, near
// or far, head on or grazing, every ray must see the same surface in the same material
// as on the whole wheel.
TEST(CarLooks, AWheelsCutLooksTheSameFromItsSide) {
    for (auto detail : {content::LookDetail::Full, content::LookDetail::Race, content::LookDetail::Far})
        for (int type = 0; type <= 9; ++type) {
            const host::Mesh& whole = *content::wheelMesh(type, detail);
            for (float side : {-1.0f, 1.0f}) {
                const host::Mesh* cutPtr = side > 0 ? whole.seenFromPlusX : whole.seenFromMinusX;
                ASSERT_TRUE(cutPtr) << type;
                const host::Mesh& cut = *cutPtr;
                EXPECT_LT(cut.indices.size() * 10, whole.indices.size() * 9) << type << ": a cut is cheaper";
                int differ = 0, rays = 0;
                // Viewers from just off the plane (edge on, a camera beside the tread) to
                // head on, at a few distances and all round.
                for (float off : {0.02f, 0.4f, 1.5f})
                    for (float dist : {1.4f, 4.0f})
                        for (int k = 0; k < 4; ++k) {
                            const float a = 1.571f * float(k) + 0.3f;
                            const host::Vec3 eye{side * off, dist * std::sin(a), dist * std::cos(a)};
                            for (float y : {-0.75f, -0.25f, 0.25f, 0.75f})
                                for (float z : {-0.75f, -0.25f, 0.25f, 0.75f}) {
                                    const host::Vec3 d = (host::Vec3{0.0f, y, z} - eye).normalized();
                                    Hit w = firstHit(whole, eye, d, true), c = firstHit(cut, eye, d, true);
                                    ++rays;
                                    if (std::fabs(w.t - c.t) > 1e-4f ||
                                        (w.t < 1e8f && submeshOf(whole, w.index) != submeshOf(cut, c.index)))
                                        ++differ;
                                }
                        }
                EXPECT_EQ(differ, 0) << "rim " << type
                                     << (detail == content::LookDetail::Race ? " race" : " full")
                                     << " seen from " << (side > 0 ? "+x" : "-x") << ", of " << rays
                                     << " rays";
            }
        }
}

// The race detail is the same car with fewer triangles: the same size, wheels of the
// same height (the physics takes its wheel radius from it), far fewer triangles.
TEST(CarLooks, RaceDetailIsTheSameCarInFewerTriangles) {
    auto triangles = [](const content::CarLook& l) {
        return (l.body->indices.size() + l.glass->indices.size() + l.trim->indices.size() +
                l.lights->indices.size()) /
               3;
    };
    for (const char* n : {"BMW_E30", "Bugatti_Chiron", "Ford_gran_torino_1974"}) {
        const content::CarLook& full = content::carLook(n);
        const content::CarLook& race = content::carLook(n, content::LookDetail::Race);
        for (int axis = 0; axis < 3; ++axis) {
            host::Vec3 a = full.body->bounds.size(), b = race.body->bounds.size();
            EXPECT_NEAR(axis == 0   ? a.x
                        : axis == 1 ? a.y
                                    : a.z,
                        axis == 0   ? b.x
                        : axis == 1 ? b.y
                                    : b.z,
                        0.03f)
                << n;
        }
        EXPECT_LT(triangles(race) * 3, triangles(full)) << n;
        EXPECT_GT(race.body->indices.size() / 3, 800u) << n << ": still a smooth body";
        EXPECT_EQ(content::raceDetailOf(full.body.get()), race.body) << n;
        EXPECT_EQ(content::raceDetailOf(full.trim.get()), race.trim) << n;
    }
    for (int type = 0; type <= 9; ++type) {
        EXPECT_EQ(content::raceDetailOf(content::wheelMesh(type).get()),
                  content::wheelMesh(type, content::LookDetail::Race));
        EXPECT_LT(content::wheelMesh(type, content::LookDetail::Race)->indices.size() * 3,
                  content::wheelMesh(type)->indices.size());
    }
    host::Mesh other;
    EXPECT_EQ(content::raceDetailOf(&other), nullptr);
    EXPECT_EQ(content::raceDetailOf(nullptr), nullptr);
}

// Far off the car is the same again in fewer triangles still: the same size and wheels
// of the same height, and each part finds its twin at every detail from any other.
TEST(CarLooks, FarDetailIsTheSameCarInFewerTrianglesStill) {
    using content::LookDetail;
    auto triangles = [](const content::CarLook& l) {
        return (l.body->indices.size() + l.glass->indices.size() + l.trim->indices.size() +
                l.lights->indices.size()) /
               3;
    };
    for (const char* n : {"BMW_E30", "Bugatti_Chiron", "Ford_gran_torino_1974", "Toyota_Supra_Mk4"}) {
        SCOPED_TRACE(n);
        const content::CarLook& race = content::carLook(n, LookDetail::Race);
        const content::CarLook& far = content::carLook(n, LookDetail::Far);
        const host::Vec3 a = race.body->bounds.size(), b = far.body->bounds.size();
        EXPECT_NEAR(a.x, b.x, 0.03f);
        EXPECT_NEAR(a.y, b.y, 0.03f);
        EXPECT_NEAR(a.z, b.z, 0.03f);
        EXPECT_LT(triangles(far) * 4, triangles(race) * 3);
        EXPECT_LT(far.body->indices.size() * 5, race.body->indices.size() * 3);
        for (LookDetail from : {LookDetail::Full, LookDetail::Race, LookDetail::Far})
            for (LookDetail to : {LookDetail::Full, LookDetail::Race, LookDetail::Far}) {
                const content::CarLook& src = content::carLook(n, from);
                const content::CarLook& dst = content::carLook(n, to);
                EXPECT_EQ(content::detailTwin(src.body.get(), to), from == to ? nullptr : dst.body);
                EXPECT_EQ(content::detailTwin(src.lights.get(), to), from == to ? nullptr : dst.lights);
            }
    }
    for (int type = 0; type <= 9; ++type) {
        const auto far = content::wheelMesh(type, LookDetail::Far);
        EXPECT_EQ(content::detailTwin(content::wheelMesh(type).get(), LookDetail::Far), far);
        EXPECT_EQ(content::detailTwin(far.get(), LookDetail::Race),
                  content::wheelMesh(type, LookDetail::Race));
        EXPECT_LT(far->indices.size() * 4, content::wheelMesh(type, LookDetail::Race)->indices.size() * 3);
    }
}

// The body, its glass and its lamps are drawn with their far faces culled, so a
// triangle wound against its normals would leave a hole: every such triangle faces
// the way its corners' normals do, at both details.
TEST(CarLooks, CulledPartsAreWoundTheWayTheyFace) {
    auto inward = [](const host::Mesh& m) {
        int bad = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            host::Vec3 face = host::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (host::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) ++bad;
        }
        return bad;
    };
    for (auto detail : {content::LookDetail::Full, content::LookDetail::Race, content::LookDetail::Far})
        for (const char* n : {"BMW_E30", "Bugatti_Chiron", "Ford_gran_torino_1974", "Nissan_GTR_R34",
                              "Lamborghini_Aventador_Sport", "Ferrari_458_Italia", "shelby_gt500_1967"}) {
            const content::CarLook& look = content::carLook(n, detail);
            for (const host::Mesh* part : {look.body.get(), look.glass.get(), look.lights.get()})
                EXPECT_EQ(inward(*part), 0) << n << " " << part->name;
        }
}

// The whole car is drawn without its parts' far faces. Seen from all round and from a
// little above, a ray that meets the car meets a face turned towards it first, bar a
// few that graze an edge: a part wound inwards (or open where one looks into it) shows
// as a hole.
TEST(CarLooks, ACarSeenFromOutsideShowsTheFrontsOfItsParts) {
    for (auto detail : {content::LookDetail::Full, content::LookDetail::Far})
        for (const char* n :
             {"BMW_E30", "Ford_gran_torino_1974", "Ferrari_458_Italia", "Koenigsegg_Agera_One1"}) {
            SCOPED_TRACE(int(detail));
            const content::CarLook& look = content::carLook(n, detail);
            const content::CarShape& s = content::carShape(n);
            const host::Mesh* parts[] = {look.body.get(), look.glass.get(), look.trim.get(),
                                         look.lights.get()};
            int rays = 0, back = 0;
            for (int k = 0; k < 8; ++k) {
                const float yaw = 0.785f * float(k) + 0.2f, pitch = 0.15f + 0.2f * float(k % 2);
                const host::Vec3 d{-std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                                   -std::cos(yaw) * std::cos(pitch)};
                const host::Vec3 u = host::cross(d, host::Vec3{0, 1, 0}).normalized(), v = host::cross(u, d);
                for (int i = -10; i <= 10; ++i)
                    for (int j = -5; j <= 5; ++j) {
                        const host::Vec3 aim = host::Vec3{0, s.height * 0.5f, 0} +
                                               u * (float(i) * s.length / 20.0f) +
                                               v * (float(j) * s.height / 10.0f);
                        const host::Vec3 o = aim - d * 10.0f;
                        // A face drawn from both sides is two triangles in one place: either
                        // counts as the one met.
                        float nearest = 1e9f, nearestFront = 1e9f;
                        for (const host::Mesh* m : parts)
                            for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
                                host::Vec3 a = m->positions[m->indices[t]],
                                           b = m->positions[m->indices[t + 1]],
                                           c = m->positions[m->indices[t + 2]];
                                host::Vec3 e1 = b - a, e2 = c - a, p = host::cross(d, e2);
                                float det = host::dot(e1, p);
                                if (std::fabs(det) < 1e-12f) continue;
                                host::Vec3 sv = o - a, q = host::cross(sv, e1);
                                float bu = host::dot(sv, p) / det, bv = host::dot(d, q) / det;
                                if (bu < 0.0f || bv < 0.0f || bu + bv > 1.0f) continue;
                                float dist = host::dot(e2, q) / det;
                                if (dist <= 0.0f) continue;
                                nearest = std::min(nearest, dist);
                                if (host::dot(host::cross(e1, e2), d) < 0.0f)
                                    nearestFront = std::min(nearestFront, dist);
                            }
                        if (nearest < 1e9f) {
                            ++rays;
                            if (nearestFront > nearest + 1e-4f) ++back;
                        }
                    }
            }
            EXPECT_GT(rays, 800) << n;
            EXPECT_LE(back * 200, rays) << n << ": " << back << " of " << rays << " rays met a back first";
        }
}

// Built meshes share a vertex between faces that meet with the same normal: a smooth
// patch shades each corner once, and flat faces keep their own corners.
TEST(MeshBuilder, FacesMeetingSmoothlyShareTheirCorners) {
    content::MeshBuilder box;
    box.beginSubmesh();
    box.box({0, 0, 0}, {1, 1, 1});
    auto b = box.build("box");
    EXPECT_EQ(b->positions.size(), 24u); // four corners per face, the diagonal shared
    EXPECT_EQ(b->indices.size(), 36u);
    content::MeshBuilder smooth;
    smooth.beginSubmesh();
    const host::Vec3 n{0, 1, 0};
    smooth.smoothTri({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, n, n, n);
    smooth.smoothTri({0, 0, 0}, {1, 0, 1}, {1, 0, 0}, n, n, n);
    auto s = smooth.build("patch");
    EXPECT_EQ(s->positions.size(), 4u);
    EXPECT_EQ(s->normals.size(), 4u);
    // The same faces in the same order, on the same points.
    ASSERT_EQ(s->indices.size(), 6u);
    EXPECT_EQ(s->positions[s->indices[4]], (host::Vec3{1, 0, 1}));
    EXPECT_EQ(s->indices[0], s->indices[3]);
}

TEST(Logos, EveryBrandHasItsOwnBadge) {
    host::Host h;
    content::registerLogoPictures(h);
    const char* brands[] = {"Ford",        "Nissan", "Mustang", "Koenigsegg",  "Corvette", "Bugatti",
                            "AstonMartin", "BMW",    "Ferrari", "Lamborghini", "Toyota",   "Dodge"};
    std::set<std::string> distinct;
    for (const char* b : brands) {
        auto pic = h.loadPicture(std::string("Logos/") + b);
        ASSERT_TRUE(pic) << b;
        ASSERT_EQ(pic->rgba.size(), size_t(pic->width) * size_t(pic->height) * 4);
        const size_t width = size_t(pic->width);
        EXPECT_EQ(pic->rgba[3], 0) << b;                           // corner transparent
        EXPECT_EQ(pic->rgba[(64 * width + 64) * 4 + 3], 255) << b; // centre solid
        distinct.insert(std::string(pic->rgba.begin(), pic->rgba.end()));
    }
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(h.loadPicture("Logos/none"), nullptr);
}

} // namespace
