// Wheel animation: roll speed, the 100 km/h cap of the look, and the burnout smoke.
#include <gtest/gtest.h>

#include <cmath>

#include "content/CarLooks.h"
#include "host/Host.h"
#include "vehicle/Wheel.h"

namespace {

// A wheel of radius 0.3 m on a screen, with an optional smoke emitter; frames of 1/60 s.
struct WheelScene : ::testing::Test {
    host::Host h;
    host::MeshRenderer* mesh = nullptr;
    host::ParticleEmitter* smoke = nullptr;

    void SetUp() override {
        h.registerScreen("S", [](host::Host&) {});
        h.loadScreen("S");
        host::GameObject& w = h.createObject("Wheel");
        w.addComponent<host::MeshHolder>().mesh = content::wheelMesh(0);
        mesh = &w.addComponent<host::MeshRenderer>();
        w.transform().setLocalPosition({1.0f, 0.3f, -2.0f});
        w.transform().setLocalScale({0.3f, 0.3f, 0.3f});
        smoke = &h.createObject("Smoke").addComponent<host::ParticleEmitter>();
        h.time().setFrame(1.0f / 60.0f, 0.0);
    }
    /// Degrees the mesh is turned away from its start, about its x axis.
    float turnedDegrees() const {
        const host::Quat q = mesh->gameObject().transform().rotation();
        return 2.0f * std::acos(std::fmin(1.0f, std::fabs(q.w))) * host::kRadToDeg;
    }
};

} // namespace

TEST_F(WheelScene, SpinTurnsWithTheRoadSpeedUpToTheLookOf100KmH) {
    struct Case {
        double v, wheelRpm, degreesPerFrame;
    } cases[] = {
        {10.0, 318.31, 31.83},
        {50.0, 884.19, 88.42},
        {27.78, 884.19, 88.42},
        {27.0, 859.44, 85.94},
    };
    for (const Case& c : cases) {
        // Measured at construction, on the upright wheel (a turned one has a taller box).
        mesh->gameObject().transform().setLocalRotation(host::Quat::identity());
        Wheel wheel{host::Ref<host::MeshRenderer>(mesh)};
        EXPECT_NEAR(wheel.wheelRadius, 0.3, 1e-7);
        wheel.Spin(c.v);
        EXPECT_NEAR(wheel.GetWheelRPM(), c.wheelRpm, 0.01) << c.v;
        EXPECT_NEAR(wheel.GetRotationAngle(), c.degreesPerFrame, 0.01) << c.v;
        EXPECT_NEAR(turnedDegrees(), c.degreesPerFrame, 0.05) << c.v;
        // Turned about its own axle: the wheel stays where it stands.
        const host::Vec3 p = mesh->gameObject().transform().position();
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.3f, 1e-5f);
        EXPECT_NEAR(p.z, -2.0f, 1e-5f);
    }
}

TEST_F(WheelScene, ASpinAtRestLeavesTheMeshExactlyWhereItIs) {
    Wheel wheel{host::Ref<host::MeshRenderer>(mesh)};
    const host::Quat before = mesh->gameObject().transform().localRotation();
    wheel.Spin(0.0);
    EXPECT_EQ(wheel.GetWheelRPM(), 0.0);
    EXPECT_EQ(wheel.GetRotationAngle(), 0.0f);
    const host::Quat after = mesh->gameObject().transform().localRotation();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.w, before.w);
}

TEST_F(WheelScene, BurnoutSmokesAndSpinsWithTheEngine) {
    struct Case {
        double rpm;
        double wheelRpm;
        float emission;
    } cases[] = {
        {5500, 327.27, 204.545f}, // (5500 − 1000) / 5500: divided by the maximum, not the range
        {1000, 0.0, 0.0f},
        {3200, 160.0, 100.0f},
    };
    for (const Case& c : cases) {
        Wheel rear{host::Ref<host::MeshRenderer>(mesh), host::Ref<host::ParticleEmitter>(smoke)};
        rear.Burnout(c.rpm, 5500, 1000);
        EXPECT_NEAR(rear.GetWheelRPM(), c.wheelRpm, 0.01) << c.rpm;
        EXPECT_NEAR(smoke->emissionRate, c.emission, 0.001f) << c.rpm;
        rear.BurnoutStop();
        EXPECT_EQ(smoke->emissionRate, 0.0f);
    }
    // An engine without a speed range makes no smoke rather than NaN smoke.
    Wheel rear{host::Ref<host::MeshRenderer>(mesh), host::Ref<host::ParticleEmitter>(smoke)};
    rear.Burnout(0, 0, 0);
    EXPECT_EQ(smoke->emissionRate, 0.0f);
}

