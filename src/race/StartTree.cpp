#include "race/StartTree.h"

#include "host/Render.h"
#include "host/Ui.h"

void StartTree::onFrame() {
    const host::Component* from = source.get();
    const TreeLights t = from && lightsOf ? lightsOf(*from) : TreeLights{};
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
    map(source);
    for (auto& lane : meshBulbs)
        for (auto& b : lane) map(b);
    for (auto& lane : imageBulbs)
        for (auto& b : lane) map(b);
}
