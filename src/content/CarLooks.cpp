#include "content/CarLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/CarBody.h"
#include "content/CarTemplates.h"
#include "content/MeshBuilder.h"

namespace content {

using host::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

/// The rim designs. Spokes run from the hub to the barrel in the face `dish` in from the
/// tyre's side; `concave` pushes the hub end out. Accent spokes are dark.
enum class SpokeStyle { Straight, Split, Fork, Cross, Slotted, Blade };
struct RimDesign {
    const char* name;
    int spokes;
    SpokeStyle style;
    float hubWidth, rimWidth; ///< spoke width at the hub and at the barrel, in wheel radii
    float dish;               ///< depth of the face behind the lip, in wheel radii
    float concave;            ///< how far the hub stands out of the face
    bool accentSpokes;        ///< dark spokes on a bright lip
};
// clang-format off
const RimDesign kRims[10] = {
    {"plain five",      5,  SpokeStyle::Straight, 0.20f, 0.15f, 0.05f, 0.00f, false},
    {"classic five",    5,  SpokeStyle::Straight, 0.28f, 0.22f, 0.03f, 0.03f, false},
    {"deep dish eight", 8,  SpokeStyle::Straight, 0.07f, 0.06f, 0.14f, 0.00f, false},
    {"cross mesh",      10, SpokeStyle::Cross,    0.05f, 0.04f, 0.05f, 0.02f, false},
    {"turbine",         14, SpokeStyle::Blade,    0.06f, 0.10f, 0.04f, 0.02f, true},
    {"black star",      6,  SpokeStyle::Straight, 0.17f, 0.10f, 0.06f, 0.05f, true},
    {"slotted disc",    5,  SpokeStyle::Slotted,  0.00f, 0.00f, 0.03f, 0.00f, false},
    {"twin five",       5,  SpokeStyle::Split,    0.075f, 0.06f, 0.05f, 0.04f, false},
    {"fifteen spoke",   15, SpokeStyle::Straight, 0.045f, 0.035f, 0.02f, 0.00f, false},
    {"black fork",      5,  SpokeStyle::Fork,     0.12f, 0.05f, 0.06f, 0.04f, true},
};
// clang-format on

// Steps around the wheel: a multiple of 4, so the height is exactly 2.
constexpr int kSidesFull = 24, kSidesRace = 16, kSidesFar = 12;

int sidesAt(LookDetail detail) {
    return detail == LookDetail::Full ? kSidesFull : (detail == LookDetail::Race ? kSidesRace : kSidesFar);
}
constexpr float kRimRadius = 0.68f; // the lip, in tyre radii
constexpr float kBarrel = 0.61f;    // the barrel's inside
constexpr float kLipX = 0.32f;      // the lip's face, where the tyre's bead meets it

Vec3 around(float x, float r, float a) {
    return {x, r * std::sin(a), r * std::cos(a)};
}

/// The tyre, revolved from its profile: tread with two grooves, rounded shoulders with
/// blocks, bulging sidewalls down to the lip.
void tyre(MeshBuilder& b, LookDetail detail) {
    const bool full = detail == LookDetail::Full;
    const int kSides = sidesAt(detail);
    // (x, radius) from the tread's middle out to the lip on the +x side.
    const float profile[][2] = {{0.00f, 1.000f},     {0.09f, 1.000f},  {0.10f, 0.982f},  {0.13f, 0.982f},
                                {0.14f, 1.000f},     {0.26f, 1.000f},  {0.30f, 0.990f},  {0.335f, 0.960f},
                                {0.350f, 0.920f},    {0.355f, 0.860f}, {0.348f, 0.790f}, {0.332f, 0.730f},
                                {0.320f, kRimRadius}};
    const int n = int(sizeof profile / sizeof profile[0]);
    // At race detail: the flat of the tread, the shoulder, the bulge and the lip only;
    // far off, the tread and the lip.
    const int coarse[] = {5, 9, n - 1}, far[] = {5, n - 1};
    // In full: the groove's floor, the shoulder's round and the sidewall's bulge; the
    // groove's walls and the finer steps of the shoulder and sidewall no showroom shows
    // apart from their neighbours (a wheel is a few hundred pixels at most).
    const int fine[] = {0, 2, 3, 5, 7, 9, 11, n - 1};
    std::vector<int> use;
    if (full)
        use.assign(std::begin(fine), std::end(fine));
    else if (detail == LookDetail::Race)
        use.assign(std::begin(coarse), std::end(coarse));
    else
        use.assign(std::begin(far), std::end(far));
    std::vector<std::pair<float, float>> pts; // both sides, -x lip to +x lip
    // The middle of the tread is one point, or none where the tread is one flat step.
    for (size_t k = use.size(); k-- > 0;)
        if (profile[use[k]][0] > 0.0f) pts.push_back({-profile[use[k]][0], profile[use[k]][1]});
    for (int k : use) pts.push_back({profile[k][0], profile[k][1]});
    // Profile normals (outward in the x-r plane).
    std::vector<std::pair<float, float>> nrm(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) {
        auto p = pts[k == 0 ? 0 : k - 1], q = pts[k + 1 < pts.size() ? k + 1 : k];
        float dx = q.first - p.first, dr = q.second - p.second;
        float l = std::sqrt(dx * dx + dr * dr);
        nrm[k] = {-dr / l, dx / l};
    }
    auto blocky = [&](size_t k, int seg) {
        // Shoulder blocks: every other step round the shoulders sits a little lower.
        float x = std::fabs(pts[k].first);
        return (full && seg % 2 == 1 && x > 0.28f && x < 0.345f) ? pts[k].second - 0.014f : pts[k].second;
    };
    for (int s = 0; s < kSides; ++s) {
        float a0 = 2.0f * kPi * float(s) / float(kSides), a1 = 2.0f * kPi * float(s + 1) / float(kSides);
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            Vec3 p00 = around(pts[k].first, blocky(k, s), a0), p01 = around(pts[k].first, blocky(k, s), a1);
            Vec3 p10 = around(pts[k + 1].first, blocky(k + 1, s), a0),
                 p11 = around(pts[k + 1].first, blocky(k + 1, s), a1);
            Vec3 n00 = around(nrm[k].first, nrm[k].second, a0), n01 = around(nrm[k].first, nrm[k].second, a1);
            Vec3 n10 = around(nrm[k + 1].first, nrm[k + 1].second, a0),
                 n11 = around(nrm[k + 1].first, nrm[k + 1].second, a1);
            b.smoothTri(p00, p10, p11, n00, n10, n11);
            b.smoothTri(p00, p11, p01, n00, n11, n01);
        }
    }
}

