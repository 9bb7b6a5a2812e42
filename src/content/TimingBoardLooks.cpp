#include "content/TimingBoardLooks.h"

#include <memory>
#include <string>

#include "content/MeshBuilder.h"
#include "race/TimingBoard.h"

namespace content {

namespace {

using host::Color;
using host::Vec3;

/// A box mesh of `size` centred on the origin, built once per size.
std::shared_ptr<const host::Mesh> boxMesh(const char* name, Vec3 size) {
    MeshBuilder b;
    b.box({0, 0, 0}, size);
    return b.build(name);
}

std::shared_ptr<host::Material> material(const char* name, Color c, bool unlit) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = c;
    m->unlit = unlit;
    m->smoothness = 0.2f;
    return m;
}

host::MeshRenderer& meshObject(host::Host& h, const std::string& name, host::GameObject& parent,
                               std::shared_ptr<const host::Mesh> mesh, std::shared_ptr<host::Material> mat,
                               Vec3 at) {
    host::GameObject& o = h.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<host::MeshHolder>().mesh = std::move(mesh);
    auto& r = o.addComponent<host::MeshRenderer>();
    r.materials = {std::move(mat)};
    r.castShadow = false;
    return r;
}

// One digit cell is 0.5 m wide and 0.8 m high; segments a to g and the point, centred
// on the cell's middle (horizontal bars, vertical bars, the point).
struct Segment {
    int shape; // 0 horizontal, 1 vertical, 2 point
    float x, y;
};
constexpr Segment kSegment[TimingBoard::kSegments] = {
    {0, 0.0f, 0.35f},    {1, 0.2f, 0.175f},  {1, 0.2f, -0.175f}, {0, 0.0f, -0.35f},
    {1, -0.2f, -0.175f}, {1, -0.2f, 0.175f}, {0, 0.0f, 0.0f},    {2, 0.3f, -0.35f},
};

void buildBoard(host::Host& h, int lane, Vec3 at, host::Component& source,
                const RaceSlip* (*slipOf)(const host::Component&)) {
    static const std::shared_ptr<const host::Mesh> shapes[3] = {
        boxMesh("BoardSegmentH", {0.32f, 0.07f, 0.04f}),
        boxMesh("BoardSegmentV", {0.07f, 0.29f, 0.04f}),
        boxMesh("BoardPoint", {0.08f, 0.08f, 0.04f}),
    };
    static const std::shared_ptr<const host::Mesh> face = boxMesh("BoardFace", {3.3f, 2.3f, 0.2f});
    static const std::shared_ptr<const host::Mesh> post = boxMesh("BoardPost", {0.25f, 2.1f, 0.25f});
    static const std::shared_ptr<const host::Mesh> lamp = boxMesh("BoardLamp", {0.9f, 0.45f, 0.1f});
    const std::shared_ptr<host::Material> lit = material("BoardDigit", Color::rgba8(255, 176, 48), true);
    const std::shared_ptr<host::Material> black = material("BoardFace", Color::rgba8(16, 17, 20), false);
    const std::shared_ptr<host::Material> steel = material("BoardPost", Color::rgba8(110, 116, 124), false);

    host::GameObject& root = h.createObject(lane == 0 ? "TimingBoardPlayer" : "TimingBoardOpponent");
    root.transform().setPosition(at);
    // Low, so the drivers see it below the HUD's tachometer as they cross the line.
    meshObject(h, "BoardFace", root, face, black, {0.0f, 3.2f, -0.12f});
    meshObject(h, "BoardPost", root, post, steel, {0.0f, 1.05f, -0.2f});
    TimingBoard& board = root.addComponent<TimingBoard>();
    board.lane = lane;
    board.source = &source;
    board.slipOf = slipOf;
    board.winLit = Color::rgba8(60, 255, 90);
    board.winDark = Color::rgba8(20, 50, 26);
    board.winLight = &meshObject(h, "BoardWinLight", root, lamp, material("BoardWin", board.winDark, true),
                                 {0.0f, 4.6f, -0.06f});
    // Two numbers: the ET on top, the trap speed below; the digits face the cars (+z).
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t d = 0; d < TimingBoard::kDigits; ++d)
            for (std::size_t s = 0; s < TimingBoard::kSegments; ++s) {
                const Segment& seg = kSegment[s];
                // Seen from down the strip (looking towards -z) +x is on the left: the
                // digits run towards -x.
                const float x = 1.2f - 0.6f * static_cast<float>(d) - seg.x;
                const float y = (row == 0 ? 3.7f : 2.7f) + seg.y;
                host::MeshRenderer& r =
                    meshObject(h, "BoardSegment", root, shapes[seg.shape], lit, {x, y, 0.0f});
                r.gameObject().setActive(false);
                board.segments[row].emplace_back(&r.gameObject());
            }
}

} // namespace

void buildTimingBoards(host::Host& h, float raceLength, host::Component& source,
                       const RaceSlip* (*slipOf)(const host::Component&)) {
    if (!(raceLength > 0.0f) || raceLength > 100000.0f) raceLength = 402.0f;
    const float z = -(raceLength + kBoardsPastFinish);
    // Beside each lane, outside the walls: the player's lane is the one towards -x.
    buildBoard(h, 0, {-21.5f, 0.0f, z}, source, slipOf);
    buildBoard(h, 1, {0.5f, 0.0f, z}, source, slipOf);
}

} // namespace content
