#include "race/StartTree.h"

#include <cstring>

#include "host/Render.h"
#include "host/Ui.h"

void StartTree::onFrame() {
    const host::Component* from = source.get();
    const TreeLights t = from && lightsOf ? lightsOf(*from) : TreeLights{};
    // The tree changes a few times a race; the bulbs are the screen's own, kept as set.
    const std::size_t bulbs =
        meshBulbs[0].size() + meshBulbs[1].size() + imageBulbs[0].size() + imageBulbs[1].size();
    // The colours are compared as stored: a bit that differs sets them again.
    if (shownOnce_ && t.lit == shown_.lit && bulbs == shownBulbs_ &&
        std::memcmp(litColor.data(), shownLit_.data(), sizeof litColor) == 0 &&
        std::memcmp(darkColor.data(), shownDark_.data(), sizeof darkColor) == 0)
        return;
    shownBulbs_ = bulbs;
    shown_ = t;
    shownLit_ = litColor;
    shownDark_ = darkColor;
    shownOnce_ = true;
    for (std::size_t lane = 0; lane < 2; ++lane) {
        for (std::size_t b = 0; b < TreeLights::kBulbs; ++b) {
            const host::Color c = t.lit[lane][b] ? litColor[b] : darkColor[b];
            if (b < meshBulbs[lane].size())
                if (host::MeshRenderer* r = meshBulbs[lane][b].get())
                    for (auto& m : r->materials)
                        if (m) m->color = c;
            if (b < imageBulbs[lane].size())
                if (host::Image* i = imageBulbs[lane][b].get()) i->color = c;
        }
    }
}

void StartTree::remapRefs(const host::CloneMap& map) {
    shownOnce_ = false; // a copy's bulbs are set afresh
    map(source);
    for (auto& lane : meshBulbs)
        for (auto& b : lane) map(b);
    for (auto& lane : imageBulbs)
        for (auto& b : lane) map(b);
}
