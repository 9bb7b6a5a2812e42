// The look of every car model, made in code: a smooth body lofted from a few curves
// per model (its side silhouette, plan taper and cross-section, on the real car's
// dimensions), glass, trim, lights, wings and mirrors, and the wheels (the car's own
// and the nine rim designs WheelType1 to WheelType9). Cars point their nose towards
// -z (the strip runs that way), stand on y = 0 and are centred on x = 0.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "host/Render.h"

namespace content {

// Every model that has a look, in lineup order: the muscle cars, then the 80s and 90s
// coupes, then the supercars.
inline constexpr std::array<const char*, 16> kLookModels = {
    "Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998",
    "shelby_gt500_1967",     "Dodge_Challenger",
    "Ford_Mustang_GT350",    "BMW_E30",
    "Nissan_GTR_R32",        "Nissan_GTR_R34",
    "Toyota_Supra_Mk4",      "Nissan_GTR_R35",
    "Chevrolet_Corvette_C7", "Aston_Martin_One",
    "Ferrari_458_Italia",    "Lamborghini_Aventador_Sport",
    "Bugatti_Chiron",        "Koenigsegg_Agera_One1"};

/// Lamp shapes, front and back.
enum class LightStyle {
    Round,     ///< `count` round lamps a side
    Slim,      ///< a narrow swept lamp a side
    FullWidth, ///< one band across the car
};

/// What stands on the tail.
enum class Spoiler { None, Lip, Wing, Hoop };

/// The nose's opening.
enum class Grille {
    Wide,      ///< a dark band between the head lamps (muscle cars, saloons)
    Kidney,    ///< a band with two small kidneys in the middle
    Horseshoe, ///< one tall arch in the middle, big intakes either side
    Intakes,   ///< no grille, two or three intakes low in the bumper (mid-engined cars)
};

/// Proportions of one model. Lengths in metres; "u" values are shares of the length
/// from the nose (0) to the tail (1); heights are metres above the ground.
struct CarShape {
    // The real car's published dimensions.
    float length = 4.5f, width = 1.8f, height = 1.35f; ///< m, overall
    float wheelbase = 2.6f;                            ///< m
    float frontOverhang = 0.9f;                        ///< m, nose to front axle
    float track = 1.5f;                                ///< m, between the tyres' centres
    float rideHeight = 0.14f;                          ///< m, ground to the sills
    float tyreWidth = 0.0f; ///< m, the rear tyres' section width (0: 0.7 of the radius)

    // Side silhouette along the centre line.
    float noseHeight = 0.70f; ///< m, top of the nose
    float bonnetRise = 0.04f; ///< m, bonnet crown over the straight nose-to-cowl line
    float cowl = 0.36f;       ///< u, base of the windscreen
    float cowlHeight = 0.95f; ///< m
    float roofFront = 0.48f;  ///< u, top of the windscreen (the roof is `height` high there)
    float roofRear = 0.68f;   ///< u, top of the rear window
    float roofDrop = 0.03f;   ///< m, how much lower the roof is at roofRear
    float canopy = 0.0f;      ///< m, a domed cabin: how much lower the roof's ends sit than its crown
    float deck = 0.82f;       ///< u, base of the rear window (or the fastback's end)
    float deckHeight = 0.98f; ///< m
    float tailHeight = 0.92f; ///< m, top of the tail
    float noseBottom = 0.26f; ///< m, underside at the nose (the approach lift)
    float tailBottom = 0.30f; ///< m, underside at the tail

    // Flanks.
    float beltFront = 0.90f; ///< m, top of the flanks at the cowl
    float beltRear = 0.94f;  ///< m, top of the flanks at the deck
    float fenderRise = 0.0f; ///< m, front wings standing over the bonnet (mid-engined cars)

    // Plan view and cross-section.
    float noseWidth = 0.86f; ///< half-width at the nose, share of the half-width
    float tailWidth = 0.92f; ///< half-width at the tail, share of the half-width
    float roofWidth = 0.72f; ///< width across the roof, share of the width (tumblehome)
    float hips = 0.0f;       ///< extra half-width over the rear wheels, share
    float bulge = 0.45f;     ///< height of the widest point, share from sill to belt

    // Glass.
    float sideGlassEnd = 0.70f; ///< u where the side windows end (the C pillar behind)
    float bPillar = 0.0f;       ///< u of a B pillar, 0 for none

