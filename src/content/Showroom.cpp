#include "content/Showroom.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/ShowroomFraming.h"
#include "menus/CameraRotate.h"

namespace content {

namespace {

std::shared_ptr<host::Material> material(const char* name, host::Color color, float smoothness,
                                         float metallic = 0.0f) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = color;
    m->smoothness = smoothness;
    m->metallic = metallic;
    return m;
}

host::GameObject& solid(host::Host& h, const char* name, std::shared_ptr<const host::Mesh> mesh,
                        std::shared_ptr<host::Material> mat, host::Vec3 at) {
    host::GameObject& o = h.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<host::MeshHolder>().mesh = std::move(mesh);
    auto& r = o.addComponent<host::MeshRenderer>();
    r.materials.push_back(std::move(mat));
    r.castShadow = false;
    return o;
}

std::shared_ptr<const host::Mesh> boxMesh(const char* name, host::Vec3 size) {
    MeshBuilder b;
    b.beginSubmesh();
    b.box({0, 0, 0}, size);
    return b.build(name);
}

// A flat, many-sided disc facing up at y = 0 with an outward rim down to -height.
std::shared_ptr<const host::Mesh> turntableMesh(float radius, float height) {
    MeshBuilder b;
    b.beginSubmesh();
    const int sides = 40;
    std::vector<host::Vec3> top;
    for (int k = 0; k < sides; ++k) {
        // Clockwise seen from above (looking down -y) in the left-handed frame.
        float a = -float(k) * 2.0f * 3.14159265f / float(sides);
        top.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    b.polygon(top);
    for (int k = 0; k < sides; ++k) {
        host::Vec3 p = top[size_t(k)], q = top[size_t((k + 1) % sides)];
        b.quad(q, p, p - host::Vec3{0, height, 0}, q - host::Vec3{0, height, 0});
    }
    return b.build("turntable");
}

} // namespace

ShowroomScene buildShowroom(host::Host& h, host::Vec3 focus, bool swing, float framing, float distance) {
    ShowroomScene scene;

    static const auto floorMesh = boxMesh("showroomFloor", {60.0f, 0.2f, 60.0f});
    static const auto wallMesh = boxMesh("showroomWall", {60.0f, 12.0f, 0.4f});
    static const auto turntable = turntableMesh(3.4f, 0.04f);
    static const auto floorMat = material("showroomFloor", host::Color::rgba8(38, 40, 46), 0.75f);
    static const auto wallMat = material("showroomWall", host::Color::rgba8(52, 56, 66), 0.2f);
    static const auto tableMat = material("turntable", host::Color::rgba8(86, 90, 100), 0.85f, 0.6f);

    solid(h, "ShowroomFloor", floorMesh, floorMat, focus + host::Vec3{0.0f, -0.14f, 0.0f});
    // Two walls behind the car as the camera sees it (the camera stands on the -z, +x side).
    solid(h, "ShowroomWall", wallMesh, wallMat, focus + host::Vec3{0.0f, 5.8f, 11.0f});
    solid(h, "ShowroomSideWall", wallMesh, wallMat, focus + host::Vec3{-12.0f, 5.8f, 0.0f})
        .transform()
        .setRotation(host::Quat::euler(0.0f, 90.0f, 0.0f));
    solid(h, "Turntable", turntable, tableMat, focus + host::Vec3{0.0f, 0.001f, 0.0f});

    host::GameObject& pivot = h.createObject("RotatePoint");
    pivot.transform().setPosition(focus);
    scene.pivot = &pivot;

    host::GameObject& cam = h.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.addComponent<host::Camera>();
    camera.fieldOfView = 40.0f;
    camera.depth = 10.0f; // above the cars' own cameras
    camera.background = host::Color::rgba8(22, 24, 30);
    cam.addComponent<host::AudioListener>();
    // A front three-quarter view from a little above the bonnet.
    cam.transform().setPosition(focus + host::Vec3{4.6f, 1.9f, -6.2f} * distance);
    // Aim a little right of the car, so it stands clear of the controls on the right.
    host::Vec3 toCar = focus - cam.transform().position();
    host::Vec3 right = host::Vec3{toCar.z, 0.0f, -toCar.x}.normalized();
    cam.transform().lookAt(focus + host::Vec3{0.0f, 0.55f, 0.0f} + right * framing);
    if (swing) cam.addComponent<CameraRotate>().RotatePoint = pivot;
    // After the swing: the car is framed whole in what the menus leave free.
    cam.addComponent<ShowroomFraming>();
    scene.camera = &cam;
    return scene;
}

} // namespace content
