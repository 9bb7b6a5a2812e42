#include "content/Strip.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/SceneryShadows.h"
#include "content/StripScenery.h"

namespace content {

using host::Vec3;

namespace {

// Across the strip (x): asphalt edges, lane centres and walls, metres.
constexpr float kAsphaltLeft = -15.5f, kAsphaltRight = -5.5f;
constexpr float kLaneDivider = -10.5f;
constexpr float kWallLeft = -16.4f, kWallRight = -4.6f;
constexpr float kBehindStart = 80.0f; ///< strip and grass behind the start line, m
constexpr float kMarkerX = -11.0f;    ///< x of the finish marker object
constexpr float kPolePitch = 40.0f;   ///< m between light poles
constexpr float kBarrierBlock = 4.0f; ///< m, a barrier block's length
constexpr float kMowing = 4.0f;       ///< m, a mown band's length along the strip
constexpr float kMowingWidth = 28.0f; ///< m of grass the bands cover beside each wall

std::shared_ptr<host::Material> material(const char* name, host::Color c, float smooth, bool unlit = false,
                                         float grain = 0.0f) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = c;
    m->smoothness = smooth;
    m->unlit = unlit;
    m->grain = grain;
    return m;
}

struct StripMaterials {
    std::shared_ptr<host::Material> grass =
        material("Grass", host::Color::rgba8(74, 122, 58), 0.1f, false, 0.4f);
    std::shared_ptr<host::Material> asphalt =
        material("Asphalt", host::Color::rgba8(52, 54, 58), 0.25f, false, 1.0f);
    std::shared_ptr<host::Material> paint = material("LinePaint", host::Color::rgba8(236, 236, 230), 0.3f);
    std::shared_ptr<host::Material> dark = material("Checker", host::Color::rgba8(20, 20, 22), 0.3f);
    // The standing stretches', in StripPart's order.
    std::shared_ptr<host::Material> standing[int(StripPart::kCount)] = {
        material("Concrete", host::Color::rgba8(168, 166, 160), 0.2f, false, 0.35f),
        material("Steel", host::Color::rgba8(120, 126, 134), 0.6f),
        material("Board", host::Color::rgba8(255, 122, 24), 0.4f),
        material("Stand", host::Color::rgba8(70, 84, 120), 0.3f),
        material("Seats", host::Color::rgba8(200, 60, 50), 0.3f),
        material("BoardWhite", host::Color::rgba8(240, 240, 236), 0.3f),
        material("Ink", host::Color::rgba8(24, 26, 30), 0.3f),
        material("BrandRed", host::Color::rgba8(214, 40, 36), 0.45f),
        material("BrandBlue", host::Color::rgba8(28, 84, 196), 0.45f),
        material("BrandYellow", host::Color::rgba8(246, 190, 28), 0.45f),
        material("Foliage", host::Color::rgba8(52, 96, 48), 0.05f),
        material("Trunk", host::Color::rgba8(92, 70, 52), 0.05f),
        material("Building", host::Color::rgba8(150, 156, 168), 0.2f),
        material("Windows", host::Color::rgba8(70, 92, 120), 0.8f),
        material("Joint", host::Color::rgba8(104, 103, 100), 0.2f),
        material("GrassLight", host::Color::rgba8(86, 136, 66), 0.1f, false, 0.4f),
        material("Lamp", host::Color::rgba8(255, 246, 210), 0.8f, true)};
    // The ground's, in GroundPart's order.
    std::shared_ptr<host::Material> ground[int(GroundPart::kCount)] = {
        material("BurnoutBox", host::Color::rgba8(36, 38, 42), 0.7f, false, 0.35f),
        material("Rubber", host::Color::rgba8(41, 42, 46), 0.15f, false, 0.6f)};
};

const StripMaterials& materials() {
    static const StripMaterials m;
    return m;
}

// What lies flat on the ground (grass, asphalt, lane lines and start line) in one mesh,
// one submesh per material; what stands (walls, poles and their lamps, distance boards,
// grandstands, the scenery) in stretches the renderer can leave out.
struct StripMeshes {
    std::shared_ptr<const host::Mesh> flat;
    std::vector<StripChunks::Piece> standing;
    std::vector<std::shared_ptr<const host::Mesh>> shadows; ///< of what stands, on the ground
};

void addGround(MeshBuilder& b, float end) {
    b.beginSubmesh(); // grass
    b.quad({-400.0f, -0.02f, kBehindStart + 200.0f}, {400.0f, -0.02f, kBehindStart + 200.0f},
           {400.0f, -0.02f, end - 200.0f}, {-400.0f, -0.02f, end - 200.0f});
    b.beginSubmesh(); // asphalt
    b.quad({kAsphaltLeft, 0.0f, kBehindStart}, {kAsphaltRight, 0.0f, kBehindStart},
           {kAsphaltRight, 0.0f, end}, {kAsphaltLeft, 0.0f, end});
    b.beginSubmesh(); // paint
    auto stripe = [&](float x, float width, float z0, float z1) {
        const float y = 0.005f, h = width * 0.5f;
        b.quad({x - h, y, z0}, {x + h, y, z0}, {x + h, y, z1}, {x - h, y, z1});
    };
    stripe(kAsphaltLeft + 0.3f, 0.2f, kBehindStart, end);
    stripe(kAsphaltRight - 0.3f, 0.2f, kBehindStart, end);
    // Dashed divider between the two lanes: 3 m paint, 6 m gap.
    for (float z = kBehindStart; z > end; z -= 9.0f) stripe(kLaneDivider, 0.15f, z, z - 3.0f);
    // Start line across both lanes, its near edge on z = 0.
    const float y = 0.006f;
    b.quad({kAsphaltLeft, y, 0.0f}, {kAsphaltRight, y, 0.0f}, {kAsphaltRight, y, -0.5f},
           {kAsphaltLeft, y, -0.5f});
}

void addSides(StripChunks& c, SceneryShadows& shadows, float end) {
    // Concrete walls, a box per stretch so each stretch can be left out on its own.
    for (float top = kBehindStart; top > end;) {
        const float bottom =
            std::max(end, std::floor((top - 0.01f) / StripChunks::kLength) * StripChunks::kLength);
        const float mid = (top + bottom) * 0.5f;
        for (float x : {kWallLeft, kWallRight}) {
            partAt(c, {x, 0.0f, mid}, StripPart::Concrete)
                .box({x, 0.45f, mid}, {0.5f, 0.9f, top - bottom}, false);
            shadows.castWall(x - 0.25f, x + 0.25f, 0.9f, top, bottom);
        }
        top = bottom;
    }

    // Joints between the barriers' 4 m blocks on the faces towards the strip: close
    // detail at a steady pitch, so the speed reads as it streams past.
    for (float z = kBehindStart - 4.0f; z > end; z -= kBarrierBlock)
        for (float side : {-1.0f, 1.0f}) {
            // A dark line just off the face, wound to face the strip (one quad).
            const float x = side < 0.0f ? kWallLeft + 0.26f : kWallRight - 0.26f;
            const float z0 = z - 0.03f, z1 = z + 0.03f, y0 = 0.0f, y1 = 0.9f;
            MeshBuilder& b = partAt(c, {x, 0.0f, z}, StripPart::Joint, StripChunks::Layer::Detail);
            if (side < 0.0f)
                b.quad({x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1});
            else
                b.quad({x, y0, z1}, {x, y1, z1}, {x, y1, z0}, {x, y0, z0});
        }

    // Mown bands across the grass beside the walls, every 8 m: fine detail, seen so flat
    // that beyond the detail's draw distance a band is well under a pixel high.
    for (float z = kBehindStart; z > end; z -= 2.0f * kMowing)
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side < 0.0f ? kWallLeft - 0.25f : kWallRight + 0.25f;
            const float outer = inner + side * kMowingWidth;
            const float x0 = std::min(inner, outer), x1 = std::max(inner, outer), y = -0.008f;
            partAt(c, {inner + side * 3.0f, 0.0f, z}, StripPart::GrassLight, StripChunks::Layer::Detail)
                .quad({x0, y, z}, {x1, y, z}, {x1, y, z - kMowing}, {x0, y, z - kMowing});
        }