/// One spoke as a raised bar from (r0, a0) to (r1, a1) in the face at x, widths in radii;
/// without walls only its face.
void spoke(MeshBuilder& b, float side, float xHub, float xRim, float r0, float a0, float w0, float r1,
           float a1, float w1, bool walls) {
    auto at = [&](float r, float a, float x, float off) {
        Vec3 d{0, std::sin(a), std::cos(a)}, perp{0, std::cos(a), -std::sin(a)};
        return Vec3{x, 0, 0} + d * r + perp * off;
    };
    const float depth = 0.035f;
    Vec3 h0 = at(r0, a0, xHub, -w0 * 0.5f), h1 = at(r0, a0, xHub, w0 * 0.5f);
    Vec3 e0 = at(r1, a1, xRim, -w1 * 0.5f), e1 = at(r1, a1, xRim, w1 * 0.5f);
    Vec3 in{-side * depth, 0, 0};
    // The face, then its two sides back into the wheel.
    if (side > 0) {
        b.quad(h0, h1, e1, e0);
        if (!walls) return;
        b.quad(h0, e0, e0 + in, h0 + in);
        b.quad(h1, h1 + in, e1 + in, e1);
    } else {
        b.quad(h0, e0, e1, h1);
        if (!walls) return;
        b.quad(h0, h0 + in, e0 + in, e0);
        b.quad(h1, e1, e1 + in, h1 + in);
    }
}

// The cuts spare a renderer that pays for every vertex (software GL on the desktop); the
// browser's build, whose download is tight and whose phones draw on a GPU, goes without.
#ifdef DRAGRACE_NO_WHEEL_CUTS
constexpr bool kWheelCuts = false;
#else
constexpr bool kWheelCuts = true;
#endif

/// `whole` without the triangles in `left` ({first index, index count} ranges).
std::shared_ptr<const host::Mesh> cutOf(const host::Mesh& whole,
                                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& left) {
    auto cut = std::make_shared<host::Mesh>();
    cut->name = whole.name + " cut";
    cut->positions = whole.positions;
    cut->normals = whole.normals;
    for (const auto& [first, count] : whole.submeshes) {
        const auto start = static_cast<std::uint32_t>(cut->indices.size());
        for (std::uint32_t k = first; k < first + count; ++k) {
            bool out = false;
            for (const auto& [f, c] : left) out = out || (k >= f && k < f + c);
            if (!out) cut->indices.push_back(whole.indices[k]);
        }
        cut->submeshes.push_back({start, static_cast<std::uint32_t>(cut->indices.size()) - start});
    }
    cut->recalculateBounds();
    return cut;
}

