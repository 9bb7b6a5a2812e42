#include "content/CarTemplates.h"

#include "content/CarLooks.h"
#include "content/EngineSound.h"
#include "data/CarTable.h"
#include "vehicle/Car.h"

namespace content {

using host::Vec3;

namespace {

using L = sound::EngineLayout;
using A = sound::Aspiration;

constexpr sound::EngineVoice voice(L layout, A aspiration, float litres) {
    return sound::EngineVoice::of(layout, aspiration, litres);
}

// The per-model physics. Each row portrays the real car in its note: the torque
// curve is shaped from the published peaks (first point idle, then the torque peak and
// the power peak), the gearbox and axle are the real ones where known, and the wheel
// radius comes from the tyre (rim / 2 + width x aspect). The model has no wheelspin,
// clutch slip or shift time, so each row's torque is scaled (the note's "torque x")
// to put the car within 10 % of its road test and in the real cars' order within its
// tier, every car quicker than every car of the tier below (dragsim --table; the
// dragsim unit tests hold it). The idle point carries 85 % of the peak torque, standing
// in for the clutch slip and wheelspin the model lacks at launch. Every curve ends 700
// RPM above bestRPM (the hard cut), so the opponent's shift point and the whole green
// window lie inside it; bestRPM is set so the window closes about 250 RPM before the
// earliest opponent shift (less on the low-revving V8s), and within 60 RPM past the
// window's end the torque drops to the note's "limiter" fraction (the soft limiter) and
// stays there to the cut. The opponents shift at the cut, so that fraction is what their
// late shifts cost, tuned per model to the place it takes in the story ladder and the
// casual bands (dragsim --balance). A gentler fall past the power peak, like a real
// engine's, was tried (a straight line from the window's end to 20-85 % at the cut):
// the opponents then lose next to nothing by shifting late, their gearing presets carry
// them, and the player loses even the first story event at stock.
//
// The limiter fraction is the lever between a model as the player's car (shifting in the green
// window, before it) and the same model as an opponent (shifting at the cut): it moves the model's
// casual and story opponents alike. Set per model for its roles: low for the Crown Victoria and the
// One-77 (E1, which a stock car should win) and the R32 (E3, no goal), so that a tier's stock cars
// beat them on Easy; the bosses high enough that each story tier asks for about level 4-5 (the
// career's pace), but not so high that a late-shifting player at level 6 cannot beat them now and
// then (the Aventador at 0.22 lost to a late-shifting level-6 One-77 once in 100 races, and a late-
// shifting career sat an hour on it; at 0.195 once in four, while it still beats every level-3 car
// of its tier); the Supra's torque is raised 3 % (its stock time 3 % over its road test) so that a
// stock Supra beats the R34's Easy twin, which is half of tier 2's Easy draws.
//
// What the rows cannot reach (dragsim --balance, seed 1, 200 races a cell):
// - Casual Easy at stock on the 1/4 mile, 80 %, in tiers 1, 3 and 5 (74, 46 and 54 %):
//   a model's Easy twin (parts 0-1, drag gearing) is slower than its boss self (parts 5,
//   sports gearing) by about what three player levels are worth (Agera 0.68 s against
//   0.68, GT350 1.02 against 0.94, E30 1.23 against 1.02), so a stock car that beats the
//   boss's model on Easy beats the boss itself at level 3 or 4. The boss's model is half
//   of the Easy draws in tiers 3 and 5 and a quarter in tier 1, where the Gran Torino's
//   E2 limiter (E2 at stock 40-80 %) also lets its Easy twin beat a stock Gran Torino.
//   A GT350 limiter of 0.19 met tier 3's Easy (91 %) and E2 (63 %) but let a level-3
//   GT350 beat the boss (53 %) and tier 3 lasted 4 minutes; an E30 limiter of 0.31 met
//   tier 1's E4 at level 3 and Easy at 80 % but the first tier took 10 minutes, not 15-16
//   (below 0.35 some seeds already reach tier 2 in 10).
// - E2 at stock, 40-80 %, in tiers 3 and 5: E2 is the boss's model two levels down, the
//   same gap as the boss against level 3 (at most 30 %): both cannot hold.
// - E4 at level 3, 60 %, in tier 1: E4 is the boss's model (E30) one level down; an E30
//   at level 3 that beats E4 beats the boss at about level 4 (above).
// - Hard at stock on the 1/2 mile, at most 10 %, in tiers 1, 2 and 4: on the Hard
//   opponents' drag gearing the real boxes of the Gran Torino (3 speeds, top 1.00 on a
//   3.00 axle) and the GT500 (top 1.00 on 3.50) run out at 144 and 151 km/h, a quarter of
//   the draws that any stock car passes before the 1/2 mile; in tier 4 every shift of a
//   7-speed box at the cut costs the Hard opponents about their 4-5 levels, and the
//   limiters that keep them ahead there (458 0.24: 30 %) give Easy 76 %.
// - Late shifts at level 6 against the boss, at most 30 %, in tiers 1, 2 and 3: a late
//   shift costs less than a level-6 car's lead over a boss that falls at level 4-5; a
//   boss within that cost of level 6 is the E4 or E2 model in tiers 1 and 3 (above) and
//   half of the Easy draws in tier 2.
// clang-format off
std::vector<CarPhysicsRow> makeTable() {
    // The Gran Torino goes by three template names; all three are this one car.
    // 460 V8: 515 N·m at 2700, 260 PS at 4400, 4800 cut; 3-speed auto, 3.00 axle (est), 1700 kg, 225/70R14 (est); torque x1.09, limiter 0.18
    auto torino = [](std::string name) {
        return CarPhysicsRow{std::move(name), {800, 1600, 2700, 3600, 4000, 4500, 4560, 4699},
                             {476, 479, 561, 522, 484, 460, 83, 83},
                             {2.46, 1.46, 1}, 3.0, 1700.0f, 0.45f, 0.3353f, 3999, voice(L::V8CrossPlane, A::Atmospheric, 7.5f)};
    };
    // name | RPM points | torque N·m | gears | final drive | mass kg | drag | wheel radius m | best RPM
    // | engine voice (layout, aspiration, litres)
    return {
        torino("Ford_gran_torino_1974"),
        torino("Ford_Gran_Torino_1974"),
        torino("Ford_Gran_Torino"),
        // 4.6 V8 (dual exhaust 386 N·m at 3000): 2.73 axle (est), 4-speed auto, 1750 kg, Cd 0.36, 225/60R16; torque x1.47, limiter 0.14
        {"Ford_crown_victoria_lx_1998", {800, 2000, 3000, 4250, 4750, 4810, 4966},
         {446, 483, 525, 490, 465, 67, 67},
         {2.84, 1.55, 1, 0.7}, 2.73, 1750.0f, 0.36f, 0.3382f, 4266, voice(L::V8CrossPlane, A::Atmospheric, 4.6f)},
        // 325i: 222 N·m at 4300, 168 hp at 5800, 6500 cut; Getrag 5-speed and 3.73 axle; 1230 kg, 195/65R14; torque x1.15, limiter 0.36
        {"BMW_E30", {800, 2500, 4300, 5800, 6250, 6310, 6559},
         {215, 228, 254, 234, 222, 80, 80},
         {3.83, 2.2, 1.4, 1, 0.81}, 3.73, 1230.0f, 0.38f, 0.3045f, 5859, voice(L::I6, A::Atmospheric, 2.5f)},
        // BNR32: 353 N·m at 4400, 280 PS at 6800; 5-speed and 4.111 axle; 1430 kg, 225/50R16; torque x0.83, limiter 0.16
        {"Nissan_GTR_R32", {1000, 3000, 4400, 6800, 7750, 7810, 8059},
         {250, 250, 295, 242, 229, 37, 37},
         {3.214, 1.925, 1.302, 1, 0.752}, 4.111, 1430.0f, 0.4f, 0.3157f, 7359, voice(L::I6, A::TwinTurbo, 2.6f)},
        // 428 PI: 570 N·m (est) at 3400, 355 hp gross; Toploader close-ratio 4-speed (est), 3.50 axle; 1561 kg, E70-15 as 205/70R15; torque x0.83, limiter 0.19
        {"shelby_gt500_1967", {800, 2000, 3400, 4600, 5500, 5560, 5766},
         {399, 436, 470, 445, 423, 80, 80},
         {2.32, 1.69, 1.29, 1}, 3.5, 1561.0f, 0.45f, 0.334f, 5066, voice(L::V8CrossPlane, A::Atmospheric, 7.0f)},
        // 2JZ-GTE: 427 N·m at 4000, 320 hp at 5600; V160 6-speed and 3.266 axle; 1602 kg, Cd 0.32, 255/40ZR17; torque x0.94, limiter 0.19
        {"Toyota_Supra_Mk4", {1000, 2500, 4000, 5600, 6500, 6560, 6809},
         {338, 335, 397, 373, 353, 68, 68},
         {3.827, 2.36, 1.685, 1.312, 1, 0.793}, 3.266, 1602.0f, 0.32f, 0.3179f, 6109, voice(L::I6, A::TwinTurbo, 3.0f)},
        // Top-trim GT-R: 392 N·m at 4400, 280 PS at 6800, 8000 cut; V160 6-speed, 3.545 axle; 1560 kg, 245/40R18 (est); torque x0.98, limiter 0.25
        {"Nissan_GTR_R34", {1000, 3000, 4400, 6800, 7750, 7810, 8059},
         {327, 324, 384, 294, 279, 71, 71},
         {3.827, 2.36, 1.685, 1.312, 1, 0.793}, 3.545, 1560.0f, 0.34f, 0.3266f, 7359, voice(L::I6, A::TwinTurbo, 2.6f)},
        // 5.2 flat-plane V8: 582 N·m at 4750, 526 hp at 7500, 8250 cut; TR-3160 6-speed (est), 3.73 axle; 1735 kg, 305/35R19; torque x0.80, limiter 0.30
        {"Ford_Mustang_GT350", {1000, 3000, 4750, 7500, 8000, 8060, 8309},
         {395, 400, 466, 392, 372, 112, 112},
         {3.25, 2.24, 1.64, 1.27, 1, 0.63}, 3.73, 1735.0f, 0.35f, 0.348f, 7609, voice(L::V8FlatPlane, A::Atmospheric, 5.2f)},
        // 392 Hemi: 637 N·m at 4200, 470 hp at 6000, 6250 cut; 5-speed auto and 3.06 axle; 1931 kg, 255/45ZR20; torque x0.96, limiter 0.17
        {"Dodge_Challenger", {800, 2500, 4200, 5300, 6000, 6060, 6299},
         {522, 559, 613, 578, 549, 94, 94},
         {3.59, 2.19, 1.41, 1, 0.83}, 3.06, 1931.0f, 0.36f, 0.3688f, 5599, voice(L::V8CrossPlane, A::Atmospheric, 6.4f)},
        // 7.3 V12: 750 N·m at 6000, 760 PS at 7500; 6-speed AMT and 3.20 axle (est); 1630 kg, 335/30R20 (est); torque x0.78, limiter 0.16
        {"Aston_Martin_One", {1000, 3000, 6000, 7000, 7250, 7310, 7559},
         {501, 511, 589, 574, 545, 88, 88},
         {3.18, 2.26, 1.68, 1.29, 1.06, 0.88}, 3.2, 1630.0f, 0.34f, 0.3545f, 6859, voice(L::V12, A::Atmospheric, 7.3f)},
        // Stingray Z51: 624 N·m at 4600, 455 hp at 5900, 6500 cut; TR-6070 7-speed, 3.73 axle; 1496 kg, 285/30R20; torque x0.96, limiter 0.28
        {"Chevrolet_Corvette_C7", {1000, 3000, 4600, 5900, 6250, 6310, 6559},
         {510, 548, 601, 529, 503, 141, 141},
         {2.29, 1.61, 1.21, 1, 0.85, 0.69, 0.56}, 3.73, 1496.0f, 0.29f, 0.3395f, 5859, voice(L::V8CrossPlane, A::Atmospheric, 6.2f)},
        // VR38DETT: 588 N·m from 3200 to 5200, 480 hp at 6400; GR6 DCT and 3.70 axle; 1740 kg, Cd 0.27, 285/35R20; torque x0.96, limiter 0.25
        {"Nissan_GTR_R35", {1000, 2000, 3200, 5200, 6400, 6750, 6810, 7059},
         {477, 477, 562, 562, 506, 481, 121, 121},
         {4.056, 2.301, 1.595, 1.248, 1.001, 0.796}, 3.7, 1740.0f, 0.27f, 0.3538f, 6359, voice(L::V6, A::TwinTurbo, 3.8f)},
        // 4.5 V8: 540 N·m at 6000, 570 CV at 9000; 7-speed DCT from the per-gear speeds, 5.14 axle; 1542 kg, Cd 0.33, 295/35R20 (est); torque x0.79, limiter 0.18
        {"Ferrari_458_Italia", {1000, 3000, 6000, 7500, 8750, 8810, 9059},
         {360, 330, 424, 408, 387, 71, 71},
         {3.08, 2.19, 1.63, 1.29, 1.03, 0.84, 0.69}, 5.14, 1542.0f, 0.33f, 0.3573f, 8359, voice(L::V8FlatPlane, A::Atmospheric, 4.5f)},
        // 6.5 V12: 690 N·m at 5500, 740 CV at 8400, 8500 cut; ISR 7-speed and 2.86 axle (est); 1575 kg, 355/25R21 (est); torque x0.80, limiter 0.195
        {"Lamborghini_Aventador_Sport", {1000, 3000, 5500, 7000, 8250, 8310, 8559},
         {473, 452, 556, 540, 513, 100, 100},
         {3.91, 2.44, 1.81, 1.46, 1.19, 0.97, 0.79}, 2.86, 1575.0f, 0.36f, 0.3554f, 7859, voice(L::V12, A::Atmospheric, 6.5f)},
        // 8.0 W16: 1600 N·m from 2000 to 6000, 1500 PS at 6700; 7-speed DCT and 2.70 axle (est); 1995 kg, 355/25R21; torque x0.83, limiter 0.24
        {"Bugatti_Chiron", {1000, 2000, 6000, 6500, 6560, 6809},
         {1122, 1321, 1321, 1254, 301, 301},
         {3.2, 2.13, 1.55, 1.2, 0.98, 0.82, 0.71}, 2.7, 1995.0f, 0.36f, 0.3554f, 6109, voice(L::W16, A::TwinTurbo, 8.0f)},
        // 5.0 twin-turbo V8: 1371 N·m at 6000, 1360 PS; 7-speed DCT (est); 1360 kg, 345/30R20; torque x0.61, limiter 0.26
        {"Koenigsegg_Agera_One1", {1000, 3000, 6000, 7000, 8000, 8060, 8309},
         {713, 672, 838, 794, 755, 194, 194},
         {2.87, 1.94, 1.48, 1.17, 0.96, 0.79, 0.65}, 3.39, 1360.0f, 0.33f, 0.3575f, 7609, voice(L::V8FlatPlane, A::TwinTurbo, 5.0f)},
        // Placeholder for "no car yet": the Car's own stock values, with the shift point
        // moved to where the stock curve (1000 to 5500 RPM) holds the window.
        {"none", {1000, 3000, 4250, 5500}, {200, 373, 300, 200}, {2.84, 1.55, 1.0, 0.7}, 2.73, 1500.0f, 0.5f, 0.3f, 4800, voice(L::I4, A::Atmospheric, 2.0f)},
    };
}
// clang-format on

host::GameObject& meshChild(host::Host& h, host::GameObject& parent, std::string name,
                            std::shared_ptr<const host::Mesh> mesh,
                            std::vector<std::shared_ptr<host::Material>> materials) {
    host::GameObject& o = h.createObject(std::move(name), &parent);
    o.addComponent<host::MeshHolder>().mesh = std::move(mesh);
    o.addComponent<host::MeshRenderer>().materials = std::move(materials);
    return o;
}

} // namespace

const std::vector<CarPhysicsRow>& carPhysicsTable() {
    static const std::vector<CarPhysicsRow> table = makeTable();
    return table;
}

const CarPhysicsRow* carPhysics(std::string_view templateName) {
    for (const CarPhysicsRow& row : carPhysicsTable())
        if (row.templateName == templateName) return &row;
    return nullptr;
}

namespace {

/// The parts of dressCar; with `bodyLooks` off the body, glass, trim and lamps are there
/// without meshes (nothing drawn needs them made).
CarParts dress(host::Host& h, host::GameObject& root, std::string_view lookName, float wheelRadius,
               std::shared_ptr<host::Material> paint, LookDetail detail, bool bodyLooks) {
    const CarShape& shape = carShape(lookName);
    static const CarLook kBare{};
    const CarLook& look = bodyLooks ? carLook(lookName, detail) : kBare;
    CarParts parts;
    parts.body = &meshChild(h, root, "Body", look.body, {std::move(paint)});
    // The lofted body is closed: its far side need not be drawn (a race's biggest mesh).
    parts.body->getComponent<host::MeshRenderer>()->backFaceCulling = true;
    // The windows close the same shell (and are opaque): their far side is hidden too.
    meshChild(h, root, "Glass", look.glass, {carMaterial(CarMaterial::Glass)})
        .getComponent<host::MeshRenderer>()
        ->backFaceCulling = true;
    // Trim lies on the shell or closes on itself: seen from outside, its back is never
    // what one sees first.
    meshChild(h, root, "Trim", look.trim, {carMaterial(CarMaterial::Trim), carMaterial(CarMaterial::Chrome)})
        .getComponent<host::MeshRenderer>()
        ->backFaceCulling = true;
    meshChild(h, root, "Lights", look.lights,
              {carMaterial(CarMaterial::HeadLight), carMaterial(CarMaterial::TailLight)})
        .getComponent<host::MeshRenderer>()
        ->backFaceCulling = true;

    // Wheels: the unit wheel scaled to the tyre radius, standing on the ground, in the
    // model's own rim design. The nose points to -z, so the front axle is the one at
    // smaller z.
    const auto wheelMaterials = std::vector<std::shared_ptr<host::Material>>{
        carMaterial(CarMaterial::Rubber), carMaterial(CarMaterial::RimMetal),
        carMaterial(CarMaterial::RimAccent), carMaterial(CarMaterial::BrakeDisc)};
    const float x = shape.wheelX(wheelRadius);
    const char* names[4] = {"WheelLF", "WheelRF", "WheelLR", "WheelRR"};
    const Vec3 spots[4] = {{-x, wheelRadius, shape.frontAxleZ()},
                           {x, wheelRadius, shape.frontAxleZ()},
                           {-x, wheelRadius, shape.rearAxleZ()},
                           {x, wheelRadius, shape.rearAxleZ()}};
    for (int k = 0; k < 4; ++k) {
        host::GameObject& w = meshChild(h, root, names[k], wheelMesh(shape.ownRim, detail), wheelMaterials);
        // Closed inside (wheelMesh): the half turned away need not be drawn.
        w.getComponent<host::MeshRenderer>()->backFaceCulling = true;
        w.transform().setLocalPosition(spots[k]);
        // Across x the unit wheel takes the tyre's own width.
        w.transform().setLocalScale(
            {shape.tyreWidthFor(wheelRadius) / kUnitWheelWidth, wheelRadius, wheelRadius});
        parts.wheels[k] = &w;
    }
    return parts;
}

Car& build(host::Host& h, host::GameObject& root, std::string_view lookName, float wheelRadius,
           const sound::EngineVoice& voice, bool bodyLooks) {
    const CarShape& shape = carShape(lookName);
    // Each car gets its own paint, so repainting one template leaves the others alone.
    CarParts parts = dress(h, root, lookName, wheelRadius,
                           std::make_shared<host::Material>(*carMaterial(CarMaterial::DefaultPaint)),
                           LookDetail::Race, bodyLooks);
    host::GameObject& body = *parts.body;
    host::GameObject& lf = *parts.wheels[0];
    host::GameObject& rf = *parts.wheels[1];
    host::GameObject& lr = *parts.wheels[2];
    host::GameObject& rr = *parts.wheels[3];
    const float track = shape.wheelX(wheelRadius);
    const float rearZ = shape.rearAxleZ();

    // Tire smoke sits at the rear contact patches, beside (not under) the wheel
    // objects so that it does not spin with them.
    auto smoke = [&](const char* name, float x) -> host::ParticleEmitter& {
        host::GameObject& s = h.createObject(name, &root);
        s.transform().setLocalPosition({x, 0.05f, rearZ + wheelRadius * 0.5f});
        return s.addComponent<host::ParticleEmitter>();
    };
    host::ParticleEmitter& smokeLR = smoke("SmokeLR", -track);
    host::ParticleEmitter& smokeRR = smoke("SmokeRR", track);

    // The car's own chase view, behind and above, looking down the strip.
    host::GameObject& cam = h.createObject("VehicleCamera", &root);
    cam.transform().setLocalPosition({0.0f, shape.height + 0.9f, shape.length * 0.5f + 4.0f});
    cam.transform().setLocalRotation(host::Quat::euler(8.0f, 180.0f, 0.0f));
    host::Camera& camera = cam.addComponent<host::Camera>();
    camera.depth = 1.0f; // when switched on it wins over the screen's own camera
    camera.clouds = true;
    cam.addComponent<host::AudioListener>();

    // The engine: a live voice made from the car's revs and load while it plays,
    // placed where the car is (the opponent's is heard beside and behind you).
    auto input = std::make_shared<sound::EngineInput>();
    input->voice = voice;
    host::AudioSource& sound = root.addComponent<host::AudioSource>();
    sound.loop = true;
    sound.spatial = true;
    sound.live = input;
    host::AudioSource& tyres = root.addComponent<host::AudioSource>();
    tyres.cue = "TyreSqueal";
    tyres.loop = true;
    tyres.spatial = true;

    Car& car = root.addComponent<Car>();
    car.vehicleRoot = &root;
    car.bodyMesh = {body.getComponent<host::MeshRenderer>()};
    car.wheelMeshLF = lf.getComponent<host::MeshRenderer>();
    car.wheelMeshLR = lr.getComponent<host::MeshRenderer>();
    car.wheelMeshRF = rf.getComponent<host::MeshRenderer>();
    car.wheelMeshRR = rr.getComponent<host::MeshRenderer>();
    car.vehicleCamera = &camera;
    car.tireParticleSystems = {&smokeLR, &smokeRR};
    car.ThrottleSound = &sound;

    EngineSound& voiceDriver = root.addComponent<EngineSound>();
    voiceDriver.car = &car;
    voiceDriver.engine = &sound;
    voiceDriver.tyres = &tyres;
    voiceDriver.input = input;
    return car;
}

void registerTemplates(host::Host& h, bool bodyLooks) {
    for (const CarPhysicsRow& row : carPhysicsTable()) {
        h.registerTemplate(row.templateName, [&row, bodyLooks](host::Host& hh, host::GameObject& root) {
            Car& car = build(hh, root, row.templateName, row.wheelRadius, row.voice, bodyLooks);
            car.engineTorqueCurve = TorqueCurve(row.torqueRPM, row.torqueNm);
            car.drivetrainGearRatios = row.gearRatios;
            car.drivetrainGearRatioFinalDrive = row.finalDrive;
            car.vehicleMass = row.mass;
            car.vehicleDragCoefficient = row.dragCoefficient;
            car.bestRPM = row.bestRPM;
        });
    }
}

} // namespace

CarParts dressCar(host::Host& h, host::GameObject& root, std::string_view lookName, float wheelRadius,
                  std::shared_ptr<host::Material> paint, LookDetail detail) {
    return dress(h, root, lookName, wheelRadius, std::move(paint), detail, true);
}

Car& buildCar(host::Host& h, host::GameObject& root, std::string_view lookName, float wheelRadius,
              const sound::EngineVoice& voice) {
    return build(h, root, lookName, wheelRadius, voice, true);
}

std::string_view modelDisplayName(std::string_view templateName) {
    for (const CarRow& row : CarTable::kRows)
        if (row.templateName == templateName) return row.displayName;
    if (templateName == "Ford_crown_victoria_lx_1998") return "Ford Crown Victoria";
    if (templateName == "Ford_Gran_Torino") return "Ford Gran Torino"; // the model browser's name for it
    return templateName;
}

void registerCarTemplates(host::Host& h) {
    registerTemplates(h, true);
}

void registerHeadlessCarTemplates(host::Host& h) {
    registerTemplates(h, false);
}

} // namespace content
