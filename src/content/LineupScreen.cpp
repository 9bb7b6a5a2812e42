// "Lineup": a developer screen with every car model side by side at one scale: the
// upper rows from the side, the lower rows from the front three-quarters, each with
// its name. The camera stands far off with a narrow view, so sizes compare truly.
#include "content/LineupScreen.h"

#include <array>
#include <string>
#include <vector>

#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "content/Paints.h"
#include "content/UiKit.h"

namespace content {

namespace {

using host::Vec2;
using host::Vec3;

constexpr int kColumns = 6;
constexpr float kCell = 6.0f;    ///< m between cars in a row
constexpr float kRowSide = 2.0f; ///< m between the side-view rows
constexpr float kRowQuarter = 3.2f;

/// Keeps each name under its car wherever the screen's aspect puts it.
class LineupCaptions : public host::ComponentOf<LineupCaptions> {
public:
    host::Ref<host::Camera> camera;
    std::vector<std::pair<Vec3, host::Ref<host::GameObject>>> captions; ///< world point, label

    void remapRefs(const host::CloneMap& map) override {
        map(camera);
        for (auto& caption : captions) map(caption.second);
    }
    void onFrame() override {
        host::Camera* cam = camera.get();
        if (!cam) return;
        const float scale = host().screen().uiScale();
        for (auto& [at, label] : captions) {
            host::GameObject* o = label.get();
            if (!o) continue;
            Vec3 p = cam->worldToScreenPoint(at);
            if (auto* r = o->getComponent<host::UiRect>()) {
                r->anchor = {0.0f, 0.0f};
                r->setAnchoredPosition({p.x / scale, p.y / scale});
            }
        }
    }
};

/// The lineup never moves: its cars join the still batch from the first frame (one by
/// one they were some 700 draw calls).
void standStill(host::GameObject& o) {
    if (auto* r = o.getComponent<host::MeshRenderer>()) r->staticPlacement = true;
    for (host::Transform* t : o.transform().children()) standStill(t->gameObject());
}

void buildLineup(host::Host& h) {
    const auto& paints = paintMaterials();
    const float width = float(kColumns - 1) * kCell;
    const int rows = (int(kLookModels.size()) + kColumns - 1) / kColumns;
    std::vector<std::pair<Vec3, std::string>> names;
    for (size_t k = 0; k < kLookModels.size(); ++k) {
        const char* model = kLookModels[k];
        const int col = int(k) % kColumns, row = int(k) / kColumns;
        const float x = -width * 0.5f + kCell * float(col);
        // A colour per group, so the three kinds read at a glance.
        const auto& paint = paints[k < 5 ? 1 : (k < 9 ? 2 : 5)];
        for (int view = 0; view < 2; ++view) {
            const float y = view == 0 ? float(rows - 1 - row) * kRowSide + float(rows) * kRowQuarter
                                      : float(rows - 1 - row) * kRowQuarter;
            host::GameObject& car = h.createObject(std::string("Lineup_") + model);
            car.transform().setPosition({x, y, 0.0f});
            // Side view: the nose to the left. Three-quarters: the nose towards the camera
            // and a little tipped up, as a model on a stand.
            car.transform().setRotation(view == 0 ? host::Quat::euler(0, -90, 0)
                                                  : host::Quat::euler(-10, -35, 0));
            dressCar(h, car, model, lookWheelRadius(model), paint, LookDetail::Full);
            standStill(car);
            if (view == 0) names.push_back({{x, y - 0.25f, 0.0f}, std::string(modelDisplayName(model))});
        }
    }

    host::GameObject& camObj = h.createObject("LineupCamera");
    camObj.tag = "MainCamera";
    auto& cam = camObj.addComponent<host::Camera>();
    cam.fieldOfView = 6.8f;
    // The cars stand 165-175 m off: a near plane close to them keeps the depth fine
    // enough that lamps win over the housings they sit on.
    cam.nearClip = 150.0f;
    cam.farClip = 1000.0f;
    cam.background = host::Color::rgba8(70, 78, 92);
    const float top = float(rows - 1) * kRowSide + float(rows) * kRowQuarter + 1.5f;
    const float midY = 0.5f * (top - 0.6f);
    camObj.transform().setPosition({0.0f, midY + 6.0f, -170.0f});
    camObj.transform().lookAt({0.0f, midY, 0.0f});

    auto& captions = h.createObject("LineupCaptions").addComponent<LineupCaptions>();
    captions.camera = cam;
    for (auto& [at, name] : names) {
        host::Text& t =
            ui::label(h, "Caption", nullptr, ui::kBottomLeft, {0, 0}, {200, 22}, name, 15, ui::Palette::text);
        captions.captions.push_back({at, host::Ref<host::GameObject>(&t.gameObject())});
    }
}

} // namespace

void registerLineupScreen(host::Host& h) {
    h.registerScreen("Lineup", buildLineup);
}

} // namespace content