/// A wheel and its cuts for a viewer on its +x and on its -x side.
struct WheelMeshes {
    std::shared_ptr<host::Mesh> whole;
    std::shared_ptr<const host::Mesh> seenFromPlusX, seenFromMinusX;
};

WheelMeshes buildWheel(int type, LookDetail detail) {
    const RimDesign& r = kRims[(type >= 1 && type <= 9) ? type : 0];
    const bool full = detail == LookDetail::Full;
    const int kSides = sidesAt(detail);
    // Each face of the rim on its own ([0] the -x one, [1] the +x one): a viewer on one
    // side never sees the other's, behind the closed middle (the cuts below).
    MeshBuilder b, metals[2], accents[2];
    b.beginSubmesh();
    tyre(b, detail);

    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        MeshBuilder &metal = metals[s], &accent = accents[s];
        const float lipX = side * kLipX;
        const float face = side * (0.31f - r.dish);
        // The lip and, in full, the barrel down to the face.
        metal.discX(lipX, kBarrel, kRimRadius, kSides, side > 0);
        if (full)
            accent.ringX(std::min(face, lipX), kBarrel, std::max(face, lipX), kBarrel, kSides, 0.0f, false);
        // The hub, its cap and five nuts.
        const float hubX = face + side * r.concave;
        // Cylinders run from their lower x to their higher, so that they face outwards.
        auto between = [](MeshBuilder& m, float x0, float x1, float radius, int sides) {
            m.cylinderX(std::min(x0, x1), std::max(x0, x1), radius, sides, true);
        };
        between(metal, hubX - side * 0.03f, hubX + side * 0.015f, 0.17f, full ? 16 : 6);
        if (full) between(accent, hubX, hubX + side * 0.03f, 0.07f, 10);
        for (int k = 0; k < (full ? 5 : 0); ++k) {
            float a = 2.0f * kPi * float(k) / 5.0f + 0.3f;
            accent.box({hubX + side * 0.02f, 0.115f * std::sin(a), 0.115f * std::cos(a)},
                       {0.03f, 0.035f, 0.035f});
        }
        MeshBuilder& spokes = r.accentSpokes ? accent : metal;
        const float r0 = 0.15f, r1 = kBarrel + 0.01f;
        for (int k = 0; k < r.spokes; ++k) {
            float a = 2.0f * kPi * float(k) / float(r.spokes);
            switch (r.style) {
            case SpokeStyle::Straight:
                spoke(spokes, side, hubX, face, r0, a, r.hubWidth, r1, a, r.rimWidth, full);
                break;
            case SpokeStyle::Split:
                for (float d : {-0.075f, 0.075f})
                    spoke(spokes, side, hubX, face, r0, a + d * 0.6f, r.hubWidth, r1, a + d, r.rimWidth,
                          full);
                break;
            case SpokeStyle::Fork: {
                const float rm = 0.40f;
                float xm = hubX + (face - hubX) * 0.5f;
                spoke(spokes, side, hubX, xm, r0, a, r.hubWidth, rm, a, r.hubWidth * 0.8f, full);
                for (float d : {-0.17f, 0.17f})
                    spoke(spokes, side, xm, face, rm - 0.02f, a, r.rimWidth, r1, a + d, r.rimWidth, full);
                break;
            }
            case SpokeStyle::Cross:
                for (float d : {-0.16f, 0.16f})
                    spoke(spokes, side, hubX, face, r0, a - d, r.hubWidth, r1, a + d, r.rimWidth, full);
                break;
            case SpokeStyle::Blade:
                spoke(spokes, side, hubX, face, r0, a, r.hubWidth, r1, a + 0.45f, r.rimWidth, full);
                break;
            case SpokeStyle::Slotted:
                break;
            }
        }
        if (r.style == SpokeStyle::Slotted) {
            // A pressed disc with oval slots.
            metal.discX(face, 0.16f, r1, kSides, side > 0);
            for (int k = 0; k < r.spokes; ++k) {
                float a = 2.0f * kPi * (float(k) + 0.5f) / float(r.spokes);
                std::vector<Vec3> slot;
                const int m = full ? 12 : 6;
                for (int j = 0; j < m; ++j) {
                    float t = 2.0f * kPi * float(side > 0 ? m - 1 - j : j) / float(m);
                    float rr = 0.40f + 0.12f * std::cos(t), off = 0.07f * std::sin(t);
                    Vec3 d{0, std::sin(a), std::cos(a)}, perp{0, std::cos(a), -std::sin(a)};
                    slot.push_back(Vec3{face + side * 0.004f, 0, 0} + d * rr + perp * off);
                }
                accent.polygon(slot);
            }
        }
    }

    // Wheels are drawn without their far faces, so the inside is closed off in dark
    // rubber: the rest of the barrel, facing the axle, and a plate behind the brake
    // disc. Between the spokes one sees them and the disc, never the backs of the far
    // side's spokes or of the tyre, nor through the wheel.
    const float inner = full ? 0.31f - r.dish : kLipX;
    b.ringX(-inner, kBarrel, inner, kBarrel, kSides, 0.0f, false);
    // Index ranges of each side's own triangles: its plate, its face's metal and accent.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> own[2];
    auto ownFrom = [&](int s, size_t triangles) {
        own[s].push_back({std::uint32_t(triangles * 3), std::uint32_t((b.triangles() - triangles) * 3)});
    };
    for (int s = 0; s < 2; ++s) {
        const size_t at = b.triangles();
        b.discX(s == 0 ? -0.002f : 0.002f, 0.0f, kBarrel + 0.005f, kSides, s == 1);
        ownFrom(s, at);
    }

    // The brake disc in the middle, behind both faces: a vented disc on its hat.
    MeshBuilder disc;
    // Seen only between the spokes: fewer steps than the tyre.
    disc.cylinderX(-0.04f, 0.04f, 0.56f, full ? 16 : 8, true);
    if (full) disc.cylinderX(-0.07f, 0.07f, 0.22f, 8, true);

    for (MeshBuilder* faces : {metals, accents}) {
        b.beginSubmesh();
        for (int s = 0; s < 2; ++s) {
            const size_t at = b.triangles();
            b.append(faces[s]);
            ownFrom(s, at);
        }
    }
    b.beginSubmesh();
    b.append(disc);
    static const char* const kSuffix[] = {"", "Race", "Far"};
    WheelMeshes wheel;
    wheel.whole = b.build("wheel" + std::to_string(type) + kSuffix[int(detail)]);
    if (!kWheelCuts) return wheel;
    // Seen from the +x side the -x face is hidden, and the other way round.
    wheel.seenFromPlusX = cutOf(*wheel.whole, own[0]);
    wheel.seenFromMinusX = cutOf(*wheel.whole, own[1]);
    wheel.whole->seenFromPlusX = wheel.seenFromPlusX.get();
    wheel.whole->seenFromMinusX = wheel.seenFromMinusX.get();
    return wheel;
}

