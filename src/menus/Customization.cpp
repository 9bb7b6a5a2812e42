/*
 * Keeps the tagged car dressed in the paint and rim stored for the current car number. Each frame
 * finds the car, refreshes the cached profile values if the store or its revision changed, and
 * applies both looks through the index lookups. The setters turn a button into an index for
 * ChoosePaint or ChooseRim, which write to the profile. Those build their key from the carNumber
 * that onFrame last set, so a frame with a car has to come before a press.
 */
#include "menus/Customization.h"

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

// Gives the member's address, not a copy: nullptr means no such index, while a pointer to an empty
// member means no paint was supplied. ApplyPaint tests for both.
const std::shared_ptr<host::Material>* Customization::Paint(std::int32_t index) const {
    switch (index) {
    case 0:
        return &materialBlue;
    case 1:
        return &materialRed;
    case 2:
        return &materialWhite;
    case 3:
        return &materialGrey;
    case 4:
        return &materialBlack;
    case 5:
        return &materialOrange;
    default:
        return nullptr;
    }
}

const std::shared_ptr<const host::Mesh>* Customization::Rim(std::int32_t index) const {
    const std::shared_ptr<const host::Mesh>* rims[] = {&WheelType1, &WheelType2, &WheelType3,
                                                       &WheelType4, &WheelType5, &WheelType6,
                                                       &WheelType7, &WheelType8, &WheelType9};
    // Index 1 picks rims[0]. For 0 the result is nullptr, and ApplyRim then leaves the wheels as
    // they are.
    return index >= 1 && index <= 9 ? rims[index - 1] : nullptr;
}

void Customization::ApplyPaint(std::int32_t index) {
    Car* car = playerCar.get();
    const std::shared_ptr<host::Material>* paint = Paint(index);
    // A paint the screen did not supply changes nothing rather than blanking the body.
    if (!car || !paint || !*paint) return;
    for (const host::Ref<host::MeshRenderer>& r : car->bodyMesh)
        if (host::MeshRenderer* renderer = r.get()) renderer->setMaterial(*paint);
}

void Customization::ApplyRim(std::int32_t index) {
    Car* car = playerCar.get();
    const std::shared_ptr<const host::Mesh>* rim = Rim(index);
    if (!car || !rim || !*rim) return;
    for (host::MeshRenderer* wheel :
         {car->wheelMeshLF.get(), car->wheelMeshRF.get(), car->wheelMeshLR.get(), car->wheelMeshRR.get()}) {
        // A missing wheel, or one without a MeshHolder, is passed over and the others still get
        // the rim.
        if (!wheel) continue;
        if (auto* holder = wheel->gameObject().getComponent<host::MeshHolder>();
            holder && holder->mesh != *rim)
            holder->mesh = *rim;
    }
}

void Customization::onFrame() {
    host::Host& h = host();
    host::GameObject* shown = h.findWithTag("Player");
    // An object's first Car stays its first: look again only for another object.
    if (shown != shownObject_.get() || !shownCar_) {
        // Also reached on each frame while shownCar_ is empty, so a Car that turns up later on the
        // same object is still found.
        shownObject_ = shown;
        shownCar_ = shown ? shown->getComponent<Car>() : nullptr;
    }
    playerCar = shownCar_;
    if (!playerCar) return;
    const host::ProfileStore& profile = h.profile();
    // The address is compared as well, because another store could carry the same revision number.
    if (&profile != readFrom_ || profile.revision() != readRevision_) {
        readFrom_ = &profile;
        readRevision_ = profile.revision();
        // Read first, since both keys below are built from it.
        readNumber_ = profile.readInt(ProfileKeys::carNumber, 0);
        readColor_ = profile.readInt(ProfileKeys::perCar(ProfileKeys::carColor, readNumber_), 0);
        readWheel_ = profile.readInt(ProfileKeys::perCar(ProfileKeys::carWheel, readNumber_), 0);
    }
    carNumber = readNumber_;
    carColor = readColor_;
    // Applied even when nothing was re-read, so a different car under the tag gets its paint
    // without a profile change.
    ApplyPaint(carColor);
    carWheel = readWheel_;
    ApplyRim(carWheel);
}

void Customization::ChoosePaint(std::int32_t index) {
    carColor = index;
    host().profile().writeInt(ProfileKeys::perCar(ProfileKeys::carColor, carNumber), carColor);
    ApplyPaint(carColor);
}

void Customization::ChooseRim(std::int32_t index) {
    carWheel = index;
    host().profile().writeInt(ProfileKeys::perCar(ProfileKeys::carWheel, carNumber), carWheel);
    // The rim shows from the next frame.
}

// Paint setters count from 0 and rim setters from 1, matching Paint and Rim.
void Customization::SetBlueMaterial() {
    ChoosePaint(0);
}
void Customization::SetRedMaterial() {
    ChoosePaint(1);
}
void Customization::SetWhiteMaterial() {
    ChoosePaint(2);
}
void Customization::SetGreyMaterial() {
    ChoosePaint(3);
}
void Customization::SetBlackMaterial() {
    ChoosePaint(4);
}
void Customization::SetOrangeMaterial() {
    ChoosePaint(5);
}
void Customization::SetRim1() {
    ChooseRim(1);
}
void Customization::SetRim2() {
    ChooseRim(2);
}
void Customization::SetRim3() {
    ChooseRim(3);
}
void Customization::SetRim4() {
    ChooseRim(4);
}
void Customization::SetRim5() {
    ChooseRim(5);
}
void Customization::SetRim6() {
    ChooseRim(6);
}
void Customization::SetRim7() {
    ChooseRim(7);
}
void Customization::SetRim8() {
    ChooseRim(8);
}
void Customization::SetRim9() {
    ChooseRim(9);
}

void Customization::remapRefs(const host::CloneMap& map) {
    map(playerCar);
    map(shownObject_);
    map(shownCar_);
}