    // Details.
    LightStyle head = LightStyle::Slim;
    int headCount = 1;
    float lampInner = 0.44f, lampOuter = 0.90f; ///< a slim head lamp's ends, shares of the half-width
    float lampRise = 0.037f;                    ///< m, how much higher its outer end sits
    int headSegments = 1;   ///< a slim lamp split into this many lamps side by side (the Chiron's four)
    float lampSweep = 0.0f; ///< m, how far a slim lamp runs on back over the wing, seen from above
    bool lampY = false;     ///< a slim lamp drawn as a Y in a taller angular housing
    LightStyle tail = LightStyle::Slim;
    int tailCount = 1;
    Grille grille = Grille::Wide;
    float mouth = 0.38f;           ///< half-width of the middle intake (Intakes), share of the half-width
    bool sideMouths = true;        ///< intakes either side of it
    float sideMouthHeight = 0.15f; ///< m, those intakes' height at their inner end
    float grilleWidth = 0.36f;     ///< a Wide grille between slim lamps: half-width, share of the nose's
    float grilleHeight = 0.17f;    ///< m, its height
    bool grilleFrame = false;      ///< a chrome frame round that grille, with bars across it
    bool fenderVent = false;       ///< a vent in the wing behind the front wheel
    bool darkRoof = false;         ///< the roof panel in black (a carbon top)
    float skirt = 0.0f;            ///< m, how much taller the black sill between the arches stands
    Spoiler spoiler = Spoiler::None;
    float wingHeight = 0.2f; ///< m, a wing's plank over the deck
    bool scoop = false;      ///< a raised bonnet scoop
    bool vents = false;      ///< dark vents in the bonnet
    bool sideIntake = false; ///< an intake in the flank ahead of the rear wheel
    bool louvres = false;    ///< slats over a mid-mounted engine
    int bumpers = 0;         ///< 0 in the body colour, 1 black, 2 chrome
    int exhausts = 2;        ///< tail pipes: 1 or 3 in the middle, 2 or 4 split to the sides
    int ownRim = 0;          ///< the template's own rim design, 1 to 9 (0: the plain one)

    /// Axle positions along z (the nose at -length / 2).
    float frontAxleZ() const { return -length * 0.5f + frontOverhang; }
    float rearAxleZ() const { return frontAxleZ() + wheelbase; }
    /// Width of the tyres on wheels of `wheelRadius` m, m (the unit wheel's 0.7 by default).
    float tyreWidthFor(float wheelRadius) const { return tyreWidth > 0.0f ? tyreWidth : 0.7f * wheelRadius; }
    /// Centre of a wheel of `wheelRadius` m across x: the track, kept inside the body.
    float wheelX(float wheelRadius) const;
    /// Inner edge of the wheel wells across x (a little inside the tyre), m.
    float wellX(float wheelRadius) const {
        return wheelX(wheelRadius) - 0.5f * tyreWidthFor(wheelRadius) - 0.04f;
    }
};

/// How finely a look is made. The showrooms show one car close up; a race draws two
/// cars whose every triangle a software renderer pays for on each frame; a car far down
/// the strip, a few dozen pixels high, needs fewer still (the same shape, coarser).
enum class LookDetail { Full, Race, Far };

/// The shape of a car template by its resource name (a plain car for unknown names).
const CarShape& carShape(std::string_view templateName);

struct CarLook {
    std::shared_ptr<const host::Mesh> body;   ///< painted panels only (takes the paint)
    std::shared_ptr<const host::Mesh> glass;  ///< windows
    std::shared_ptr<const host::Mesh> trim;   ///< submesh 0 black (grille, vents, arches, calipers), 1 chrome
    std::shared_ptr<const host::Mesh> lights; ///< submesh 0 head lights, submesh 1 tail lights
};

/// Meshes for a template (built once per name, on first use); the arches fit the tyre
/// of the template's physics row.
const CarLook& carLook(std::string_view templateName, LookDetail detail = LookDetail::Full);

/// The tyre radius the looks of a template are made for, m.
float lookWheelRadius(std::string_view templateName);

/// Width of the unit wheel across x, in radii.
inline constexpr float kUnitWheelWidth = 0.7f;

/// Wheel of radius 1 and width 0.7 along x, centred on its axle: submesh 0 tyre,
/// 1 rim metal, 2 rim accent, 3 brake disc. Scale the wheel object by the tyre radius.
/// Type 0 is the plain wheel; 1 to 9 are the rim designs; others give type 0.
std::shared_ptr<const host::Mesh> wheelMesh(int type, LookDetail detail = LookDetail::Full);

/// The twin at `detail` of a car part (body, glass, trim, lamps or wheel) made at the
/// other detail, or nullptr for a mesh that is none of them (or already at `detail`).
std::shared_ptr<const host::Mesh> detailTwin(const host::Mesh* part, LookDetail detail);
/// The race-detail twin of a full-detail part (detailTwin at LookDetail::Race).
inline std::shared_ptr<const host::Mesh> raceDetailOf(const host::Mesh* full) {
    return detailTwin(full, LookDetail::Race);
}

/// Shared materials of the car looks.
enum class CarMaterial {
    Glass,
    Trim,
    Chrome,
    HeadLight,
    TailLight,
    Rubber,
    RimMetal,
    RimAccent,
    BrakeDisc,
    DefaultPaint,
    RivalRimMetal, ///< the opponent's darker rims
};
std::shared_ptr<host::Material> carMaterial(CarMaterial which);

} // namespace content
