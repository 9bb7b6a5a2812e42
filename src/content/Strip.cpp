#include "content/Strip.h"

#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "content/MeshBuilder.h"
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

std::shared_ptr<host::Material> material(const char* name, host::Color c, float smooth, bool unlit = false) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = c;
    m->smoothness = smooth;
    m->unlit = unlit;
    return m;
}

struct StripMaterials {
    std::shared_ptr<host::Material> grass = material("Grass", host::Color::rgba8(74, 122, 58), 0.1f);
    std::shared_ptr<host::Material> asphalt = material("Asphalt", host::Color::rgba8(52, 54, 58), 0.25f);
    std::shared_ptr<host::Material> paint = material("LinePaint", host::Color::rgba8(236, 236, 230), 0.3f);
    std::shared_ptr<host::Material> concrete = material("Concrete", host::Color::rgba8(168, 166, 160), 0.2f);
    std::shared_ptr<host::Material> steel = material("Steel", host::Color::rgba8(120, 126, 134), 0.6f);
    std::shared_ptr<host::Material> lamp = material("Lamp", host::Color::rgba8(255, 246, 210), 0.8f, true);
    std::shared_ptr<host::Material> board = material("Board", host::Color::rgba8(255, 122, 24), 0.4f);
    std::shared_ptr<host::Material> stand = material("Stand", host::Color::rgba8(70, 84, 120), 0.3f);
    std::shared_ptr<host::Material> seats = material("Seats", host::Color::rgba8(200, 60, 50), 0.3f);
    std::shared_ptr<host::Material> dark = material("Checker", host::Color::rgba8(20, 20, 22), 0.3f);
    // The scenery's, in SceneryPart's order.
    std::shared_ptr<host::Material> scenery[int(SceneryPart::kCount)] = {
        material("BoardWhite", host::Color::rgba8(240, 240, 236), 0.3f),
        material("Ink", host::Color::rgba8(24, 26, 30), 0.3f),
        material("BrandRed", host::Color::rgba8(214, 40, 36), 0.45f),
        material("BrandBlue", host::Color::rgba8(28, 84, 196), 0.45f),
        material("BrandYellow", host::Color::rgba8(246, 190, 28), 0.45f),
        material("Foliage", host::Color::rgba8(52, 96, 48), 0.05f),
        material("Trunk", host::Color::rgba8(92, 70, 52), 0.05f),
        material("Building", host::Color::rgba8(150, 156, 168), 0.2f),
        material("Windows", host::Color::rgba8(70, 92, 120), 0.8f)};
    // The ground's, in GroundPart's order.
    std::shared_ptr<host::Material> ground[int(GroundPart::kCount)] = {
        material("BurnoutBox", host::Color::rgba8(36, 38, 42), 0.7f),
        material("Rubber", host::Color::rgba8(41, 42, 46), 0.15f)};
};

const StripMaterials& materials() {
    static const StripMaterials m;
    return m;
}