    // Steel poles with their arms, at a steady pitch down the whole strip.
    for (float z = 40.0f; z > end; z -= kPolePitch)
        for (float x : {kWallLeft - 1.2f, kWallRight + 1.2f}) {
            MeshBuilder& steel = partAt(c, {x, 0.0f, z}, StripPart::Steel);
            steel.box({x, 4.0f, z}, {0.25f, 8.0f, 0.25f}, false);
            const float arm = x < kLaneDivider ? 1.0f : -1.0f;
            steel.box({x + arm * 0.9f, 7.9f, z}, {1.8f, 0.15f, 0.2f});
            partAt(c, {x, 0.0f, z}, StripPart::Lamp).box({x + arm * 1.7f, 7.75f, z}, {0.7f, 0.12f, 0.45f});
            shadows.castBox({x, 4.0f, z}, {0.25f, 8.0f, 0.25f});
            shadows.castBox({x + arm * 1.15f, 7.85f, z}, {2.3f, 0.25f, 0.45f}); // the arm and its lamp
        }

    // The distance boards' orange posts, every 100 m.
    for (float z = -100.0f; z > end + 100.0f; z -= 100.0f)
        for (float x : {kWallLeft - 0.6f, kWallRight + 0.6f}) {
            partAt(c, {x, 0.0f, z}, StripPart::Board).box({x, 0.55f, z}, {0.14f, 1.1f, 0.14f}, false);
            shadows.castBox({x, 0.55f, z}, {0.14f, 1.1f, 0.14f});
        }

