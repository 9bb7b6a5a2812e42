// Places the player's current car in the screen when the screen is created: reads
// "carNumber", selects that model in the catalogue, tags the template "Player" and
// clones it on the showroom spot (the four showroom screens) or on the player's lane
// at the start line (every other screen). The statics keep the template, the number
// and the brand for the whole run; the stats panel reads them.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Ref.h"
#include "state/CrossScreen.h"

class Car;

class InstantitiatePlayer : public host::ComponentOf<InstantitiatePlayer> {
public:
    /// The loaded template of the current car (not the clone); its name is the display name.
    static inline host::Ref<Car>& car = CrossScreen::instantitiatePlayer.car;
    /// The car number last read from the profile; -1 is no car.
    static inline std::int32_t& carNumber = CrossScreen::instantitiatePlayer.carNumber;
    /// The brand of the current car.
    static inline std::string& carBrand = CrossScreen::instantitiatePlayer.carBrand;

    /// The screen this component was created in.
    std::string sceneName;
    /// The clone placed in a showroom screen; empty elsewhere.
    host::Ref<Car> InstantiatedCar;

    /// Showroom spot, world metres, and the car's turn about the vertical axis there, degrees.
    static constexpr host::Vec3 kShowroomSpot = {-5.31f, 0.0f, -1.37f};
    static constexpr float kShowroomTurn = 35.0f;
    /// World turn of the front wheels on show, degrees about the vertical axis.
    static constexpr float kFrontLeftWheelTurn = 190.0f;
    static constexpr float kFrontRightWheelTurn = 10.0f;
    /// The player's place at the start line, world metres.
    static constexpr host::Vec3 kStartLine = {-12.0f, 0.0f, 0.0f};

    void onCreate() override { CreatePlayer(); }
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;
    void CreatePlayer();
};