// Two meshes for the whole strip, one submesh per material: what lies flat on the
// ground (grass, asphalt, lane lines and start line, the lamps' glow) and what stands
// (walls, poles, distance boards, grandstands). Few objects keep the screen cheap to run.
struct StripMeshes {
    std::shared_ptr<const host::Mesh> flat, standing;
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

void addSides(MeshBuilder& b, MeshBuilder& flat, float end) {
    b.beginSubmesh(); // concrete walls
    const float len = kBehindStart - end;
    const float mid = (kBehindStart + end) * 0.5f;
    b.box({kWallLeft, 0.45f, mid}, {0.5f, 0.9f, len});
    b.box({kWallRight, 0.45f, mid}, {0.5f, 0.9f, len});

    b.beginSubmesh();    // steel poles with their arms
    flat.beginSubmesh(); // the lamps, unlit
    for (float z = 40.0f; z > end; z -= 80.0f)
        for (float x : {kWallLeft - 1.2f, kWallRight + 1.2f}) {
            b.box({x, 4.0f, z}, {0.25f, 8.0f, 0.25f});
            const float arm = x < kLaneDivider ? 1.0f : -1.0f;
            b.box({x + arm * 0.9f, 7.9f, z}, {1.8f, 0.15f, 0.2f});
            flat.box({x + arm * 1.7f, 7.75f, z}, {0.7f, 0.12f, 0.45f});
        }

    b.beginSubmesh(); // the distance boards' orange posts, every 100 m
    for (float z = -100.0f; z > end + 100.0f; z -= 100.0f)
        for (float x : {kWallLeft - 0.6f, kWallRight + 0.6f}) b.box({x, 0.55f, z}, {0.14f, 1.1f, 0.14f});

    // Stepped stands beside the start (left) and before the finish of a quarter mile (right).
    struct Stand {
        float xNear, dir, zCentre, length;
    };
    const Stand stands[] = {{kWallLeft, -1.0f, -30.0f, 60.0f},  {kWallRight, 1.0f, -340.0f, 50.0f},
                            {kWallRight, 1.0f, -150.0f, 40.0f}, {kWallLeft, -1.0f, -260.0f, 40.0f},
                            {kWallLeft, -1.0f, -560.0f, 50.0f}, {kWallRight, 1.0f, -700.0f, 40.0f}};
    b.beginSubmesh(); // stand structure
    for (const Stand& s : stands) {
        for (int row = 0; row < 6; ++row) {
            const float h = 0.6f + 0.5f * float(row);
            b.box({s.xNear + s.dir * (3.0f + 1.2f * float(row)), h * 0.5f, s.zCentre}, {1.2f, h, s.length});
        }
        b.box({s.xNear + s.dir * 6.6f, 7.0f, s.zCentre}, {8.4f, 0.3f, s.length + 1.0f}); // roof
        for (float z = s.zCentre - s.length * 0.5f; z <= s.zCentre + s.length * 0.5f + 0.01f;
             z += s.length / 4.0f)
            b.box({s.xNear + s.dir * 10.4f, 3.5f, z}, {0.3f, 7.0f, 0.3f});
    }
    b.beginSubmesh(); // seats
    for (const Stand& s : stands)
        for (int row = 0; row < 6; ++row) {
            const float h = 0.6f + 0.5f * float(row);
            const float x = s.xNear + s.dir * (3.0f + 1.2f * float(row));
            b.box({x - s.dir * 0.3f, h + 0.15f, s.zCentre}, {0.5f, 0.3f, s.length - 0.4f});
        }
}

const StripMeshes& stripMeshes(float raceLength) {
    static std::map<int, StripMeshes> cache;
    const int key = static_cast<int>(std::lround(raceLength));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const float end = -(float(key) + kRunOut);
    MeshBuilder flat, standing;
    addGround(flat, end);
    addSides(standing, flat, end);
    addStripScenery(standing, flat, float(key), end);
    return cache.emplace(key, StripMeshes{flat.build("StripGround"), standing.build("StripSides")})
        .first->second;
}

void meshObject(host::Host& h, const char* name, host::GameObject& parent,
                std::shared_ptr<const host::Mesh> mesh, std::vector<std::shared_ptr<host::Material>> mats,
                bool castShadow = true) {
    host::GameObject& o = h.createObject(name, &parent);
    o.addComponent<host::MeshHolder>().mesh = std::move(mesh);
    auto& r = o.addComponent<host::MeshRenderer>();
    r.materials = std::move(mats);
    r.castShadow = castShadow;
}

} // namespace

host::GameObject& buildStrip(host::Host& h, float raceLength) {
    if (!(raceLength > 0.0f) || raceLength > 100000.0f) raceLength = 402.0f;
    const StripMeshes& m = stripMeshes(raceLength);
    const StripMaterials& mat = materials();
    host::GameObject& root = h.createObject("Strip");
    std::vector<std::shared_ptr<host::Material>> flatMaterials{mat.grass, mat.asphalt, mat.paint, mat.lamp};
    flatMaterials.insert(flatMaterials.end(), std::begin(mat.ground), std::end(mat.ground));
    std::vector<std::shared_ptr<host::Material>> standingMaterials{mat.concrete, mat.steel, mat.board,
                                                                   mat.stand, mat.seats};
    standingMaterials.insert(standingMaterials.end(), std::begin(mat.scenery), std::end(mat.scenery));
    meshObject(h, "StripGround", root, m.flat, std::move(flatMaterials), false);
    meshObject(h, "StripSides", root, m.standing, std::move(standingMaterials));

    // A view from behind the start line for when no car camera is on (a race that
    // could not be built). The car cameras draw on top of it with their higher depth.
    host::GameObject& cam = h.createObject("StripCamera", &root);
    cam.transform().setPosition({kLaneDivider, 4.0f, 14.0f});
    cam.transform().lookAt({kLaneDivider, 1.0f, -60.0f});
    auto& c = cam.addComponent<host::Camera>();
    c.depth = -10.0f;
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
        // Gantry: two posts beside the walls and a beam across.
        b.box({kWallLeft - kMarkerX - 0.6f, 3.0f, -0.5f}, {0.35f, 6.0f, 0.35f});
        b.box({kWallRight - kMarkerX + 0.6f, 3.0f, -0.5f}, {0.35f, 6.0f, 0.35f});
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
        // The banner on the beam.
        const float width = kWallRight - kWallLeft + 1.2f;
        b.box({(kWallLeft + kWallRight) * 0.5f - kMarkerX, 5.6f, -0.5f}, {width, 1.0f, 0.2f});
        return b.build("FinishDark");
    }();
    meshObject(h, "FinishChequerLight", marker, white, {materials().paint});
    meshObject(h, "FinishChequerDark", marker, dark, {materials().dark});
}

} // namespace content