#ifdef DRAGRACE_PLAIN_CAR_BODIES
/// A box of the car's size in each part: a build that times the start without making
/// the bodies (DRAGRACE_PLAIN_CAR_BODIES) gets these instead.
CarLook plainLook(const CarShape& s) {
    auto part = [&](const char* name, float y0, float y1, float inset, int submeshes) {
        MeshBuilder b;
        for (int k = 0; k < submeshes; ++k) {
            if (submeshes > 1) b.beginSubmesh();
            b.box({0.0f, 0.5f * (y0 + y1), 0.0f},
                  {s.width - inset, y1 - y0, s.length - inset - 0.01f * float(k)});
        }
        return b.build(name);
    };
    CarLook look;
    look.body = part("body", s.rideHeight, s.beltRear, 0.0f, 1);
    look.glass = part("glass", s.beltRear, s.height, 0.4f, 1);
    look.trim = part("trim", s.rideHeight - 0.02f, s.rideHeight, 0.1f, 2);
    look.lights = part("lights", s.beltRear - 0.2f, s.beltRear - 0.1f, -0.01f, 2);
    return look;
}
#endif

using LookCache = std::map<std::pair<std::string, LookDetail>, CarLook, std::less<>>;
LookCache& looks() {
    static LookCache cache;
    return cache;
}

} // namespace

float lookWheelRadius(std::string_view templateName) {
    const CarPhysicsRow* row = carPhysics(templateName);
    return row ? row->wheelRadius : 0.33f;
}

