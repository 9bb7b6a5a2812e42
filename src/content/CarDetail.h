// Keeps the cars of a screen at one detail of their looks (CarLooks.h, LookDetail):
// templates come at race detail, lean enough for two cars on the strip and for the car
// waiting behind the map; the showrooms and the dealer dress the car on show in full.
// Shapes, sizes and the wheels' height (which gives the physics its wheel radius) are
// the same at both details.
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

    void onBegin() override { ApplyToCars(); }
    /// Every frame: a car placed later (the dealer's browser) or a wheel changed (the
    /// paint shop) is dressed too.
    void onFrame() override { ApplyToCars(); }

    /// Every mesh of `car` and its children that has a twin at `detail` takes it.
    static void Apply(host::GameObject& car, LookDetail detail);

    void remapRefs(const host::CloneMap&) override {
        held_.clear();
        heldEpoch_ = 0;
    }

private:
    void ApplyToCars();
    void Settle(host::GameObject& car);
    void SettleHolder(host::MeshHolder& holder);

    // The cars' mesh holders with the mesh each held after the last walk, as of the
    // host's scene epoch: while no object comes, goes or changes place, a frame only
    // looks whether a holder's mesh was swapped (the paint shop's rims).
    struct Held {
        host::Ref<host::MeshHolder> holder;
        const host::Mesh* mesh = nullptr;
    };
    std::vector<Held> held_;
    std::uint64_t heldEpoch_ = 0;
    std::uint64_t heldTags_ = 0; ///< host::Tag::changes() as of that walk
    host::GameObject* heldCars_[2] = {nullptr, nullptr};

    // Meshes already at `detail` or without a twin: the frame's walk passes them by
    // (looking a twin up copies every look's meshes). Held, so that no other mesh can
    // come to share an address with one of them.
    std::vector<std::shared_ptr<const host::Mesh>> settled_;
    LookDetail settledAt_ = LookDetail::Race; ///< the detail settled_ holds meshes of
};

/// The component on its own object, at `detail`.
CarDetail& addCarDetail(host::Host& h, LookDetail detail);

} // namespace content
