/*
 * Writes one shared material into the chosen renderer slots, once, at the start of the screen.
 */
#include "menus/SetMaterial.h"

#include "host/GameObject.h"

void SetMaterial::onBegin() {
    rend = gameObject().getComponent<host::MeshRenderer>();
    host::MeshRenderer* r = rend.get();
    if (!r) return;
    // The positions default to 0, so one left unset writes slot 0; -1 skips it.
    for (std::int32_t slot : {pos1, pos2, pos3, pos4})
        if (slot >= 0 && std::size_t(slot) < r->materials.size())
            r->materials[std::size_t(slot)] = opponentMaterial;
}

void SetMaterial::remapRefs(const host::CloneMap& map) {
    map(rend);
}