const CarLook& carLook(std::string_view templateName, LookDetail detail) {
    LookCache& cache = looks();
    auto key = std::pair{std::string(templateName), detail};
    auto it = cache.find(key);
    if (it == cache.end()) {
#ifdef DRAGRACE_PLAIN_CAR_BODIES
        it = cache.emplace(std::move(key), plainLook(carShape(templateName))).first;
#else
        CarBody body(carShape(templateName), lookWheelRadius(templateName), detail);
        it = cache.emplace(std::move(key), body.build()).first;
#endif
    }
    return it->second;
}

namespace {
/// The wheel of a design at a detail, once made (null before).
std::shared_ptr<const host::Mesh>& wheelSlot(int type, LookDetail detail) {
    static std::shared_ptr<const host::Mesh> cache[3][10];
    return cache[int(detail)][(type >= 1 && type <= 9) ? type : 0];
}
} // namespace

std::shared_ptr<const host::Mesh> wheelMesh(int type, LookDetail detail) {
    auto& slot = wheelSlot(type, detail);
    if (!slot) {
        WheelMeshes made = buildWheel((type >= 1 && type <= 9) ? type : 0, detail);
        // Never freed: a wheel's cuts live as long as it.
        static std::vector<std::shared_ptr<const host::Mesh>> cuts;
        for (auto& cut : {made.seenFromPlusX, made.seenFromMinusX})
            if (cut) cuts.push_back(cut);
        slot = made.whole;
    }
    return slot;
}

std::shared_ptr<const host::Mesh> detailTwin(const host::Mesh* part, LookDetail detail) {
    if (!part) return nullptr;
    // Only the details already made are looked through: a part comes from one of them.
    for (LookDetail other : {LookDetail::Full, LookDetail::Race, LookDetail::Far}) {
        if (other == detail) continue;
        for (int k = 0; k <= 9; ++k)
            if (wheelSlot(k, other).get() == part) return wheelMesh(k, detail);
    }
    std::string name;
    LookDetail from = detail;
    for (const auto& [key, look] : looks())
        if (key.second != detail)
            for (const auto* p : {look.body.get(), look.glass.get(), look.trim.get(), look.lights.get()})
                if (p == part) name = key.first, from = key.second;
    if (name.empty()) return nullptr;
    const CarLook& src = carLook(name, from);
    const CarLook& to = carLook(name, detail);
    if (part == src.body.get()) return to.body;
    if (part == src.glass.get()) return to.glass;
    if (part == src.trim.get()) return to.trim;
    return to.lights;
}

namespace {

struct CarMaterialRow {
    CarMaterial which;
    const char* name;
    host::Color color;
    float metallic, smoothness;
    host::Color emission = {0, 0, 0, 1};
};

using host::Color;
// One row per material of the car looks.
constexpr CarMaterialRow kCarMaterials[] = {
    {CarMaterial::Glass, "glass", Color::rgba8(20, 26, 36), 0.0f, 0.96f},
    {CarMaterial::Trim, "trim", Color::rgba8(18, 18, 20), 0.0f, 0.35f},
    {CarMaterial::Chrome, "chrome", Color::rgba8(222, 226, 232), 0.55f, 0.9f},
    {CarMaterial::HeadLight, "headlight", Color::rgba8(250, 248, 230), 0.0f, 0.9f,
     Color::rgba8(255, 250, 220)},
    {CarMaterial::TailLight, "taillight", Color::rgba8(200, 20, 20), 0.0f, 0.9f, Color::rgba8(150, 10, 10)},
    {CarMaterial::Rubber, "rubber", Color::rgba8(30, 30, 32), 0.0f, 0.2f},
    {CarMaterial::RimMetal, "rim", Color::rgba8(214, 218, 224), 0.45f, 0.75f},
    {CarMaterial::RimAccent, "rimAccent", Color::rgba8(40, 42, 48), 0.6f, 0.6f},
    {CarMaterial::BrakeDisc, "brakeDisc", Color::rgba8(150, 150, 154), 0.4f, 0.45f},
    {CarMaterial::DefaultPaint, "paint", Color::rgba8(200, 202, 206), 0.3f, 0.75f},
    {CarMaterial::RivalRimMetal, "rivalRim", Color::rgba8(214, 168, 70), 0.5f, 0.75f},
};

} // namespace

std::shared_ptr<host::Material> carMaterial(CarMaterial which) {
    static std::map<CarMaterial, std::shared_ptr<host::Material>> cache;
    auto& m = cache[which];
    if (m) return m;
    m = std::make_shared<host::Material>();
    for (const CarMaterialRow& row : kCarMaterials)
        if (row.which == which) *m = {row.name, row.color, row.metallic, row.smoothness, row.emission, false};
    return m;
}

} // namespace content
