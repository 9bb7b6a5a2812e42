#include "menus/InstantitiatePlayer.h"

#include "host/Host.h"
#include "menus/CarCatalogue.h"
#include "profile/ProfileKeys.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"

void InstantitiatePlayer::CreatePlayer() {
    host::Host& h = host();
    sceneName = h.activeScreen();
    carNumber = h.profile().readInt(ProfileKeys::carNumber, -1);
    if (const CarCatalogueEntry* entry = CarCatalogue::Lookup(carNumber)) {
        if (!CarCatalogue::Select(*entry, car, carBrand)) return; // the template cannot be loaded
    }
    // A number without an entry goes on with the template of an earlier placement, if any.
    Car* templ = car.get();
    if (!templ) return;
    templ->gameObject().tag = "Player";

    if (ScreenNames::isShowroomScreen(sceneName)) {
        host::GameObject& clone =
            h.instantiate(templ->gameObject(), kShowroomSpot, host::Quat::euler(0.0f, kShowroomTurn, 0.0f));
        Car* shown = clone.getComponent<Car>();
        InstantiatedCar = shown;
        if (!shown) return;
        shown->DisableCamera();
        if (auto* lf = shown->wheelMeshLF.get())
            lf->gameObject().transform().setRotation(host::Quat::euler(0.0f, kFrontLeftWheelTurn, 0.0f));
        if (auto* rf = shown->wheelMeshRF.get())
            rf->gameObject().transform().setRotation(host::Quat::euler(0.0f, kFrontRightWheelTurn, 0.0f));
    } else {
        h.instantiate(templ->gameObject(), kStartLine, host::Quat());
        templ->EnableCamera();
    }
}

void InstantitiatePlayer::onFrame() {
    Car* templ = car.get();
    if (!templ) return;
    // Only the template: the clone keeps its own camera, a later clone starts from this state.
    if (ScreenNames::isRaceScreen(sceneName))
        templ->EnableCamera();
    else
        templ->DisableCamera();
}

void InstantitiatePlayer::remapRefs(const host::CloneMap& map) {
    map(InstantiatedCar);
}
