// Keeps the cars of a screen at one detail of their looks (CarLooks.h, LookDetail):
// templates come at race detail, lean enough for two cars on the strip and for the car
// waiting behind the map; the showrooms and the dealer dress the car on show in full.
// On the race screens a car far down the strip, small on the screen, wears the far
// detail until it comes close again. Shapes, sizes and the wheels' height (which gives
// the physics its wheel radius) are the same at every detail.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/CarLooks.h"
#include "host/Host.h"

namespace content {

class CarDetail : public host::ComponentOf<CarDetail> {
public:
    /// The detail the cars tagged "Player" and "Enemy" wear on this screen.
    LookDetail detail = LookDetail::Race;
    /// Pixels: a car whose box spans less than this on the screen (its larger side, as
    /// the render camera sees it) wears LookDetail::Far instead; 0 never does. Back at
    /// `detail` once it spans a fifth more, so that it does not flicker at the edge.
    float farBelowPixels = 0.0f;

    void onBegin() override { ApplyToCars(); }
    /// Every frame: a car placed later (the dealer's browser) or a wheel changed (the
    /// paint shop) is dressed too, and a race's cars by their size on the screen.
    void onFrame() override { ApplyToCars(); }

    /// Every mesh of `car` and its children that has a twin at `detail` takes it.
    static void Apply(host::GameObject& car, LookDetail detail);
    /// The larger side of `car`'s painted body's box on the screen as `cam` sees it,
    /// pixels; infinity when the box reaches behind the camera.
    static float ScreenSpan(const host::GameObject& car, const host::Camera& cam);
    /// The detail the player's car (0) or the rival (1) wears now.
    LookDetail worn(int car) const { return cars_[car].at; }

    void remapRefs(const host::CloneMap&) override {
        for (Dressed& c : cars_) c = Dressed{};
        heldEpoch_ = 0;
    }

private:
    // The cars' mesh holders with the mesh each held after the last walk, as of the
    // host's scene epoch: while no object comes, goes or changes place, a frame only
    // looks whether a holder's mesh was swapped (the paint shop's rims).
    struct Held {
        host::Ref<host::MeshHolder> holder;
        const host::Mesh* mesh = nullptr;
    };
    struct Dressed {
        host::GameObject* car = nullptr;
        LookDetail at = LookDetail::Race; ///< the detail `settled` holds meshes of
        std::vector<Held> held;
        // Meshes already at `at` or without a twin: the frame's walk passes them by
        // (looking a twin up copies every look's meshes). Held, so that no other mesh
        // can come to share an address with one of them.
        std::vector<std::shared_ptr<const host::Mesh>> settled;
    };

    void ApplyToCars();
    /// The detail `car` should wear now, from what it wears (`c.at`).
    LookDetail Wanted(const host::GameObject& car, const Dressed& c) const;
    static void Settle(host::GameObject& car, Dressed& c);
    static void SettleHolder(host::MeshHolder& holder, Dressed& c);

    Dressed cars_[2];
    std::uint64_t heldEpoch_ = 0;
    std::uint64_t heldTags_ = 0; ///< host::Tag::changes() as of that walk
};

/// The component on its own object, at `detail`.
CarDetail& addCarDetail(host::Host& h, LookDetail detail);

} // namespace content
