#include "content/CarLooks.h"

#include <cmath>
#include <map>
#include <string>

#include "content/MeshBuilder.h"

namespace content {

using host::Vec3;

namespace {

// One row per template: how the body is drawn. Mid-engined cars sit their
// windscreen far forward; muscle cars have long hoods.
const std::map<std::string, CarShape, std::less<>>& shapes() {
    static const std::map<std::string, CarShape, std::less<>> table = [] {
        std::map<std::string, CarShape, std::less<>> t;
        auto row = [&](const char* name, CarShape s) { t.emplace(name, s); };
        CarShape torino{5.30f, 2.00f, 1.33f, 0.90f, 0.78f, 0.86f, 0.17f, 0.42f, 0.55f,
                        0.68f, 0.88f, 0.19f, 0.79f, 0.76f, 0,     true,  false};
        row("Ford_gran_torino_1974", torino);
        row("Ford_Gran_Torino_1974", torino);
        row("Ford_Gran_Torino", torino);
        row("Ford_crown_victoria_lx_1998", {5.38f, 1.98f, 1.44f, 0.95f, 0.80f, 0.92f, 0.17f, 0.36f, 0.47f,
                                            0.71f, 0.80f, 0.19f, 0.78f, 0.80f, 0, false, false});
        row("BMW_E30", {4.33f, 1.65f, 1.38f, 0.90f, 0.74f, 0.88f, 0.15f, 0.37f, 0.50f, 0.72f, 0.82f, 0.18f,
                        0.80f, 0.80f, 0, true, false});
        row("Nissan_GTR_R32", {4.55f, 1.75f, 1.34f, 0.88f, 0.72f, 0.88f, 0.14f, 0.38f, 0.51f, 0.71f, 0.85f,
                               0.18f, 0.80f, 0.78f, 2, true, false});
        row("shelby_gt500_1967", {4.70f, 1.85f, 1.30f, 0.86f, 0.76f, 0.84f, 0.14f, 0.43f, 0.56f, 0.66f, 0.94f,
                                  0.19f, 0.80f, 0.74f, 1, true, true});
        row("Toyota_Supra_Mk4", {4.52f, 1.81f, 1.27f, 0.84f, 0.66f, 0.86f, 0.13f, 0.38f, 0.52f, 0.68f, 0.86f,
                                 0.18f, 0.80f, 0.72f, 2, false, false});
        row("Nissan_GTR_R34", {4.60f, 1.79f, 1.36f, 0.90f, 0.72f, 0.90f, 0.13f, 0.37f, 0.51f, 0.71f, 0.85f,
                               0.18f, 0.80f, 0.78f, 2, true, false});
        row("Ford_Mustang_GT350", {4.80f, 1.92f, 1.38f, 0.90f, 0.76f, 0.90f, 0.13f, 0.42f, 0.55f, 0.68f,
                                   0.92f, 0.18f, 0.80f, 0.72f, 1, false, true});
        row("Dodge_Challenger", {5.02f, 1.92f, 1.45f, 0.96f, 0.84f, 0.94f, 0.14f, 0.41f, 0.54f, 0.72f, 0.88f,
                                 0.19f, 0.80f, 0.76f, 1, true, true});
        row("Aston_Martin_One", {4.60f, 2.00f, 1.22f, 0.80f, 0.64f, 0.84f, 0.12f, 0.44f, 0.57f, 0.68f, 0.90f,
                                 0.19f, 0.82f, 0.68f, 1, false, false});
        row("Chevrolet_Corvette_C7", {4.50f, 1.93f, 1.24f, 0.80f, 0.62f, 0.86f, 0.11f, 0.42f, 0.55f, 0.66f,
                                      0.90f, 0.18f, 0.81f, 0.66f, 1, false, true});
        row("Nissan_GTR_R35", {4.67f, 1.90f, 1.37f, 0.88f, 0.70f, 0.92f, 0.12f, 0.36f, 0.50f, 0.70f, 0.88f,
                               0.18f, 0.80f, 0.74f, 2, false, false});
        row("Ferrari_458_Italia", {4.53f, 1.94f, 1.21f, 0.74f, 0.58f, 0.92f, 0.11f, 0.29f, 0.41f, 0.55f,
                                   0.80f, 0.20f, 0.79f, 0.66f, 1, false, false});
        row("Lamborghini_Aventador_Sport", {4.80f, 2.03f, 1.14f, 0.70f, 0.52f, 0.88f, 0.11f, 0.27f, 0.40f,
                                            0.52f, 0.82f, 0.20f, 0.80f, 0.62f, 2, false, true});
        row("Bugatti_Chiron", {4.54f, 2.04f, 1.21f, 0.76f, 0.62f, 0.90f, 0.11f, 0.30f, 0.42f, 0.56f, 0.82f,
                               0.20f, 0.80f, 0.62f, 1, false, false});
        row("Koenigsegg_Agera_One1", {4.30f, 2.00f, 1.15f, 0.72f, 0.56f, 0.90f, 0.10f, 0.28f, 0.40f, 0.53f,
                                      0.80f, 0.20f, 0.80f, 0.62f, 2, false, true});
        row("none", {4.20f, 1.76f, 1.42f, 0.90f, 0.74f, 0.94f, 0.15f, 0.35f, 0.46f, 0.80f, 0.92f, 0.18f,
                     0.82f, 0.82f, 0, false, false});
        return t;
    }();
    return table;
}

// Faces are flipped, where needed, so their normal points away from `inside`.
struct Skin {
    MeshBuilder& b;
    Vec3 inside;
    void quad(Vec3 a, Vec3 c1, Vec3 c2, Vec3 d) {
        Vec3 n = host::cross(c1 - a, c2 - a);
        Vec3 mid = (a + c1 + c2 + d) * 0.25f;
        if (host::dot(n, mid - inside) < 0)
            b.quad(a, d, c2, c1);
        else
            b.quad(a, c1, c2, d);
    }
    void tri(Vec3 a, Vec3 c1, Vec3 c2) {
        Vec3 n = host::cross(c1 - a, c2 - a);
        Vec3 mid = (a + c1 + c2) * (1.0f / 3.0f);
        if (host::dot(n, mid - inside) < 0)
            b.tri(a, c2, c1);
        else
            b.tri(a, c1, c2);
    }
};

float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}

// Height of the top of the lower body at a share u of the length from the nose.
float deckHeight(const CarShape& s, float u) {
    if (u <= s.windscreen) return lerpf(s.noseHeight, s.belt, std::sqrt(u / s.windscreen));
    return lerpf(s.belt, s.tailHeight, (u - s.windscreen) / (1.0f - s.windscreen));
}

CarLook build(const CarShape& s) {
    const float L = s.length, hw = s.width * 0.5f;
    auto zAt = [&](float u) { return -L * 0.5f + L * u; };
    MeshBuilder body, glass, trim, lights;

    // Lower body: cross-sections from nose to tail, a little narrower at the ends.
    const float us[] = {0.0f,         0.04f, 0.12f, s.windscreen, 0.5f * (s.windscreen + s.rearWindow),
                        s.rearWindow, 0.95f, 1.0f};
    std::vector<std::vector<Vec3>> sections;
    for (float u : us) {
        float taper = (u < 0.04f || u > 0.96f) ? 0.90f : (u < 0.12f || u > 0.9f ? 0.97f : 1.0f);
        float top = deckHeight(s, u);
        float bottom = s.clearance + ((u < 0.04f || u > 0.96f) ? 0.08f : 0.0f);
        float w = hw * taper, z = zAt(u);
        sections.push_back({{-w * 0.92f, bottom, z},
                            {-w, bottom + 0.18f, z},
                            {-w * 0.98f, top - 0.06f, z},
                            {-w * 0.90f, top, z},
                            {w * 0.90f, top, z},
                            {w * 0.98f, top - 0.06f, z},
                            {w, bottom + 0.18f, z},
                            {w * 0.92f, bottom, z}});
    }
    body.loft(sections);

    // Greenhouse: roof in paint, windows in glass.
    const float wb = hw * 0.86f, wr = hw * s.roofWidth;
    const float beltA = deckHeight(s, s.windscreen), beltD = deckHeight(s, s.rearWindow);
    Vec3 bfl{-wb, beltA, zAt(s.windscreen)}, bfr{wb, beltA, zAt(s.windscreen)};
    Vec3 brl{-wb, beltD, zAt(s.rearWindow)}, brr{wb, beltD, zAt(s.rearWindow)};
    Vec3 rfl{-wr, s.height, zAt(s.roofFront)}, rfr{wr, s.height, zAt(s.roofFront)};
    Vec3 rrl{-wr, s.height, zAt(s.roofRear)}, rrr{wr, s.height, zAt(s.roofRear)};
    Vec3 cabin{0, 0.5f * (beltA + s.height), zAt(0.5f * (s.roofFront + s.roofRear))};
    Skin roof{body, cabin}, win{glass, cabin};
    roof.quad(rfl, rrl, rrr, rfr);
    win.quad(bfl, rfl, rfr, bfr);
    win.quad(rrl, brl, brr, rrr);
    win.quad(bfl, brl, rrl, rfl);
    win.quad(bfr, rfr, rrr, brr);

    // Trim: bumpers, skirts, mirrors, grille.
    const float zNose = zAt(0.0f), zTail = zAt(1.0f);
    trim.box({0, s.clearance + 0.16f, zNose + 0.05f}, {s.width * 0.86f, 0.16f, 0.14f});
    trim.box({0, s.clearance + 0.16f, zTail - 0.05f}, {s.width * 0.86f, 0.16f, 0.14f});
    trim.box({0, s.noseHeight - 0.16f, zNose + 0.02f}, {s.width * 0.36f, 0.12f, 0.06f});
    for (float side : {-1.0f, 1.0f}) {
        trim.box({side * (hw + 0.005f), s.clearance + 0.07f, zAt(0.5f * (s.frontAxle + s.rearAxle))},
                 {0.04f, 0.1f, L * (s.rearAxle - s.frontAxle) * 0.55f});
        trim.box({side * (wb + 0.12f), beltA + 0.1f, zAt(s.windscreen) + 0.12f}, {0.16f, 0.09f, 0.12f});
    }
    if (s.hoodScoop) trim.box({0, deckHeight(s, 0.22f) + 0.03f, zAt(0.22f)}, {0.5f, 0.07f, 0.5f});

    // Spoiler in paint: a lip on the tail, or a wing on two posts.
    const float deck = s.tailHeight;
    if (s.spoiler == 1) {
        body.box({0, deck + 0.03f, zTail + 0.12f}, {s.width * 0.8f, 0.05f, 0.16f});
    } else if (s.spoiler == 2) {
        body.box({0, deck + 0.24f, zTail + 0.22f}, {s.width * 0.92f, 0.04f, 0.30f});
        for (float side : {-1.0f, 1.0f}) {
            trim.box({side * hw * 0.6f, deck + 0.12f, zTail + 0.24f}, {0.05f, 0.22f, 0.12f});
            body.box({side * hw * 0.92f, deck + 0.22f, zTail + 0.22f}, {0.03f, 0.14f, 0.32f});
        }
    }

    // Lights: head lights then tail lights, in their own submeshes.
    lights.beginSubmesh();
    for (float side : {-1.0f, 1.0f}) {
        float y = s.noseHeight - 0.08f;
        if (s.roundLights) {
            for (float off : {0.0f, 0.2f}) {
                MeshBuilder& m = lights;
                float cx = side * (hw * 0.72f - off);
                // A short cylinder facing forward, drawn as an octagon.
                std::vector<Vec3> ring;
                for (int i = 0; i < 8; ++i) {
                    float a = 6.2831853f * float(i) / 8.0f;
                    ring.push_back({cx + 0.08f * std::cos(a), y + 0.08f * std::sin(a), zNose - 0.005f});
                }
                std::vector<Vec3> facing(ring.rbegin(), ring.rend());
                Skin face{m, {cx, y, zNose + 1.0f}};
                face.tri(facing[0], facing[1], facing[2]);
                for (size_t i = 2; i + 1 < facing.size(); ++i) face.tri(facing[0], facing[i], facing[i + 1]);
            }
        } else {
            lights.box({side * hw * 0.66f, y, zNose + 0.04f}, {hw * 0.46f, 0.09f, 0.08f});
        }
    }
    lights.beginSubmesh();
    for (float side : {-1.0f, 1.0f})
        lights.box({side * hw * 0.68f, s.tailHeight - 0.1f, zTail - 0.03f}, {hw * 0.44f, 0.1f, 0.08f});

    CarLook look;
    look.body = body.build("body");
    look.glass = glass.build("glass");
    look.trim = trim.build("trim");
    look.lights = lights.build("lights");
    return look;
}

std::shared_ptr<host::Mesh> buildWheel(int type) {
    MeshBuilder b;
    const int sides = 24; // a multiple of 4: vertices at the top and bottom, so the height is exactly 2
    const float hw = 0.35f;
    // Tyre: tread, shoulders and sidewalls.
    b.beginSubmesh();
    b.ringX(-hw * 0.9f, 1.0f, hw * 0.9f, 1.0f, sides);
    b.ringX(hw * 0.9f, 1.0f, hw, 0.92f, sides);
    b.ringX(-hw, 0.92f, -hw * 0.9f, 1.0f, sides);
    const float rimR = 0.66f;
    b.discX(hw, rimR, 0.92f, sides, true);
    b.discX(-hw, rimR, 0.92f, sides, false);

    // Rim designs: spoke count, spoke width, dish depth; type 0 is a plain five-spoke.
    struct Rim {
        int spokes;
        float spokeWidth, dish;
        bool accentSpokes, split;
    };
    static const Rim rims[10] = {{5, 0.16f, 0.06f, false, false}, {5, 0.22f, 0.04f, false, false},
                                 {6, 0.10f, 0.08f, true, false},  {10, 0.07f, 0.03f, false, false},
                                 {7, 0.12f, 0.10f, true, true},   {3, 0.26f, 0.05f, false, false},
                                 {8, 0.09f, 0.06f, false, true},  {12, 0.05f, 0.02f, true, false},
                                 {4, 0.20f, 0.12f, true, false},  {6, 0.14f, 0.05f, false, true}};
    const Rim& r = rims[(type >= 1 && type <= 9) ? type : 0];
    b.beginSubmesh(); // rim metal: barrel lip and hub
    for (float side : {-1.0f, 1.0f}) {
        float face = side * (hw - r.dish);
        b.discX(side * hw, rimR * 0.9f, rimR, sides, side > 0);
        b.ringX(face, rimR * 0.9f, side * hw, rimR * 0.9f, sides, 0.0f, side < 0);
        b.cylinderX(face - side * 0.02f, face + side * 0.03f, 0.14f, 10, true);
        if (!r.accentSpokes) {
            for (int i = 0; i < r.spokes; ++i) {
                float a = 6.2831853f * float(i) / float(r.spokes);
                for (int k = 0; k < (r.split ? 2 : 1); ++k) {
                    float aa = a + (r.split ? (k ? 0.09f : -0.09f) : 0.0f);
                    Vec3 dir{0, std::sin(aa), std::cos(aa)}, perp{0, std::cos(aa), -std::sin(aa)};
                    Vec3 c = dir * (rimR * 0.55f) + Vec3{face, 0, 0};
                    float w = r.spokeWidth * (r.split ? 0.5f : 1.0f);
                    Vec3 p0 = c - dir * (rimR * 0.42f) - perp * (w * 0.5f),
                         p1 = c + dir * (rimR * 0.42f) - perp * (w * 0.3f);
                    Vec3 p2 = c + dir * (rimR * 0.42f) + perp * (w * 0.3f),
                         p3 = c - dir * (rimR * 0.42f) + perp * (w * 0.5f);
                    Vec3 out{side * 0.02f, 0, 0};
                    if (side > 0)
                        b.quad(p0 + out, p3 + out, p2 + out, p1 + out);
                    else
                        b.quad(p0 + out, p1 + out, p2 + out, p3 + out);
                }
            }
        }
    }
    b.beginSubmesh(); // rim accent: dark barrel inside, accent spokes
    for (float side : {-1.0f, 1.0f}) {
        float face = side * (hw - r.dish);
        b.discX(face - side * 0.01f, 0.0f, rimR * 0.9f, sides, side > 0);
        if (r.accentSpokes) {
            for (int i = 0; i < r.spokes; ++i) {
                float a = 6.2831853f * float(i) / float(r.spokes);
                Vec3 dir{0, std::sin(a), std::cos(a)}, perp{0, std::cos(a), -std::sin(a)};
                Vec3 c = dir * (rimR * 0.55f) + Vec3{face + side * 0.02f, 0, 0};
                Vec3 p0 = c - dir * (rimR * 0.42f) - perp * (r.spokeWidth * 0.5f);
                Vec3 p1 = c + dir * (rimR * 0.42f) - perp * (r.spokeWidth * 0.3f);
                Vec3 p2 = c + dir * (rimR * 0.42f) + perp * (r.spokeWidth * 0.3f);
                Vec3 p3 = c - dir * (rimR * 0.42f) + perp * (r.spokeWidth * 0.5f);
                if (side > 0)
                    b.quad(p0, p3, p2, p1);
                else
                    b.quad(p0, p1, p2, p3);
            }
        }
    }
    return b.build("wheel" + std::to_string(type));
}

} // namespace

