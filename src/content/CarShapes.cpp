// One row per car template: the proportions its body is lofted from. Length, width,
// height, wheelbase and track are the real car's published figures; the overhang
// split, the ride height and the silhouette's heights are read off side views of the
// car and marked "est" where they are estimates. Tyre widths are the rear tyres'
// published sizes; where none was found (Torino, R34, One-77, 458, Aventador) the size
// usually fitted to the car.
#include <iterator>
#include <string_view>

#include "content/CarLooks.h"

namespace content {

namespace {

using enum LightStyle;
using enum Grille;
using enum Spoiler;

struct ShapeRow {
    std::string_view name;
    CarShape shape;
};

// clang-format off
// 1974 Gran Torino two-door hardtop: 5410 x 2020 x 1330, wheelbase 2896, track 1616;
// the long bonnet, the tall square nose with quad lamps in the grille, the big
// bumpers; overhangs and heights est.
constexpr CarShape kTorino{
    .length = 5.41f, .width = 2.02f, .height = 1.33f, .wheelbase = 2.90f, .frontOverhang = 1.02f,
    .track = 1.62f, .rideHeight = 0.16f, .tyreWidth = 0.225f,
    .noseHeight = 0.80f, .bonnetRise = 0.02f, .cowl = 0.40f, .cowlHeight = 0.94f, .roofFront = 0.51f,
    .roofRear = 0.64f, .roofDrop = 0.04f, .deck = 0.77f, .deckHeight = 0.98f, .tailHeight = 0.94f,
    .noseBottom = 0.26f, .tailBottom = 0.42f, .beltFront = 0.90f, .beltRear = 0.94f,
    .noseWidth = 0.95f, .tailWidth = 0.95f, .roofWidth = 0.70f, .bulge = 0.55f,
    .sideGlassEnd = 0.63f,
    .head = Round, .headCount = 2, .tail = Slim, .grille = Wide, .bumpers = 2, .ownRim = 6};

constexpr ShapeRow kShapes[] = {
    {"Ford_gran_torino_1974", kTorino},
    {"Ford_Gran_Torino_1974", kTorino},
    {"Ford_Gran_Torino", kTorino},
    // 1998 Crown Victoria LX: 5385 x 1987 x 1440, wheelbase 2913, track 1600; a four-door
    // saloon with a formal roof and a long boot; overhangs est.
    {"Ford_crown_victoria_lx_1998", CarShape{
        .length = 5.38f, .width = 1.99f, .height = 1.44f, .wheelbase = 2.91f, .frontOverhang = 1.00f,
        .track = 1.60f, .rideHeight = 0.15f, .tyreWidth = 0.225f,
        .noseHeight = 0.82f, .bonnetRise = 0.02f, .cowl = 0.36f, .cowlHeight = 0.98f, .roofFront = 0.46f,
        .roofRear = 0.68f, .roofDrop = 0.02f, .deck = 0.77f, .deckHeight = 1.04f, .tailHeight = 1.02f,
        .noseBottom = 0.25f, .tailBottom = 0.42f, .beltFront = 0.96f, .beltRear = 1.00f,
        .noseWidth = 0.90f, .tailWidth = 0.93f, .roofWidth = 0.76f, .bulge = 0.50f,
        .sideGlassEnd = 0.70f, .bPillar = 0.56f,
        .head = Slim, .tail = FullWidth, .grille = Wide, .ownRim = 0}},
    // E30 325i coupe: 4325 x 1645 x 1380, wheelbase 2570, track 1407; the upright glass,
    // quad round lamps either side of the kidneys, US black bumpers; overhangs est.
    {"BMW_E30", CarShape{
        .length = 4.33f, .width = 1.65f, .height = 1.38f, .wheelbase = 2.57f, .frontOverhang = 0.78f,
        .track = 1.41f, .rideHeight = 0.14f, .tyreWidth = 0.195f,
        .noseHeight = 0.74f, .bonnetRise = 0.01f, .cowl = 0.34f, .cowlHeight = 0.93f, .roofFront = 0.46f,
        .roofRear = 0.68f, .roofDrop = 0.02f, .deck = 0.80f, .deckHeight = 0.99f, .tailHeight = 0.97f,
        .noseBottom = 0.24f, .tailBottom = 0.30f, .beltFront = 0.90f, .beltRear = 0.94f,
        .noseWidth = 0.96f, .tailWidth = 0.96f, .roofWidth = 0.78f, .bulge = 0.50f,
        .sideGlassEnd = 0.70f, .bPillar = 0.57f,
        .head = Round, .headCount = 2, .tail = Slim, .grille = Kidney, .bumpers = 1, .ownRim = 3}},
    // BNR32 Skyline GT-R: 4545 x 1755 x 1340, wheelbase 2615, track 1480; boxy notchback
    // with flared wings, a boot wing and four round tail lamps; heights est.
    {"Nissan_GTR_R32", CarShape{
        .length = 4.55f, .width = 1.76f, .height = 1.34f, .wheelbase = 2.62f, .frontOverhang = 0.88f,
        .track = 1.48f, .rideHeight = 0.13f, .tyreWidth = 0.225f,
        .noseHeight = 0.66f, .bonnetRise = 0.03f, .cowl = 0.36f, .cowlHeight = 0.91f, .roofFront = 0.48f,
        .roofRear = 0.64f, .roofDrop = 0.03f, .deck = 0.81f, .deckHeight = 0.95f, .tailHeight = 0.93f,
        .noseBottom = 0.22f, .tailBottom = 0.30f, .beltFront = 0.88f, .beltRear = 0.91f,
        .noseWidth = 0.92f, .tailWidth = 0.94f, .roofWidth = 0.72f, .hips = 0.02f, .bulge = 0.50f,
        .sideGlassEnd = 0.67f,
        .head = Slim, .tail = Round, .tailCount = 2, .grille = Wide, .spoiler = Wing, .wingHeight = 0.09f, .exhausts = 1,
        .ownRim = 8}},
    // 1967 Shelby GT500 fastback: 4724 x 1801 x 1308, wheelbase 2743, track 1480; long bonnet
    // with its scoop, the fastback into a ducktail, side scoops, chrome bumpers; heights est.
    {"shelby_gt500_1967", CarShape{
        .length = 4.72f, .width = 1.80f, .height = 1.31f, .wheelbase = 2.74f, .frontOverhang = 0.93f,
        .track = 1.48f, .rideHeight = 0.15f, .tyreWidth = 0.205f,
        .noseHeight = 0.80f, .bonnetRise = 0.02f, .cowl = 0.42f, .cowlHeight = 0.93f, .roofFront = 0.53f,
        .roofRear = 0.60f, .roofDrop = 0.04f, .deck = 0.88f, .deckHeight = 0.95f, .tailHeight = 0.98f,
        .noseBottom = 0.26f, .tailBottom = 0.32f, .beltFront = 0.90f, .beltRear = 0.94f,
        .noseWidth = 0.92f, .tailWidth = 0.95f, .roofWidth = 0.68f, .hips = 0.02f, .bulge = 0.55f,
        .sideGlassEnd = 0.60f,
        .head = Round, .tail = FullWidth, .grille = Wide, .spoiler = Lip, .scoop = true, .sideIntake = true,
        .bumpers = 2, .ownRim = 2}},
    // Supra Mk4 turbo: 4515 x 1810 x 1275, wheelbase 2550, track 1520; low rounded nose with no
    // grille, bubble cabin, the hoop wing, round tail lamps; heights est.
    {"Toyota_Supra_Mk4", CarShape{
        .length = 4.52f, .width = 1.81f, .height = 1.28f, .wheelbase = 2.55f, .frontOverhang = 0.95f,
        .track = 1.52f, .rideHeight = 0.13f, .tyreWidth = 0.255f,
        .noseHeight = 0.60f, .bonnetRise = 0.05f, .cowl = 0.38f, .cowlHeight = 0.86f, .roofFront = 0.50f,
        .roofRear = 0.64f, .roofDrop = 0.04f, .deck = 0.80f, .deckHeight = 0.96f, .tailHeight = 0.95f,
        .noseBottom = 0.20f, .tailBottom = 0.32f, .beltFront = 0.82f, .beltRear = 0.92f,
        .noseWidth = 0.80f, .tailWidth = 0.88f, .roofWidth = 0.66f, .hips = 0.02f, .bulge = 0.42f,
        .sideGlassEnd = 0.64f,
        .head = Slim, .lampInner = 0.55f, .lampOuter = 0.92f, .lampRise = 0.02f, .tail = Round, .tailCount = 2, .grille = Intakes, .mouth = 0.45f, .sideMouths = false, .spoiler = Hoop, .wingHeight = 0.2f, .exhausts = 1,
        .ownRim = 1}},
    // BNR34 Skyline GT-R: 4600 x 1785 x 1360, wheelbase 2665, track 1480; a wedge rising to a
    // tall tail with the big wing, angular lamps, four round tail lamps; heights est.
    {"Nissan_GTR_R34", CarShape{
        .length = 4.60f, .width = 1.79f, .height = 1.36f, .wheelbase = 2.67f, .frontOverhang = 0.90f,
        .track = 1.48f, .rideHeight = 0.13f, .tyreWidth = 0.245f,
        .noseHeight = 0.72f, .bonnetRise = 0.03f, .cowl = 0.35f, .cowlHeight = 0.92f, .roofFront = 0.46f,
        .roofRear = 0.64f, .roofDrop = 0.03f, .deck = 0.78f, .deckHeight = 1.03f, .tailHeight = 1.03f,
        .noseBottom = 0.18f, .tailBottom = 0.30f, .beltFront = 0.91f, .beltRear = 0.99f,
        .noseWidth = 0.92f, .tailWidth = 0.95f, .roofWidth = 0.72f, .hips = 0.015f, .bulge = 0.50f,
        .sideGlassEnd = 0.66f,
        .head = Slim, .tail = Round, .tailCount = 2, .grille = Wide, .spoiler = Wing, .wingHeight = 0.17f, .exhausts = 1,
        .ownRim = 7}},
    // 2016 Shelby GT350: 4800 x 1928 x 1380, wheelbase 2720, track 1650; long bonnet with its
    // extractor vent, fastback, tri-bar tail lamps, quad pipes; heights est.
    {"Ford_Mustang_GT350", CarShape{
        .length = 4.80f, .width = 1.93f, .height = 1.38f, .wheelbase = 2.72f, .frontOverhang = 0.93f,
        .track = 1.65f, .rideHeight = 0.12f, .tyreWidth = 0.305f,
        .noseHeight = 0.70f, .bonnetRise = 0.03f, .cowl = 0.41f, .cowlHeight = 0.95f, .roofFront = 0.53f,
        .roofRear = 0.61f, .roofDrop = 0.04f, .deck = 0.83f, .deckHeight = 0.98f, .tailHeight = 0.97f,
        .noseBottom = 0.18f, .tailBottom = 0.32f, .beltFront = 0.92f, .beltRear = 0.96f,
        .noseWidth = 0.86f, .tailWidth = 0.93f, .roofWidth = 0.66f, .hips = 0.03f, .bulge = 0.50f,
        .sideGlassEnd = 0.61f,
        .head = Slim, .tail = Slim, .tailCount = 3, .grille = Wide, .spoiler = Lip, .vents = true,
        .exhausts = 4, .ownRim = 4}},
    // 2011 Challenger SRT8 392: 5023 x 1923 x 1449, wheelbase 2946, track 1610; tall flat flanks,
    // a low chopped greenhouse, quad lamps in the grille, the full-width tail lamp; est heights.
    {"Dodge_Challenger", CarShape{
        .length = 5.02f, .width = 1.92f, .height = 1.45f, .wheelbase = 2.95f, .frontOverhang = 0.96f,
        .track = 1.61f, .rideHeight = 0.14f, .tyreWidth = 0.255f,
        .noseHeight = 0.86f, .bonnetRise = 0.02f, .cowl = 0.40f, .cowlHeight = 1.02f, .roofFront = 0.51f,
        .roofRear = 0.67f, .roofDrop = 0.03f, .deck = 0.80f, .deckHeight = 1.06f, .tailHeight = 1.04f,
        .noseBottom = 0.24f, .tailBottom = 0.34f, .beltFront = 1.00f, .beltRear = 1.04f,
        .noseWidth = 0.94f, .tailWidth = 0.95f, .roofWidth = 0.70f, .hips = 0.03f, .bulge = 0.50f,
        .sideGlassEnd = 0.66f,
        .head = Round, .headCount = 2, .tail = FullWidth, .grille = Wide, .spoiler = Lip, .scoop = true,
        .ownRim = 9}},
    // One-77: 4601 x 2004 x 1222, wheelbase 2791; a front-engined GT: the longest bonnet of the
    // supercars, the cabin far back, the big framed Aston grille, the wing vents, slim lamps;
    // track and heights est.
    {"Aston_Martin_One", CarShape{
        .length = 4.60f, .width = 2.00f, .height = 1.22f, .wheelbase = 2.79f, .frontOverhang = 0.90f,
        .track = 1.70f, .rideHeight = 0.12f, .tyreWidth = 0.315f,
        .noseHeight = 0.66f, .bonnetRise = 0.05f, .cowl = 0.48f, .cowlHeight = 0.93f, .roofFront = 0.59f,
        .roofRear = 0.67f, .roofDrop = 0.05f, .deck = 0.90f, .deckHeight = 0.92f, .tailHeight = 0.90f,
        .noseBottom = 0.16f, .tailBottom = 0.30f, .beltFront = 0.84f, .beltRear = 0.90f,
        .noseWidth = 0.82f, .tailWidth = 0.88f, .roofWidth = 0.62f, .hips = 0.04f, .bulge = 0.45f,
        .sideGlassEnd = 0.70f,
        .head = Slim, .lampInner = 0.52f, .lampOuter = 0.95f, .lampRise = 0.05f, .tail = Slim, .grille = Wide,
        .grilleWidth = 0.46f, .grilleHeight = 0.25f, .grilleFrame = true, .fenderVent = true, .spoiler = Lip, .ownRim = 8}},
    // C7 Stingray: 4495 x 1877 x 1240, wheelbase 2710, track 1600; long low bonnet with its
    // vent, the wing vents, a cabin set back, the rear wing's intake, square tail lamps; heights est.
    {"Chevrolet_Corvette_C7", CarShape{
        .length = 4.50f, .width = 1.88f, .height = 1.24f, .wheelbase = 2.71f, .frontOverhang = 0.95f,
        .track = 1.60f, .rideHeight = 0.11f, .tyreWidth = 0.285f,
        .noseHeight = 0.56f, .bonnetRise = 0.03f, .cowl = 0.40f, .cowlHeight = 0.86f, .roofFront = 0.51f,
        .roofRear = 0.58f, .roofDrop = 0.03f, .deck = 0.93f, .deckHeight = 0.98f, .tailHeight = 0.97f,
        .noseBottom = 0.15f, .tailBottom = 0.32f, .beltFront = 0.82f, .beltRear = 0.92f,
        .noseWidth = 0.80f, .tailWidth = 0.92f, .roofWidth = 0.62f, .hips = 0.03f, .bulge = 0.45f,
        .sideGlassEnd = 0.60f,
        .head = Slim, .lampInner = 0.46f, .lampOuter = 0.98f, .lampRise = 0.045f, .tail = Slim, .tailCount = 2, .grille = Intakes, .mouth = 0.55f, .fenderVent = true, .spoiler = Lip, .vents = true,
        .sideIntake = true, .exhausts = 3, .ownRim = 7}},
    // R35 GT-R: 4655 x 1895 x 1370, wheelbase 2780, track 1590; tall and broad, a fastback
    // with the kinked C pillar, the big grille, wing vents, four ring tail lamps; heights est.
    {"Nissan_GTR_R35", CarShape{
        .length = 4.66f, .width = 1.90f, .height = 1.37f, .wheelbase = 2.78f, .frontOverhang = 0.93f,
        .track = 1.59f, .rideHeight = 0.11f, .tyreWidth = 0.285f,
        .noseHeight = 0.64f, .bonnetRise = 0.05f, .cowl = 0.37f, .cowlHeight = 0.94f, .roofFront = 0.49f,
        .roofRear = 0.60f, .roofDrop = 0.04f, .deck = 0.86f, .deckHeight = 1.05f, .tailHeight = 1.04f,
        .noseBottom = 0.14f, .tailBottom = 0.32f, .beltFront = 0.92f, .beltRear = 0.99f,
        .noseWidth = 0.86f, .tailWidth = 0.94f, .roofWidth = 0.68f, .hips = 0.02f, .bulge = 0.50f,
        .sideGlassEnd = 0.64f,
        .head = Slim, .lampInner = 0.50f, .lampOuter = 0.97f, .lampRise = 0.06f, .tail = Round, .tailCount = 2, .grille = Wide,
        .grilleWidth = 0.42f, .grilleHeight = 0.22f, .fenderVent = true, .spoiler = Lip, .vents = true,
        .exhausts = 4, .ownRim = 5}},
    // 458 Italia: 4527 x 1937 x 1213, wheelbase 2650, track 1670; mid-engined: the cabin far
    // forward, the wings standing over a low nose, the lamps swept back up them, the flank intakes,
    // triple pipes; est heights.
    {"Ferrari_458_Italia", CarShape{
        .length = 4.53f, .width = 1.94f, .height = 1.21f, .wheelbase = 2.65f, .frontOverhang = 1.05f,
        .track = 1.67f, .rideHeight = 0.11f, .tyreWidth = 0.295f,
        .noseHeight = 0.55f, .bonnetRise = 0.09f, .cowl = 0.33f, .cowlHeight = 0.84f, .roofFront = 0.44f,
        .roofRear = 0.52f, .roofDrop = 0.05f, .canopy = 0.02f, .deck = 0.66f, .deckHeight = 0.92f, .tailHeight = 0.98f,
        .noseBottom = 0.20f, .tailBottom = 0.30f, .beltFront = 0.80f, .beltRear = 0.94f, .fenderRise = 0.06f,
        .noseWidth = 0.72f, .tailWidth = 0.90f, .roofWidth = 0.58f, .hips = 0.04f, .bulge = 0.45f,
        .sideGlassEnd = 0.52f,
        .head = Slim, .lampInner = 0.34f, .lampOuter = 0.97f, .lampRise = 0.07f, .lampSweep = 0.45f, .tail = Round, .grille = Intakes, .mouth = 0.62f, .sideMouths = false, .spoiler = Lip, .sideIntake = true, .exhausts = 3,
        .ownRim = 1}},
    // Aventador S: 4797 x 2030 x 1136, wheelbase 2700, track 1720; one wedge from the nose to
    // the roof, a broad flat-fronted nose, Y lamps, big corner and flank intakes, slats over
    // the engine, the wing; heights est.
    {"Lamborghini_Aventador_Sport", CarShape{
        .length = 4.80f, .width = 2.03f, .height = 1.14f, .wheelbase = 2.70f, .frontOverhang = 1.10f,
        .track = 1.72f, .rideHeight = 0.11f, .tyreWidth = 0.355f,
        .noseHeight = 0.50f, .bonnetRise = -0.041f, .cowl = 0.30f, .cowlHeight = 0.91f, .roofFront = 0.47f,
        .roofRear = 0.62f, .roofDrop = 0.02f, .deck = 0.88f, .deckHeight = 1.00f, .tailHeight = 0.97f,
        .noseBottom = 0.13f, .tailBottom = 0.30f, .beltFront = 0.86f, .beltRear = 0.97f, .fenderRise = 0.04f,
        .noseWidth = 0.80f, .tailWidth = 0.94f, .roofWidth = 0.58f, .hips = 0.05f, .bulge = 0.40f,
        .sideGlassEnd = 0.53f,
        .head = Slim, .lampInner = 0.58f, .lampOuter = 0.96f, .lampRise = 0.06f, .lampY = true, .tail = Slim, .grille = Intakes, .mouth = 0.2f, .sideMouthHeight = 0.28f, .spoiler = Wing, .wingHeight = 0.2f, .sideIntake = true, .louvres = true,
        .exhausts = 1, .ownRim = 9}},
    // Chiron: 4544 x 2038 x 1212, wheelbase 2711, track 1749; the horseshoe grille, four lamps
    // a side, the C sweep in the flank, the full-width tail lamp; heights est.
    {"Bugatti_Chiron", CarShape{
        .length = 4.54f, .width = 2.04f, .height = 1.21f, .wheelbase = 2.71f, .frontOverhang = 1.00f,
        .track = 1.75f, .rideHeight = 0.11f, .tyreWidth = 0.355f,
        .noseHeight = 0.66f, .bonnetRise = 0.07f, .cowl = 0.35f, .cowlHeight = 0.88f, .roofFront = 0.43f,
        .roofRear = 0.56f, .roofDrop = 0.03f, .canopy = 0.03f, .deck = 0.72f, .deckHeight = 1.06f, .tailHeight = 1.06f,
        .noseBottom = 0.14f, .tailBottom = 0.36f, .beltFront = 0.84f, .beltRear = 0.96f, .fenderRise = 0.03f,
        .noseWidth = 0.78f, .tailWidth = 0.95f, .roofWidth = 0.60f, .hips = 0.04f, .bulge = 0.45f,
        .sideGlassEnd = 0.56f,
        .head = Slim, .lampInner = 0.40f, .lampOuter = 0.85f, .lampRise = 0.015f, .headSegments = 4, .tail = FullWidth, .grille = Horseshoe, .spoiler = Lip, .exhausts = 3, .ownRim = 5}},
    // Agera One:1: 4293 x 2050 x 1120, wheelbase 2662, track 1700 (est); short and low, the
    // bubble roof in black carbon, the carbon sills, a fixed wing, round tail lamps; heights est.
    {"Koenigsegg_Agera_One1", CarShape{
        .length = 4.29f, .width = 2.05f, .height = 1.12f, .wheelbase = 2.66f, .frontOverhang = 0.85f,
        .track = 1.70f, .rideHeight = 0.10f, .tyreWidth = 0.345f,
        .noseHeight = 0.48f, .bonnetRise = 0.05f, .cowl = 0.31f, .cowlHeight = 0.76f, .roofFront = 0.41f,
        .roofRear = 0.53f, .roofDrop = 0.03f, .canopy = 0.07f, .deck = 0.68f, .deckHeight = 0.86f, .tailHeight = 0.92f,
        .noseBottom = 0.12f, .tailBottom = 0.28f, .beltFront = 0.78f, .beltRear = 0.92f, .fenderRise = 0.05f,
        .noseWidth = 0.72f, .tailWidth = 0.92f, .roofWidth = 0.48f, .hips = 0.05f, .bulge = 0.40f,
        .sideGlassEnd = 0.52f,
        .head = Slim, .lampInner = 0.62f, .lampOuter = 0.88f, .lampRise = 0.02f, .tail = Round, .grille = Intakes, .mouth = 0.5f, .darkRoof = true, .skirt = 0.15f, .spoiler = Wing, .wingHeight = 0.30f, .sideIntake = true,
        .exhausts = 1, .ownRim = 4}},
    // "No car yet": a plain hatchback.
    {"none", CarShape{
        .length = 4.20f, .width = 1.76f, .height = 1.42f, .wheelbase = 2.55f, .frontOverhang = 0.80f,
        .track = 1.48f, .rideHeight = 0.15f,
        .noseHeight = 0.72f, .cowl = 0.36f, .cowlHeight = 0.95f, .roofFront = 0.48f, .roofRear = 0.78f,
        .deck = 0.90f, .deckHeight = 1.05f, .tailHeight = 1.00f, .beltFront = 0.92f, .beltRear = 0.98f,
        .sideGlassEnd = 0.80f, .head = Slim, .tail = Slim, .grille = Wide, .ownRim = 0}},
};
// clang-format on

} // namespace

const CarShape& carShape(std::string_view templateName) {
    // The last row is "none", what an unknown name gets.
    for (const ShapeRow& row : kShapes)
        if (row.name == templateName) return row.shape;
    return std::end(kShapes)[-1].shape;
}

} // namespace content