    // Stepped stands beside the start (left) and before the finish of a quarter mile (right).
    struct Stand {
        float xNear, dir, zCentre, length;
    };
    const Stand stands[] = {{kWallLeft, -1.0f, -30.0f, 60.0f},  {kWallRight, 1.0f, -340.0f, 50.0f},
                            {kWallRight, 1.0f, -150.0f, 40.0f}, {kWallLeft, -1.0f, -260.0f, 40.0f},
                            {kWallLeft, -1.0f, -560.0f, 50.0f}, {kWallRight, 1.0f, -700.0f, 40.0f}};
    for (const Stand& s : stands) {
        const Vec3 at{s.xNear + s.dir * 6.0f, 0.0f, s.zCentre};
        MeshBuilder& structure = partAt(c, at, StripPart::Stand);
        MeshBuilder& seats = partAt(c, at, StripPart::Seats);
        for (int row = 0; row < 6; ++row) {
            const float h = 0.6f + 0.5f * float(row);
            const float x = s.xNear + s.dir * (3.0f + 1.2f * float(row));
            structure.box({x, h * 0.5f, s.zCentre}, {1.2f, h, s.length}, false);
            seats.box({x - s.dir * 0.3f, h + 0.15f, s.zCentre}, {0.5f, 0.3f, s.length - 0.4f}, false);
        }
        structure.box({s.xNear + s.dir * 6.6f, 7.0f, s.zCentre}, {8.4f, 0.3f, s.length + 1.0f}); // roof
        // The stand's shadow: the steps and the roof over them, as one shape.
        shadows.cast({{s.xNear + s.dir * 2.4f, 0.0f, s.zCentre - s.length * 0.5f},
                      {s.xNear + s.dir * 2.4f, 0.0f, s.zCentre + s.length * 0.5f},
                      {s.xNear + s.dir * 2.4f, 7.15f, s.zCentre - s.length * 0.5f - 0.5f},
                      {s.xNear + s.dir * 2.4f, 7.15f, s.zCentre + s.length * 0.5f + 0.5f},
                      {s.xNear + s.dir * 10.8f, 7.15f, s.zCentre - s.length * 0.5f - 0.5f},
                      {s.xNear + s.dir * 10.8f, 7.15f, s.zCentre + s.length * 0.5f + 0.5f},
                      {s.xNear + s.dir * 10.8f, 0.0f, s.zCentre - s.length * 0.5f},
                      {s.xNear + s.dir * 10.8f, 0.0f, s.zCentre + s.length * 0.5f}});
        for (float z = s.zCentre - s.length * 0.5f; z <= s.zCentre + s.length * 0.5f + 0.01f;
             z += s.length / 4.0f)
            structure.box({s.xNear + s.dir * 10.4f, 3.5f, z}, {0.3f, 7.0f, 0.3f}, false);
    }
}

const StripMeshes& stripMeshes(float raceLength) {
    static std::map<int, StripMeshes> cache;
    const int key = static_cast<int>(std::lround(raceLength));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const float end = -(float(key) + kRunOut);
    MeshBuilder flat;
    StripChunks standing;
    SceneryShadows shadows;
    addGround(flat, end);
    addSides(standing, shadows, end);
    addStripScenery(standing, flat, shadows, float(key), end);
    return cache
        .emplace(key, StripMeshes{flat.build("StripGround"), standing.build("StripSides"),
                                  shadows.build("StripShadows")})
        .first->second;
}

host::MeshRenderer& meshObject(host::Host& h, const char* name, host::GameObject& parent,
                               std::shared_ptr<const host::Mesh> mesh,
                               std::vector<std::shared_ptr<host::Material>> mats, bool castShadow = true,
                               float drawDistance = 0.0f, bool closed = false) {
    host::GameObject& o = h.createObject(name, &parent);
    o.addComponent<host::MeshHolder>().mesh = std::move(mesh);
    auto& r = o.addComponent<host::MeshRenderer>();
    r.materials = std::move(mats);
    r.castShadow = castShadow;
    r.drawDistance = drawDistance;
    r.backFaceCulling = closed;
    return r;
}

