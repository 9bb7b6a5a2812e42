#include "content/CarTemplates.h"

#include "content/CarLooks.h"
#include "content/Sounds.h"
#include "vehicle/Car.h"

namespace content {

namespace {

// Stock values of the game's default car, shared by every row until each model gets
// its own figures.
const std::vector<double> kStockCurveRPM{1000, 3000, 4250, 5500};
const std::vector<double> kStockCurveNm{200, 373, 300, 200};
const std::vector<double> kStockGears{2.84, 1.55, 1.0, 0.7};

CarPhysicsRow stockRow(std::string name) {
    return {std::move(name), kStockCurveRPM, kStockCurveNm, kStockGears, 2.73, 1500.0f, 0.5f, 0.3f, 5800};
}

std::vector<CarPhysicsRow> makeTable() {
    // name | torque curve | gears | final drive | mass kg | drag | wheel radius m | best RPM
    return {
        stockRow("Ford_gran_torino_1974"),
        stockRow("Ford_Gran_Torino_1974"),
        stockRow("Ford_Gran_Torino"),
        stockRow("Ford_crown_victoria_lx_1998"),
        stockRow("BMW_E30"),
        stockRow("Nissan_GTR_R32"),
        stockRow("shelby_gt500_1967"),
        stockRow("Toyota_Supra_Mk4"),
        stockRow("Nissan_GTR_R34"),
        stockRow("Ford_Mustang_GT350"),
        stockRow("Dodge_Challenger"),
        stockRow("Aston_Martin_One"),
        stockRow("Chevrolet_Corvette_C7"),
        stockRow("Nissan_GTR_R35"),
        stockRow("Ferrari_458_Italia"),
        stockRow("Lamborghini_Aventador_Sport"),
        stockRow("Bugatti_Chiron"),
        stockRow("Koenigsegg_Agera_One1"),
        stockRow("none"),
    };
}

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

Car& buildCar(host::Host& h, host::GameObject& root, std::string_view lookName, float wheelRadius) {
    const CarShape& shape = carShape(lookName);
    const CarLook& look = carLook(lookName);

    // Each car gets its own paint, so repainting one template leaves the others alone.
    auto paint = std::make_shared<host::Material>(*carMaterial(CarMaterial::DefaultPaint));
    host::GameObject& body = meshChild(h, root, "Body", look.body, {paint});
    meshChild(h, root, "Glass", look.glass, {carMaterial(CarMaterial::Glass)});
    meshChild(h, root, "Trim", look.trim, {carMaterial(CarMaterial::Trim)});
    meshChild(h, root, "Lights", look.lights,
              {carMaterial(CarMaterial::HeadLight), carMaterial(CarMaterial::TailLight)});

    // Wheels: the unit wheel scaled to the tyre radius, standing on the ground. The
    // nose points to -z, so the front axle is the one at smaller z.
    const auto wheelMaterials = std::vector<std::shared_ptr<host::Material>>{
        carMaterial(CarMaterial::Rubber), carMaterial(CarMaterial::RimMetal),
        carMaterial(CarMaterial::RimAccent)};
    const float track = shape.width * 0.5f - 0.35f * wheelRadius - 0.04f;
    const float frontZ = -shape.length * 0.5f + shape.length * shape.frontAxle;
    const float rearZ = -shape.length * 0.5f + shape.length * shape.rearAxle;
    auto wheel = [&](const char* name, float x, float z) -> host::GameObject& {
        host::GameObject& w = meshChild(h, root, name, wheelMesh(0), wheelMaterials);
        w.transform().setLocalPosition({x, wheelRadius, z});
        w.transform().setLocalScale({wheelRadius, wheelRadius, wheelRadius});
        return w;
    };
    host::GameObject& lf = wheel("WheelLF", -track, frontZ);
    host::GameObject& rf = wheel("WheelRF", track, frontZ);
    host::GameObject& lr = wheel("WheelLR", -track, rearZ);
    host::GameObject& rr = wheel("WheelRR", track, rearZ);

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
    cam.addComponent<host::AudioListener>();

    host::AudioSource& sound = root.addComponent<host::AudioSource>();
    sound.loop = true;
    sound.clip = engineLoopClip();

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
    return car;
}

void registerCarTemplates(host::Host& h) {
    for (const CarPhysicsRow& row : carPhysicsTable()) {
        h.registerTemplate(row.templateName, [&row](host::Host& hh, host::GameObject& root) {
            Car& car = buildCar(hh, root, row.templateName, row.wheelRadius);
            car.engineTorqueCurve = TorqueCurve(row.torqueRPM, row.torqueNm);
            car.drivetrainGearRatios = row.gearRatios;
            car.drivetrainGearRatioFinalDrive = row.finalDrive;
            car.vehicleMass = row.mass;
            car.vehicleDragCoefficient = row.dragCoefficient;
            car.bestRPM = row.bestRPM;
        });
    }
}

} // namespace content
