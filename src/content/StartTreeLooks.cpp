#include "content/StartTreeLooks.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/MeshBuilder.h"
#include "content/SceneryShadows.h"
#include "content/UiKit.h"
#include "race/StartTree.h"

namespace content {

namespace {

using host::Color;
using host::Vec3;

// Bulb colours lit and dark, in TreeLights::Bulb order: pre-stage and stage a warm
// white, three ambers, green, red.
constexpr Color kLit[TreeLights::kBulbs] = {
    Color::rgba8(255, 236, 180), Color::rgba8(255, 236, 180), Color::rgba8(255, 170, 20),
    Color::rgba8(255, 170, 20),  Color::rgba8(255, 170, 20),  Color::rgba8(60, 255, 90),
    Color::rgba8(255, 45, 35),
};
constexpr Color kDark[TreeLights::kBulbs] = {
    Color::rgba8(58, 54, 44), Color::rgba8(58, 54, 44), Color::rgba8(64, 44, 16), Color::rgba8(64, 44, 16),
    Color::rgba8(64, 44, 16), Color::rgba8(18, 60, 24), Color::rgba8(64, 18, 16),
};
/// Height of each bulb's centre on the tree, metres, and its radius.
// A short tree, so it stays below the HUD's tachometer in the drivers' view.
constexpr float kBulbY[TreeLights::kBulbs] = {1.52f, 1.38f, 1.17f, 0.96f, 0.75f, 0.54f, 0.33f};
constexpr float kBulbRadius[TreeLights::kBulbs] = {0.055f, 0.055f, 0.09f, 0.09f, 0.09f, 0.09f, 0.09f};
/// x of each lane's column from the tree's centre: the player's lane lies towards -x.
constexpr float kColumnX[2] = {-0.15f, 0.15f};

std::shared_ptr<const host::Mesh> discMesh() {
    static const std::shared_ptr<const host::Mesh> mesh = [] {
        MeshBuilder b;
        std::vector<Vec3> pts;
        constexpr int kSides = 18;
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSides);
            pts.push_back({std::cos(a), std::sin(a), 0.0f});
        }
        b.polygon(pts);
        return b.build("TreeBulb");
    }();
    return mesh;
}

/// The frame's boxes: centre and size, m.
struct FrameBox {
    Vec3 centre, size;
};
constexpr FrameBox kFrame[] = {
    {{0.0f, 0.6f, -0.06f}, {0.1f, 1.2f, 0.1f}},   // the post
    {{0.0f, 0.93f, 0.0f}, {0.52f, 1.42f, 0.08f}}, // the housing behind the bulbs
    {{0.0f, 1.66f, 0.0f}, {0.6f, 0.05f, 0.14f}},  // its cap
};

std::shared_ptr<const host::Mesh> frameMesh() {
    static const std::shared_ptr<const host::Mesh> mesh = [] {
        MeshBuilder b;
        for (const FrameBox& f : kFrame) b.box(f.centre, f.size);
        return b.build("TreeFrame");
    }();
    return mesh;
}

/// The frame's shadow on the ground, in the tree's space (it stands upright).
const std::vector<std::shared_ptr<const host::Mesh>>& frameShadow() {
    static const std::vector<std::shared_ptr<const host::Mesh>> meshes = [] {
        SceneryShadows s;
        for (const FrameBox& f : kFrame) s.castBox(f.centre, f.size);
        return s.build("TreeFrameShadow");
    }();
    return meshes;
}

std::shared_ptr<host::Material> material(const char* name, Color c, bool unlit) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = c;
    m->unlit = unlit;
    m->smoothness = 0.3f;
    return m;
}

} // namespace

host::GameObject& buildStartTree(host::Host& h, TreeSource source) {
    host::GameObject& root = h.createObject("StartTree");
    root.transform().setPosition(kTreePosition);
    host::GameObject& frame = h.createObject("StartTreeFrame", &root);
    frame.addComponent<host::MeshHolder>().mesh = frameMesh();
    auto& frameRenderer = frame.addComponent<host::MeshRenderer>();
    frameRenderer.materials = {material("TreeFrame", Color::rgba8(34, 36, 40), false)};
    // Its shadow is cast once on the ground; a car's contact shadow does not belong under it.
    frameRenderer.castShadow = false;
    addShadowObjects(h, root, frameShadow(), "StartTreeShadow");

    StartTree& tree = root.addComponent<StartTree>();
    tree.source = source.component;
    tree.lightsOf = source.lightsOf;
    for (int b = 0; b < TreeLights::kBulbs; ++b) {
        tree.litColor[static_cast<std::size_t>(b)] = kLit[b];
        tree.darkColor[static_cast<std::size_t>(b)] = kDark[b];
    }
    for (std::size_t lane = 0; lane < 2; ++lane)
        for (int b = 0; b < TreeLights::kBulbs; ++b) {
            host::GameObject& bulb =
                h.createObject("TreeBulb" + std::to_string(lane) + std::to_string(b), &root);
            // Just in front of the housing, facing the cars behind the line.
            bulb.transform().setLocalPosition({kColumnX[lane], kBulbY[b], 0.06f});
            const float r = kBulbRadius[b];
            bulb.transform().setLocalScale({r, r, 1.0f});
            bulb.addComponent<host::MeshHolder>().mesh = discMesh();
            auto& renderer = bulb.addComponent<host::MeshRenderer>();
            renderer.materials = {material("TreeBulb", kDark[b], true)};
            renderer.castShadow = false;
            tree.meshBulbs[lane].emplace_back(&renderer);
        }
    return root;
}

host::GameObject& buildHudStartTree(host::Host& h, host::GameObject& parent, host::Vec2 pos,
                                    TreeSource source) {
    host::GameObject& panel = ui::panel(h, "HudStartTree", &parent, ui::kTopLeft, pos, {104, 160});
    StartTree& tree = panel.addComponent<StartTree>();
    tree.source = source.component;
    tree.lightsOf = source.lightsOf;
    for (int b = 0; b < TreeLights::kBulbs; ++b) {
        tree.litColor[static_cast<std::size_t>(b)] = kLit[b];
        tree.darkColor[static_cast<std::size_t>(b)] = kDark[b];
    }
    // As the strip's tree is seen from the player's seat: the opponent's column on the
    // left, the player's on the right.
    constexpr float kHudX[2] = {24.0f, -24.0f};
    for (std::size_t lane = 0; lane < 2; ++lane)
        for (int b = 0; b < TreeLights::kBulbs; ++b) {
            const float size = b < TreeLights::Amber1 ? 13.0f : 18.0f;
            const float y = 62.0f - 21.0f * static_cast<float>(b) - (b >= TreeLights::Amber1 ? 4.0f : 0.0f);
            host::GameObject& bulb =
                h.createUiObject("HudTreeBulb" + std::to_string(lane) + std::to_string(b), &panel,
                                 ui::kCenter, {kHudX[lane], y}, {size, size});
            auto& image = bulb.addComponent<host::Image>();
            image.color = kDark[b];
            image.cornerRadius = size * 0.5f;
            image.raycastTarget = false;
            tree.imageBulbs[lane].emplace_back(&image);
        }
    return panel;
}

} // namespace content