TEST_F(WheelScene, AWheelWithoutSmokeIgnoresTheBurnout) {
    const host::Quat before = mesh->gameObject().transform().localRotation();
    Wheel front{host::Ref<host::MeshRenderer>(mesh)};
    front.Burnout(5500, 5500, 1000);
    front.BurnoutStop();
    EXPECT_EQ(front.GetWheelRPM(), 0.0);
    EXPECT_EQ(mesh->gameObject().transform().localRotation().w, before.w);

    // Smoke that no longer exists counts as none.
    Wheel rear{host::Ref<host::MeshRenderer>(mesh), host::Ref<host::ParticleEmitter>(smoke)};
    h.destroy(smoke->gameObject());
    rear.Burnout(5500, 5500, 1000);
    rear.BurnoutStop();
    EXPECT_EQ(rear.GetWheelRPM(), 0.0);
}

TEST_F(WheelScene, AWheelWhoseMeshIsGoneDoesNothing) {
    Wheel wheel{host::Ref<host::MeshRenderer>(mesh)};
    h.destroy(mesh->gameObject());
    wheel.Spin(10.0); // no crash, nothing to turn
    EXPECT_NEAR(wheel.GetWheelRPM(), 318.31, 0.01);
    Wheel none{host::Ref<host::MeshRenderer>()};
    EXPECT_EQ(none.wheelRadius, 0.0);
    none.Spin(10.0);
}

// The wheel turns in its own space about its axle; this is the turn about the box's
// world centre and the mesh's world right direction, for a wheel on a car that is
// moved and turned, whether its box is centred on the object's origin or not.
TEST_F(WheelScene, TheTurnInItsOwnSpaceIsTheTurnAboutTheWorldAxle) {
    auto offCentre = std::make_shared<host::Mesh>(*content::wheelMesh(0));
    for (host::Vec3& p : offCentre->positions) p += host::Vec3{0.2f, -0.1f, 0.3f};
    offCentre->recalculateBounds();
    const std::shared_ptr<const host::Mesh> shapes[] = {content::wheelMesh(0), offCentre};
    for (const auto& shape : shapes) {
        host::GameObject& car = h.createObject("Car");
        car.transform().setLocalPosition({-12.0f, 0.0f, -40.0f});
        car.transform().setLocalRotation(host::Quat::euler(3.0f, 35.0f, -2.0f));
        car.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        auto wheelOn = [&](const char* name) -> host::MeshRenderer& {
            host::GameObject& w = h.createObject(name, &car);
            w.addComponent<host::MeshHolder>().mesh = shape;
            w.transform().setLocalPosition({0.8f, 0.3f, 1.2f});
            w.transform().setLocalRotation(host::Quat::euler(0.0f, 180.0f, 0.0f));
            w.transform().setLocalScale({0.3f, 0.3f, 0.3f});
            return w.addComponent<host::MeshRenderer>();
        };
        host::MeshRenderer& turned = wheelOn("Turned");
        host::MeshRenderer& reference = wheelOn("Reference");
        Wheel wheel{host::Ref<host::MeshRenderer>(&turned)};
        for (int frame = 0; frame < 120; ++frame) {
            const double v = 0.5 * frame;
            wheel.Spin(v);
            host::Transform& r = reference.gameObject().transform();
            r.rotateAround(reference.worldBounds().center, r.right(), -wheel.GetRotationAngle());
            car.transform().setPosition(car.transform().position() +
                                        host::Vec3{0.0f, 0.0f, -float(v) / 60.0f});
        }
        const host::Transform& a = turned.gameObject().transform();
        const host::Transform& b = reference.gameObject().transform();
        const host::Vec3 dp = a.position() - b.position();
        EXPECT_LT(dp.length(), 2e-4f);
        const host::Quat qa = a.rotation(), qb = b.rotation();
        EXPECT_NEAR(std::fabs(qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w), 1.0f, 1e-5f);
        EXPECT_GT(std::fabs(qa.w), 0.0f);
    }
}

// Frame after frame, the wheel's own rotation is its last one times the frame's turn
// about its x axis, normalised, to the last bit (a zero's sign aside): a wheel on a
// car steered and cambered, at speeds changing the turn every frame and at the capped
// look where it is the same each frame.
TEST_F(WheelScene, EachFramesTurnIsTheProductWithTheTurnAboutTheAxle) {
    host::Transform& t = mesh->gameObject().transform();
    t.setLocalRotation(host::Quat::euler(4.0f, 172.0f, -3.0f));
    Wheel wheel{host::Ref<host::MeshRenderer>(mesh)};
    for (int frame = 0; frame < 400; ++frame) {
        const double v = frame < 200 ? 0.17 * frame : 40.0;
        const host::Quat before = t.localRotation();
        wheel.Spin(v);
        const host::Quat expected =
            (before * host::Quat::angleAxis(-wheel.GetRotationAngle(), host::Vec3::right())).normalized();
        const host::Quat got = t.localRotation();
        ASSERT_TRUE(got.x == expected.x && got.y == expected.y && got.z == expected.z && got.w == expected.w)
            << "frame " << frame;
    }
}
