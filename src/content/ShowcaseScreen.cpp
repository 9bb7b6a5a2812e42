/*
 * Builds a drivable demo scene in code: a drag strip of scaled boxes, two dressed cars, an engine
 * voice, music and a UI. One component on the player's car runs it all: its fixed step turns the
 * gas button and gear into speed and position, and its frame update derives wheel spin, smoke,
 * engine sound and readouts from that speed. The builder creates the car first, then the sound and
 * buttons, and hands each to the component as it is made. The engine input is one object shared by
 * the component, which writes it, and the audio source.
 */
#include "content/ShowcaseScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "content/MeshBuilder.h"
#include "content/UiKit.h"
#include "sound/EngineInput.h"

namespace {

using host::Color;
using host::Vec2;
using host::Vec3;

std::shared_ptr<host::Material> material(const char* name, Color c, float metallic, float smoothness) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = c;
    m->metallic = metallic;
    m->smoothness = smoothness;
    return m;
}

std::shared_ptr<const host::Mesh> unitBox() {
    // Built on the first call and shared by all the scenery after that. With sides of 1 m, an
    // object's scale is its size in metres.
    static const std::shared_ptr<const host::Mesh> mesh = [] {
        content::MeshBuilder b;
        b.box({0, 0, 0}, {1, 1, 1});
        return std::shared_ptr<const host::Mesh>(b.build("UnitBox"));
    }();
    return mesh;
}

/// A still box of scenery (scaled unit box), casting no shadow.
host::GameObject& scenery(host::Host& h, const char* name, Vec3 center, Vec3 size,
                          const std::shared_ptr<host::Material>& m) {
    host::GameObject& o = h.createObject(name);
    o.transform().setLocalPosition(center);
    o.transform().setLocalScale(size);
    o.addComponent<host::MeshHolder>().mesh = unitBox();
    auto& r = o.addComponent<host::MeshRenderer>();
    r.materials = {m};
    r.castShadow = false;
    return o;
}

/// Drives the showcase car: holds still doing a burnout, launches while the gas is held.
class ShowcaseDrive : public host::ComponentOf<ShowcaseDrive> {
public:
    host::Ref<host::Button> gas;
    host::Ref<host::Text> speedText, gearText;
    // The order matters: the first two entries turn as front wheels, the rest as rear wheels.
    std::vector<host::Ref<host::GameObject>> wheels;
    std::vector<host::Ref<host::ParticleEmitter>> smoke;
    host::Ref<host::AudioSource> engine;
    std::shared_ptr<sound::EngineInput> voice;
    float wheelRadius = 0.33f; ///< m
    int gear = 1;

    void shiftUp() { gear = std::min(gear + 1, 6); }
    void shiftDown() { gear = std::max(gear - 1, 1); }

