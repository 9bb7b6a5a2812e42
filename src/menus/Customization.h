// Paint and rims of the current car: six paints and nine rim designs, stored per car
// in the profile and re-applied to the car tagged "Player" every frame, so the car on
// show always wears the current car's stored choices.
#pragma once

#include <cstdint>
#include <memory>

#include "host/Component.h"
#include "host/GameObject.h"
#include "host/ProfileStore.h"
#include "host/Ref.h"
#include "host/Render.h"

class Car;

class Customization : public host::ComponentOf<Customization> {
public:
    // The six paints, by paint index 0 to 5.
    std::shared_ptr<host::Material> materialBlue, materialRed, materialWhite, materialGrey, materialBlack,
        materialOrange;
    // The nine rims, by rim index 1 to 9.
    std::shared_ptr<const host::Mesh> WheelType1, WheelType2, WheelType3, WheelType4, WheelType5, WheelType6,
        WheelType7, WheelType8, WheelType9;

    /// The car tagged "Player", found anew every frame.
    host::Ref<Car> playerCar;
    /// The current car's number, read every frame.
    std::int32_t carNumber = 0;
    /// Paint index 0 to 5 (blue, red, white, grey, black, orange) last read or chosen.
    std::int32_t carColor = 0;
    /// Rim index 1 to 9 last read or chosen; 0 is the car's own wheels.
    std::int32_t carWheel = 0;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    void SetBlueMaterial();
    void SetRedMaterial();
    void SetWhiteMaterial();
    void SetGreyMaterial();
    void SetBlackMaterial();
    void SetOrangeMaterial();
    void SetRim1();
    void SetRim2();
    void SetRim3();
    void SetRim4();
    void SetRim5();
    void SetRim6();
    void SetRim7();
    void SetRim8();
    void SetRim9();

    /// The paint of an index, or nullptr outside 0 to 5.
    const std::shared_ptr<host::Material>* Paint(std::int32_t index) const;
    /// The rim of an index, or nullptr outside 1 to 9.
    const std::shared_ptr<const host::Mesh>* Rim(std::int32_t index) const;

private:
    // The Car of the object found by tag, and the profile's three values as of a
    // revision, kept until either changes: the hook runs every frame.
    host::Ref<host::GameObject> shownObject_;
    host::Ref<Car> shownCar_;
    const host::ProfileStore* readFrom_ = nullptr;
    std::uint64_t readRevision_ = 0;
    std::int32_t readNumber_ = 0, readColor_ = 0, readWheel_ = 0;

    void ChoosePaint(std::int32_t index);
    void ChooseRim(std::int32_t index);
    void ApplyPaint(std::int32_t index);
    void ApplyRim(std::int32_t index);
};