/// A box of the finish gantry in the marker's space: centre and size, m.
struct GantryBox {
    Vec3 centre, size;
};
/// Two posts beside the walls...
std::vector<GantryBox> gantryPosts() {
    return {{{kWallLeft - kMarkerX - 0.6f, 3.0f, -0.5f}, {0.35f, 6.0f, 0.35f}},
            {{kWallRight - kMarkerX + 0.6f, 3.0f, -0.5f}, {0.35f, 6.0f, 0.35f}}};
}
/// ...and the banner on the beam across.
GantryBox gantryBanner() {
    return {{(kWallLeft + kWallRight) * 0.5f - kMarkerX, 5.6f, -0.5f},
            {kWallRight - kWallLeft + 1.2f, 1.0f, 0.2f}};
}

} // namespace

host::GameObject& buildStrip(host::Host& h, float raceLength) {
    if (!(raceLength > 0.0f) || raceLength > 100000.0f) raceLength = 402.0f;
    const StripMeshes& m = stripMeshes(raceLength);
    const StripMaterials& mat = materials();
    host::GameObject& root = h.createObject("Strip");
    std::vector<std::shared_ptr<host::Material>> flatMaterials{mat.grass, mat.asphalt, mat.paint};
    flatMaterials.insert(flatMaterials.end(), std::begin(mat.ground), std::end(mat.ground));
    // The strip never moves: its meshes join the still batch from the first frame.
    meshObject(h, "StripGround", root, m.flat, std::move(flatMaterials), false).staticPlacement = true;
    for (const StripChunks::Piece& p : m.standing) {
        std::vector<std::shared_ptr<host::Material>> slots;
        for (int slot : p.slots) slots.push_back(mat.standing[slot]);
        const bool detail = p.layer == StripChunks::Layer::Detail;
        // Their shadows are cast once, below.
        meshObject(h, detail ? "StripDetail" : "StripSides", root, p.mesh, std::move(slots), false,
                   detail ? StripChunks::kDetailDistance : 0.0f, p.layer != StripChunks::Layer::Open)
            .staticPlacement = true;
    }
    addShadowObjects(h, root, m.shadows, "StripShadows");

    // A view from behind the start line for when no car camera is on (a race that
    // could not be built). The car cameras draw on top of it with their higher depth.
    host::GameObject& cam = h.createObject("StripCamera", &root);
    cam.transform().setPosition({kLaneDivider, 4.0f, 14.0f});
    cam.transform().lookAt({kLaneDivider, 1.0f, -60.0f});
    auto& c = cam.addComponent<host::Camera>();
    c.depth = -10.0f;
    c.clouds = true;
    return root;
}

void addFinishLooks(host::Host& h, host::GameObject& marker) {
    static const std::shared_ptr<const host::Mesh> white = [] {
        MeshBuilder b;
        // Chequered band: two rows of 0.5 m squares across both lanes; this mesh has the light squares.
        const float y = 0.004f;
        int i = 0;
        for (float x = kAsphaltLeft - kMarkerX; x < kAsphaltRight - kMarkerX - 0.01f; x += 0.5f, ++i)
            for (int row = 0; row < 2; ++row)
                if ((i + row) % 2 == 0) {
                    const float z0 = -0.5f * float(row), z1 = z0 - 0.5f;
                    b.quad({x, y, z0}, {x + 0.5f, y, z0}, {x + 0.5f, y, z1}, {x, y, z1});
                }
        for (const GantryBox& g : gantryPosts()) b.box(g.centre, g.size);
        return b.build("FinishLight");
    }();
    static const std::shared_ptr<const host::Mesh> dark = [] {
        MeshBuilder b;
        const float y = 0.004f;
        int i = 0;
        for (float x = kAsphaltLeft - kMarkerX; x < kAsphaltRight - kMarkerX - 0.01f; x += 0.5f, ++i)
            for (int row = 0; row < 2; ++row)
                if ((i + row) % 2 == 1) {
                    const float z0 = -0.5f * float(row), z1 = z0 - 0.5f;
                    b.quad({x, y, z0}, {x + 0.5f, y, z0}, {x + 0.5f, y, z1}, {x, y, z1});
                }
        const GantryBox banner = gantryBanner();
        b.box(banner.centre, banner.size);
        return b.build("FinishDark");
    }();
    static const std::vector<std::shared_ptr<const host::Mesh>> shadow = [] {
        SceneryShadows s;
        for (const GantryBox& g : gantryPosts()) s.castBox(g.centre, g.size);
        const GantryBox banner = gantryBanner();
        s.castBox(banner.centre, banner.size);
        return s.build("FinishShadow");
    }();
    // The gantry's shadow is cast once on the ground: the marker stands upright and still.
    meshObject(h, "FinishChequerLight", marker, white, {materials().paint}, false);
    meshObject(h, "FinishChequerDark", marker, dark, {materials().dark}, false);
    addShadowObjects(h, marker, shadow, "FinishShadow");
}

} // namespace content