    void onBegin() override {
        // Remembered so that the fixed step can put the car back on the line after a run.
        start_ = gameObject().transform().localPosition();
        if (host::AudioSource* a = engine.get()) a->play();
    }
    void onFixedStep() override {
        const float dt = host::fixedDeltaTime();
        // First gear pulls 9.5 / 1.0 = 9.5 m/s², sixth 9.5 / 3.0, about 3.2 m/s². Off the gas the
        // car slows by 3 m/s² in whatever gear.
        bool throttle = gas && gas->pressed();
        // Pulls hard in low gears and less in high ones; rolls to a stop off the gas.
        float accel = throttle ? 9.5f / (0.6f + 0.4f * float(gear)) : -3.0f;
        // The squared term is drag, about 3.2 m/s² at 90 m/s, so sixth gear levels out near 89 m/s
        // while lower gears can reach the cap. The lower bound keeps the slowing car from rolling
        // backwards.
        speed_ = std::clamp(speed_ + accel * dt - 0.0004f * speed_ * speed_ * dt, 0.0f, 90.0f);
        Vec3 p = gameObject().transform().localPosition();
        p.z -= speed_ * dt;
        // The comma puts both assignments under the condition. The turning point lies 38 m past
        // the first finish row at z = -402; the gear is kept, so the next launch starts in
        // whichever gear was last chosen.
        if (p.z < -440.0f) p = start_, speed_ = 0.0f; // back to the line after the finish
        gameObject().transform().setLocalPosition(p);
    }
    void remapRefs(const host::CloneMap& map) override {
        map(gas);
        map(speedText);
        map(gearText);
        map(wheels);
        map(smoke);
        map(engine);
    }
    void onFrame() override {
        const float dt = host().time().deltaTime();
        bool throttle = gas && gas->pressed();
        // Depends on speed alone, so the car smokes on the line with or without the gas.
        bool burnout = speed_ < 0.5f;
        // Standing still the rear wheels spin in the smoke; rolling, all turn with the road.
        float rearRpm = burnout ? 300.0f : speed_ * 60.0f / (wheelRadius * 6.2831853f);
        // Metres per minute over the wheel's circumference: 10 m/s on a 0.33 m radius is about 289
        // rpm.
        float frontRpm = speed_ * 60.0f / (wheelRadius * 6.2831853f);
        // One rpm is 6 degrees per second, hence the factor. The remainder keeps the angle within
        // one turn, so it doesn't grow and lose precision over a long session.
        front_ = std::fmod(front_ + dt * frontRpm * 6.0f, 360.0f);
        rear_ = std::fmod(rear_ + dt * rearRpm * 6.0f, 360.0f);
        for (size_t i = 0; i < wheels.size(); ++i)
            if (host::GameObject* w = wheels[i].get())
                w->transform().setLocalRotation(host::Quat::euler(i < 2 ? front_ : rear_, 0, 0));
        // Thick smoke while standing, a thinner trail up to 6 m/s, none beyond.
        for (auto& s : smoke)
            if (host::ParticleEmitter* e = s.get())
                e->emissionRate = burnout ? 140.0f : (speed_ < 6.0f ? 60.0f : 0.0f);
        // Standing, the rpm swings between 3200 and 4400. Rolling, it climbs with road speed and
        // falls with the gear: 100 km/h gives 5000 in first and 3100 in second. The remainder
        // wraps it below 6400, so first gear drops back to 1200 at about 137 km/h.
        float rpm = burnout ? 3800.0f + 600.0f * std::sin(host().time().time() * 2.1f)
                            : 1200.0f + std::fmod(speed_ * 3.6f * 38.0f / float(gear), 5200.0f);
        if (host::AudioSource* a = engine.get()) {
            a->pitch = rpm / 2000.0f + 0.3f;
            a->volume = throttle || burnout ? 0.55f : 0.35f;
        }
        if (voice) {
            voice->rpm = rpm;
            // The burnout counts as full throttle even with the gas released, but with a load of
            // 0.6 instead of 1.
            voice->throttle = throttle || burnout ? 1.0f : 0.0f;
            voice->load = throttle ? 1.0f : burnout ? 0.6f : 0.0f;
        }
        // Cut to whole km/h, not rounded: 27.7 m/s is 99.72 km/h and reads 99.
        if (host::Text* t = speedText.get()) t->text = std::to_string(int(speed_ * 3.6f)) + " km/h";
        if (host::Text* t = gearText.get()) t->text = "GEAR " + std::to_string(gear);
    }

private:
    Vec3 start_;
    float speed_ = 0.0f;
    float front_ = 0.0f, rear_ = 0.0f;
};

/// One car made from the car looks, standing at `at`, nose towards -z.
host::GameObject& showcaseCar(host::Host& h, const char* name, const char* model, Vec3 at, Color paint,
                              std::vector<host::Ref<host::GameObject>>* wheelsOut,
                              std::vector<host::Ref<host::ParticleEmitter>>* smokeOut) {
    host::GameObject& car = h.createObject(name);
    // The fixed step moves this car while frames are drawn at their own rate.
    car.interpolate = true;
    car.transform().setLocalPosition(at);
    const float r = content::lookWheelRadius(model);
    content::CarParts parts = content::dressCar(h, car, model, r, material("Paint", paint, 0.55f, 0.86f));
    for (int i = 0; i < 4; ++i) {
        host::GameObject& w = *parts.wheels[i];
        Vec3 spot = w.transform().localPosition();
        if (wheelsOut) wheelsOut->push_back(host::Ref<host::GameObject>(&w));
        // Wheels 2 and 3 are the rear pair, the same split the drive uses when it turns them.
        if (i >= 2 && smokeOut) {
            host::GameObject& sm = h.createObject(i == 2 ? "SmokeL" : "SmokeR", &car);
            // The nose points to -z, so the added 0.2 m puts the smoke behind the wheel's centre.
            sm.transform().setLocalPosition({spot.x, 0.15f, spot.z + 0.2f});
            auto& e = sm.addComponent<host::ParticleEmitter>();
            e.color = {0.86f, 0.86f, 0.88f, 0.30f};
            // Drifts away from the car on the wheel's own side, upwards and to the rear.
            e.velocity = {spot.x > 0 ? 0.6f : -0.6f, 0.5f, 2.2f};
            smokeOut->push_back(host::Ref<host::ParticleEmitter>(&e));
        }
    }
    return car;
}

