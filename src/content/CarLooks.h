// The look of every car model, made in code: a low-poly body shaped by a few
// proportions per model, glass, trim and lights, and the wheels (the car's own
// and the nine rim designs WheelType1 to WheelType9). Cars point their nose
// towards -z (the strip runs that way), stand on y = 0 and are centred on x = 0.
#pragma once

#include <memory>
#include <string_view>

#include "host/Render.h"

namespace content {

/// Proportions of one model, metres and fractions of the length from the nose.
struct CarShape {
    float length = 4.5f, width = 1.8f, height = 1.35f;
    float belt = 0.92f;       ///< top of the lower body at the windscreen
    float noseHeight = 0.72f; ///< top of the body at the front bumper
    float tailHeight = 0.88f; ///< top of the body at the rear
    float clearance = 0.16f;
    float windscreen = 0.38f, roofFront = 0.52f, roofRear = 0.70f, rearWindow = 0.86f;
    float frontAxle = 0.19f, rearAxle = 0.80f;
    float roofWidth = 0.74f; ///< share of the width across the roof
    int spoiler = 0;         ///< 0 none, 1 lip, 2 wing
    bool roundLights = false;
    bool hoodScoop = false;
};

/// The shape of a car template by its resource name (a plain car for unknown names).
const CarShape& carShape(std::string_view templateName);

struct CarLook {
    std::shared_ptr<const host::Mesh> body;   ///< painted panels only (takes the paint)
    std::shared_ptr<const host::Mesh> glass;  ///< windows
    std::shared_ptr<const host::Mesh> trim;   ///< bumpers, grille, mirrors, skirts (black)
    std::shared_ptr<const host::Mesh> lights; ///< submesh 0 head lights, submesh 1 tail lights
};

/// Meshes for a template (built once per name).
const CarLook& carLook(std::string_view templateName);

/// Wheel of radius 1 and width 0.7 along x, centred on its axle: submesh 0 tyre,
/// 1 rim metal, 2 rim accent. Scale the wheel object by the tyre radius.
/// Type 0 is the cars' own wheel; 1 to 9 are the rim designs; others give type 0.
std::shared_ptr<const host::Mesh> wheelMesh(int type);

/// Shared materials of the car looks.
enum class CarMaterial { Glass, Trim, HeadLight, TailLight, Rubber, RimMetal, RimAccent, DefaultPaint };
std::shared_ptr<host::Material> carMaterial(CarMaterial which);

} // namespace content
