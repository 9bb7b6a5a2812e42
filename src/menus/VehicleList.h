// The model browser: shows one car model at a time and steps through the car numbers
// with Next and Previous, whatever the player owns. A newly shown model replaces the
// one shown before, so the spot never holds a pile of cars.
#pragma once

#include <cstdint>
#include <string>

#include "host/Host.h"

class Car;

class VehicleList : public host::ComponentOf<VehicleList> {
public:
    /// The template of the model on show (not the clone).
    static inline host::Ref<Car> car;
    /// The brand of the model on show.
    static inline std::string carBrand;

    /// The active screen's name, read again at every display.
    std::string sceneName;
    /// The cursor: the car number on show. Unbounded; numbers without a model show the
    /// model held before.
    std::int32_t i = 0;
    /// The clone on show; replaced by the next display.
    host::Ref<host::GameObject> shownCar;
    /// Shows the name of the model on show; may be absent.
    host::Ref<host::Text> modelName;

    void onCreate() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;

    void DisplayCar(std::int32_t carNumber);
    void NextCar();
    void PreviousCar();
};
