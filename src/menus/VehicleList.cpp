/*
 * Steps a cursor through car numbers and puts a clone of the selected model on show. DisplayCar
 * has CarCatalogue fill the shared template in `car`, destroys the previous clone and places a new
 * one, in the showroom or on the start line depending on the screen. onFrame then keeps the name
 * text and the template's camera in step with that choice.
 */
#include "menus/VehicleList.h"

#include <string_view>

#include "menus/CarCatalogue.h"
#include "menus/InstantitiatePlayer.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"

namespace {

// The model on show stands where the player's car would.
constexpr host::Vec3 kShowroomSpot = InstantitiatePlayer::kShowroomSpot;
constexpr float kShowroomTurn = InstantitiatePlayer::kShowroomTurn;
constexpr float kFrontLeftWheel = InstantitiatePlayer::kFrontLeftWheelTurn;
constexpr float kFrontRightWheel = InstantitiatePlayer::kFrontRightWheelTurn;
constexpr host::Vec3 kStartLine = InstantitiatePlayer::kStartLine;

void turnWheel(const host::Ref<host::MeshRenderer>& wheel, float degrees) {
    if (host::MeshRenderer* w = wheel.get())
        w->gameObject().transform().setRotation(host::Quat::euler(0, degrees, 0));
}

} // namespace

void VehicleList::onCreate() {
    DisplayCar(0);
}

void VehicleList::NextCar() {
    // At the limit the cursor stays put and the same number is displayed again.
    if (i < INT32_MAX) ++i; // the cursor is unbounded, but must not overflow
    DisplayCar(i);
}

void VehicleList::PreviousCar() {
    if (i > INT32_MIN) --i;
    DisplayCar(i);
}

void VehicleList::DisplayCar(std::int32_t carNumber) {
    sceneName = host().activeScreen();
    // A number without an entry skips Select, so `car` keeps its template and that model is cloned
    // again below.
    if (const CarCatalogueEntry* entry = CarCatalogue::LookupBrowser(carNumber))
        if (!CarCatalogue::Select(*entry, car, carBrand)) return; // cannot be loaded: nothing is shown
    Car* held = car.get();
    // Empty until a first Select has succeeded; there is nothing to clone then.
    if (!held) return;
    held->gameObject().tag = "Player";

    // One model on show at a time.
    if (host::GameObject* previous = shownCar.get()) host().destroy(*previous);

    if (ScreenNames::isShowroomScreen(sceneName)) {
        host::GameObject& clone =
            host().instantiate(held->gameObject(), kShowroomSpot, host::Quat::euler(0, kShowroomTurn, 0));
        shownCar = clone;
        // Only the clone is posed: its camera goes off and its front wheels are turned for
        // display.
        if (Car* c = clone.getComponent<Car>()) {
            c->DisableCamera();
            turnWheel(c->wheelMeshLF, kFrontLeftWheel);
            turnWheel(c->wheelMeshRF, kFrontRightWheel);
        }
    } else {
        shownCar = host().instantiate(held->gameObject(), kStartLine, host::Quat::identity());
        held->EnableCamera();
    }
}

void VehicleList::onFrame() {
    Car* held = car.get();
    if (!held) return;
    if (host::Text* t = modelName.get()) t->text = held->gameObject().name;
    // Uses the screen name stored by the last DisplayCar, not a fresh query.
    if (ScreenNames::isRaceScreen(sceneName))
        held->EnableCamera();
    else
        held->DisableCamera();
}

void VehicleList::remapRefs(const host::CloneMap& map) {
    // `car` is left out: it is static, shared by every browser, and refers to a template rather
    // than to this object's own clone.
    map(shownCar);
    map(modelName);
}
