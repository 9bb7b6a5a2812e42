// The car templates: one loadable object per car model, each carrying a Car with its
// body, wheels, camera, tire smoke and engine sound. The physics values of every
// model come from one table in CarTemplates.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/CarLooks.h"
#include "host/Host.h"
#include "sound/EngineVoice.h"

class Car;

namespace content {

/// One row of the physics table: the values a template gives its Car.
struct CarPhysicsRow {
    std::string templateName;
    std::vector<double> torqueRPM;  ///< curve points, RPM, ascending
    std::vector<double> torqueNm;   ///< torque at each point, N·m
    std::vector<double> gearRatios; ///< first gear first
    double finalDrive = 2.73;       ///< final-drive ratio
    float mass = 1500.0f;           ///< kg
    float dragCoefficient = 0.5f;   ///< dimensionless
    float wheelRadius = 0.3f;       ///< m, the size the wheel meshes are made at
    int bestRPM = 5800;             ///< ideal shift speed, RPM
    /// What the engine sounds like: layout, firing order, aspiration, size.
    sound::EngineVoice voice =
        sound::EngineVoice::of(sound::EngineLayout::V8CrossPlane, sound::Aspiration::Atmospheric, 5.0f);
};

/// Every template's row, in table order.
const std::vector<CarPhysicsRow>& carPhysicsTable();
/// The row of a template, or nullptr for a name without one.
const CarPhysicsRow* carPhysics(std::string_view templateName);

/// The visible parts of a car, made under its root object.
struct CarParts {
    host::GameObject* body = nullptr; ///< takes the paint
    host::GameObject* wheels[4] = {}; ///< front left, front right, rear left, rear right
};

/// Body, glass, trim, lamps and four wheels of `wheelRadius` m in the model's own rims,
/// for the look of `lookName` at `detail`, under `root`; the body wears `paint`.
CarParts dressCar(host::Host& host, host::GameObject& root, std::string_view lookName, float wheelRadius,
                  std::shared_ptr<host::Material> paint, LookDetail detail = LookDetail::Race);

/// Builds the members of a car under `root` (body, glass, trim and lights in the look
/// of `lookName`, at race detail: the showrooms dress the car on show up, CarDetail.h; four wheels of
/// `wheelRadius` m, camera with listener, two rear tire smokes, engine sound) and adds the Car wired to them,
/// with the Car's own default physics values and `voice`. Also used by tools that need a stock car.
Car& buildCar(host::Host& host, host::GameObject& root, std::string_view lookName, float wheelRadius,
              const sound::EngineVoice& voice = sound::EngineVoice::of(sound::EngineLayout::V8CrossPlane,
                                                                       sound::Aspiration::Atmospheric, 5.0f));

/// The name a player knows a template's model by: the catalogue's display name, or for
/// the model only opponents drive its own.
std::string_view modelDisplayName(std::string_view templateName);

/// Registers every car template by its resource name.
void registerCarTemplates(host::Host& host);
/// The same templates for runs that draw nothing (the tools): the body, glass, trim and
/// lamps carry no meshes, so none are made; the wheels keep theirs, whose size is the
/// physics' wheel radius. Every figure of a race is the same as with the full looks.
void registerHeadlessCarTemplates(host::Host& host);

} // namespace content
