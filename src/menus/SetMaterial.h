// Gives up to four material slots of the renderer on its object one material, when
// the screen begins (an opponent's paint on chosen parts, for instance).
#pragma once

#include <cstdint>
#include <memory>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"

class SetMaterial : public host::ComponentOf<SetMaterial> {
public:
    /// The material to put in.
    std::shared_ptr<host::Material> opponentMaterial;
    /// Material slot indexes of the renderer; one outside its list is skipped.
    std::int32_t pos1 = 0, pos2 = 0, pos3 = 0, pos4 = 0;
    /// The renderer on the same object, found on begin.
    host::Ref<host::MeshRenderer> rend;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;
};