void buildShowcase(host::Host& h) {
    // The camera: low beside the start, looking down the strip past the cars.
    host::GameObject& camObj = h.createObject("MainCamera");
    camObj.tag = "MainCamera";
    auto& cam = camObj.addComponent<host::Camera>();
    cam.fieldOfView = 48.0f;
    cam.background = Color::rgba8(128, 170, 214);
    cam.clouds = true;
    camObj.addComponent<host::AudioListener>();
    // Just outside the left barrier, whose top is at 0.84 m, so the view passes over it.
    camObj.transform().setPosition({-17.5f, 2.1f, 6.5f});
    camObj.transform().lookAt({-10.0f, 0.4f, -6.0f});

    // The strip: grass, asphalt, lane lines, start and finish, barriers. All still,
    // so the renderer merges them into one batch.
    auto grass = material("Grass", Color::rgba8(78, 112, 58), 0.0f, 0.08f);
    auto asphalt = material("Asphalt", Color::rgba8(46, 47, 50), 0.0f, 0.25f);
    auto paint = material("LinePaint", Color::rgba8(236, 236, 230), 0.0f, 0.3f);
    auto dark = material("Checker", Color::rgba8(20, 20, 22), 0.0f, 0.3f);
    auto concrete = material("Concrete", Color::rgba8(186, 184, 176), 0.0f, 0.15f);
    auto stripe = material("Stripe", Color::rgba8(200, 40, 36), 0.0f, 0.3f);
    // The layers' top faces rise in small steps, grass at -0.01, asphalt at 0.005 and lane paint
    // at 0.013 m, so that no two lie in one plane and flicker.
    scenery(h, "Grass", {-10.5f, -0.06f, -380.0f}, {600.0f, 0.1f, 1000.0f}, grass);
    scenery(h, "Asphalt", {-10.5f, -0.005f, -400.0f}, {12.0f, 0.02f, 860.0f}, asphalt);
    for (float x : {-16.2f, -4.8f})
        scenery(h, "EdgeLine", {x, 0.008f, -400.0f}, {0.16f, 0.01f, 860.0f}, paint);
    // Dashes 4 m long every 10 m leave gaps of 6 m.
    for (float z = -6.0f; z > -820.0f; z -= 10.0f)
        scenery(h, "LaneDash", {-10.5f, 0.008f, z}, {0.14f, 0.01f, 4.0f}, paint);
    scenery(h, "StartLine", {-10.5f, 0.009f, 0.0f}, {11.4f, 0.01f, 0.45f}, paint);
    // Two rows of 0.6 m tiles; the parity of row plus column alternates the colours along and
    // across.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 19; ++col)
            scenery(h, "FinishLine", {-15.9f + 0.6f * float(col) + 0.3f, 0.009f, -402.0f - 0.6f * float(row)},
                    {0.6f, 0.01f, 0.6f}, (row + col) % 2 ? dark : paint);
    for (float x : {-17.4f, -3.6f})
        for (float z = 20.0f; z > -840.0f; z -= 12.0f) {
            // Pieces 11.8 m long every 12 m leave a 0.2 m joint. The stripe is 0.02 m wider and
            // longer, so it stands 1 cm proud of the concrete instead of sharing its faces.
            scenery(h, "Barrier", {x, 0.42f, z - 6.0f}, {0.5f, 0.84f, 11.8f}, concrete);
            scenery(h, "BarrierStripe", {x, 0.70f, z - 6.0f}, {0.52f, 0.12f, 11.82f}, stripe);
        }

    // The cars: the red one is driven from the UI, the blue one stands by.
    std::vector<host::Ref<host::GameObject>> wheels;
    std::vector<host::Ref<host::ParticleEmitter>> smoke;
    host::GameObject& player = showcaseCar(h, "ShowcasePlayer", "Dodge_Challenger", {-12.0f, 0.0f, 0.0f},
                                           Color::rgba8(196, 24, 30), &wheels, &smoke);
    showcaseCar(h, "ShowcaseOpponent", "BMW_E30", {-9.0f, 0.0f, 0.0f}, Color::rgba8(30, 84, 190), nullptr,
                nullptr);
    auto& engine = player.addComponent<host::AudioSource>();
    auto voice = std::make_shared<sound::EngineInput>();
    voice->voice =
        sound::EngineVoice::of(sound::EngineLayout::V8CrossPlane, sound::Aspiration::Atmospheric, 6.4f);
    voice->idleRpm = 800.0;
    // Equal to the top of the rolling rpm range that the drive works out, 1200 + 5200.
    voice->maxRpm = 6400.0;
    // The source and the drive hold the same object, so what the drive writes each frame is what
    // the source has; giving the drive a copy would cut that link.
    engine.live = voice;
    engine.loop = true;
    engine.spatial = false;
    auto& drive = player.addComponent<ShowcaseDrive>();
    drive.wheels = wheels;
    drive.smoke = smoke;
    drive.engine = host::Ref<host::AudioSource>(&engine);
    drive.voice = voice;

    host::GameObject& music = h.createObject("ShowcaseMusic");
    auto& song = music.addComponent<host::AudioSource>();
    song.cue = "Music";
    song.group = host::AudioGroup::Music;
    song.loop = true;
    song.volume = 0.35f;
    song.play();

    // UI: a title panel with a badge, live readouts, and the race buttons.
    using ui::Palette;
    host::GameObject& title = ui::panel(h, "TitlePanel", nullptr, ui::kTopLeft, {230, -70}, {420, 104});
    ui::label(h, "Title", &title, ui::kLeft, {250, 16}, {280, 44}, "DRAG RACE", 40, Palette::accent,
              host::Text::Align::Left);
    ui::label(h, "Subtitle", &title, ui::kLeft, {250, -24}, {280, 30}, "Renderer showcase", 24,
              Palette::textDim, host::Text::Align::Left);
    // Without the picture the panel simply has no badge.
    if (auto logo = h.loadPicture("Logos/BMW")) {
        host::GameObject& badge = h.createUiObject("Badge", &title, ui::kLeft, {56, 0}, {76, 76});
        badge.addComponent<host::Image>().picture = logo;
    }

    host::GameObject& readout =
        ui::panel(h, "Readout", nullptr, ui::kTopRight, {-150, -70}, {260, 104}, Palette::panel, 22.0f);
    host::Text& speed = ui::label(h, "Speed", &readout, ui::kCenter, {0, 14}, {240, 50}, "0 km/h", 44);
    host::Text& gear =
        ui::label(h, "Gear", &readout, ui::kCenter, {0, -30}, {240, 30}, "GEAR 1", 24, Palette::good);
    drive.speedText = host::Ref<host::Text>(&speed);
    drive.gearText = host::Ref<host::Text>(&gear);

    host::Button& gas = ui::button(h, "PlayerPressGas", nullptr, ui::kBottomRight, {-130, 110}, {200, 160},
                                   "GAS", Palette::good, 40);
    // The drive polls this button for being held, whereas the shift buttons act once per tap.
    drive.gas = host::Ref<host::Button>(&gas);
    host::Button& up = ui::button(h, "PlayerPressShiftUp", nullptr, ui::kBottomLeft, {120, 190}, {190, 84},
                                  "SHIFT UP", Palette::accent, 28);
    host::Button& down = ui::button(h, "PlayerPressShiftDown", nullptr, ui::kBottomLeft, {120, 90}, {190, 84},
                                    "SHIFT DOWN", Palette::button, 28);
    ui::onTap(up, host::bind(drive, &ShowcaseDrive::shiftUp));
    ui::onTap(down, host::bind(drive, &ShowcaseDrive::shiftDown));
    gas.action = host::Action::Gas; // the keys work them as on a race screen
    up.action = host::Action::ShiftUp;
    down.action = host::Action::ShiftDown;
    host::Button& locked = ui::button(h, "Locked", nullptr, ui::kBottom, {0, 60}, {260, 64},
                                      "LOCKED  $25,000", Palette::button, 24);
    locked.interactable = false;
    ui::label(h, "Hint", nullptr, ui::kBottom, {0, 124}, {700, 30},
              "Hold GAS (space) to launch \u2022 shift with \u2191 \u2193", 22, Palette::text);
}

} // namespace

void registerShowcaseScreen(host::Host& h) {
    h.registerScreen("Showcase", buildShowcase);
}