const CarShape& carShape(std::string_view templateName) {
    const auto& t = shapes();
    auto it = t.find(templateName);
    return it != t.end() ? it->second : t.find("none")->second;
}

const CarLook& carLook(std::string_view templateName) {
    static std::map<std::string, CarLook, std::less<>> cache;
    auto it = cache.find(templateName);
    if (it == cache.end()) it = cache.emplace(std::string(templateName), build(carShape(templateName))).first;
    return it->second;
}

std::shared_ptr<const host::Mesh> wheelMesh(int type) {
    static std::shared_ptr<const host::Mesh> cache[10];
    int t = (type >= 1 && type <= 9) ? type : 0;
    if (!cache[t]) cache[t] = buildWheel(t);
    return cache[t];
}

std::shared_ptr<host::Material> carMaterial(CarMaterial which) {
    static std::map<CarMaterial, std::shared_ptr<host::Material>> cache;
    auto& m = cache[which];
    if (m) return m;
    m = std::make_shared<host::Material>();
    switch (which) {
    case CarMaterial::Glass:
        *m = {"glass", host::Color::rgba8(24, 30, 40), 0.0f, 0.95f, {0, 0, 0, 1}, false};
        break;
    case CarMaterial::Trim:
        *m = {"trim", host::Color::rgba8(20, 20, 22), 0.0f, 0.3f, {0, 0, 0, 1}, false};
        break;
    case CarMaterial::HeadLight:
        *m = {"headlight", host::Color::rgba8(250, 248, 230), 0.0f,
              0.9f,        host::Color::rgba8(255, 250, 220), false};
        break;
    case CarMaterial::TailLight:
        *m = {"taillight", host::Color::rgba8(200, 20, 20), 0.0f,
              0.9f,        host::Color::rgba8(150, 10, 10), false};
        break;
    case CarMaterial::Rubber:
        *m = {"rubber", host::Color::rgba8(26, 26, 28), 0.0f, 0.15f, {0, 0, 0, 1}, false};
        break;
    case CarMaterial::RimMetal:
        *m = {"rim", host::Color::rgba8(200, 204, 210), 1.0f, 0.8f, {0, 0, 0, 1}, false};
        break;
    case CarMaterial::RimAccent:
        *m = {"rimAccent", host::Color::rgba8(48, 50, 56), 0.6f, 0.6f, {0, 0, 0, 1}, false};
        break;
    case CarMaterial::DefaultPaint:
        *m = {"paint", host::Color::rgba8(200, 202, 206), 0.3f, 0.75f, {0, 0, 0, 1}, false};
        break;
    }
    return m;
}

} // namespace content
