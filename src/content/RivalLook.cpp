/*
 * Dresses the rival's car once in onBegin, then keeps a name plate over it in onFrame until it
 * drives off. Rims and paint are recognised by comparing the mesh and material pointers the cars
 * carry with the content tables, and the model comes from the object's name. addRivalLook builds
 * the plate with empty texts and hands its parts over as refs, which onBegin fills and onFrame
 * places.
 */
#include "content/RivalLook.h"

#include <string>

#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "content/Paints.h"
#include "content/UiKit.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace content {

namespace {

/// The rim design a wheel shows, 0 to 9, or -1 for none of them.
int rimOf(const host::MeshRenderer* wheel) {
    if (!wheel) return -1;
    const auto* holder = wheel->gameObject().getComponent<host::MeshHolder>();
    if (!holder) return -1;
    // Meshes are matched by pointer, not by shape, so each design is tried at all three levels of
    // detail.
    for (int k = 0; k <= 9; ++k)
        for (LookDetail d : {LookDetail::Full, LookDetail::Race, LookDetail::Far})
            if (holder->mesh == wheelMesh(k, d)) return k;
    return -1;
}

} // namespace

// The cars must already be cloned and tagged: without a rival nothing is set, rim stays 0 and no
// later frame tries again.
void RivalLook::onBegin() {
    host::Host& h = host();
    host::GameObject* enemy = h.findWithTag("Enemy");
    Car* rival = enemy ? enemy->getComponent<Car>() : nullptr;
    if (!rival) return;
    // The player's rims: the stored choice, or else the ones its car came with.
    int player = -1;
    if (host::GameObject* p = h.findWithTag("Player"))
        if (Car* car = p->getComponent<Car>()) {
            int stored = h.profile().readInt(
                ProfileKeys::perCar(ProfileKeys::carWheel, InstantitiatePlayer::carNumber), 0);
            // A stored value outside 1 to 9, the default 0 included, counts as no choice and the
            // left front wheel decides. Without a player's car the value stays -1, which can't
            // clash with any rim.
            player = (stored >= 1 && stored <= 9) ? stored : rimOf(car->wheelMeshLF.get());
        }
    int own = rimOf(rival->wheelMeshLF.get());
    rim = (own >= 1 && own <= 9) ? own : 1;
    // Steps to the next design and wraps within 1 to 9: a clash on 4 gives 5, a clash on 9 gives 9
    // % 9 + 1 = 1.
    if (rim == player) rim = rim % 9 + 1;
    for (auto* w : {rival->wheelMeshLF.get(), rival->wheelMeshRF.get(), rival->wheelMeshLR.get(),
                    rival->wheelMeshRR.get()}) {
        if (!w) continue;
        if (auto* holder = w->gameObject().getComponent<host::MeshHolder>())
            holder->mesh = wheelMesh(rim, LookDetail::Race);
        if (w->materials.size() > 1) w->materials[1] = carMaterial(CarMaterial::RivalRimMetal);
    }

    // The plate: the model by the name the player knows, the paint by the shop's name.
    std::string name = enemy->name;
    if (auto cut = name.find(" (Clone)"); cut != std::string::npos) name.erase(cut);
    if (host::Text* t = modelText.get()) t->text = std::string(modelDisplayName(name));
    const host::Material* paint = nullptr;
    if (!rival->bodyMesh.empty())
        if (host::MeshRenderer* b = rival->bodyMesh.front().get(); b && !b->materials.empty())
            paint = b->materials.front().get();
    // The same index names a paint in both sets, so either pointer leads to the shop's name. A
    // paint found in neither leaves the text empty and the swatch in its built colour.
    for (size_t k = 0; k < 6; ++k)
        for (const Paints* set : {&rivalPaintMaterials(), &paintMaterials()})
            if (paint && (*set)[k].get() == paint) {
                if (host::Text* t = paintText.get()) t->text = kPaintNames[k];
                if (host::Image* s = swatch.get()) s->color = paint->color;
            }
}

void RivalLook::onFrame() {
    host::GameObject* p = plate.get();
    if (!p) return;
    // Once the rival has moved off, the plate stays hidden for the rest of the race.
    if (started_) {
        p->setActive(false);
        return;
    }
    host::Host& h = host();
    host::GameObject* enemy = h.findWithTag("Enemy");
    Car* rival = enemy ? enemy->getComponent<Car>() : nullptr;
    host::Camera* cam = h.renderCamera();
    // This latches: a rival that stops again later doesn't bring the plate back.
    if (rival && rival->GetCurrentSpeedKMH() > 0) started_ = true;
    bool show = !started_ && rival && cam;
    host::Vec3 at;
    if (show) {
        float top = 0.0f;
        for (auto& r : rival->bodyMesh)
            if (host::MeshRenderer* m = r.get()) top = std::max(top, m->worldBounds().max().y);
        at = cam->worldToScreenPoint(enemy->transform().position() + host::Vec3{0.0f, top + lift, 0.0f});
        // A point behind the camera also projects to screen coordinates, so depth has to rule it
        // out.
        show = at.z > 0.0f;
    }
    p->setActive(show);
    if (!show) return;
    if (auto* r = p->getComponent<host::UiRect>()) {
        // Screen pixels become UI units, counted from the bottom-left anchor. At scale 2, a point
        // at x 800 lands at 400, and the 74-high plate is raised by a further 37.
        const float scale = h.screen().uiScale();
        r->anchor = {0.0f, 0.0f};
        r->setAnchoredPosition({at.x / scale, at.y / scale + r->size().y * 0.5f});
    }
}

RivalLook& addRivalLook(host::Host& h) {
    RivalLook& look = h.createObject("RivalLook").addComponent<RivalLook>();
    host::GameObject& plate =
        ui::panel(h, "RivalPlate", nullptr, ui::kBottomLeft, {0, 0}, {330, 74}, ui::Palette::panel, 12);
    ui::label(h, "RivalTitle", &plate, ui::kTopLeft, {60, -16}, {100, 22}, "RIVAL", 18, ui::Palette::accent,
              host::Text::Align::Left);
    look.modelText = ui::label(h, "RivalModel", &plate, ui::kTopLeft, {165, -40}, {310, 28}, "", 22,
                               ui::Palette::text, host::Text::Align::Left);
    look.paintText = ui::label(h, "RivalPaint", &plate, ui::kTopLeft, {235, -16}, {140, 22}, "", 18,
                               ui::Palette::textDim, host::Text::Align::Left);
    host::GameObject& chip =
        ui::panel(h, "RivalSwatch", &plate, ui::kTopLeft, {150, -16}, {22, 16}, ui::Palette::text, 4);
    look.swatch = *chip.getComponent<host::Image>();
    look.plate = plate;
    return look;
}

} // namespace content
