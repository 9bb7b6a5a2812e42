// The six car paints and the component that dresses the player's car in its stored
// paint and rims, shared by the showrooms, the paint shop and the race screens, so a
// car looks the same everywhere.
#pragma once

#include <array>
#include <memory>

#include "content/CarLooks.h"
#include "host/Host.h"

class Customization;

namespace content {

using Paints = std::array<std::shared_ptr<host::Material>, 6>;

/// The paints by paint index 0 to 5: blue, red, white, grey, black, orange; metallic.
const Paints& paintMaterials();
/// The opponents' paints: the same six colours in a solid gloss finish, so a rival in
/// the player's colour still reads as another car.
const Paints& rivalPaintMaterials();
/// A time trial's ghost: pale and see-through over every part of the car.
const std::shared_ptr<host::Material>& ghostMaterial();
/// The paints' names as the paint shop shows them, by paint index.
inline constexpr const char* kPaintNames[6] = {"BLUE", "RED", "WHITE", "GREY", "BLACK", "ORANGE"};

/// Gives a component with the six material fields (the opponent placements,
/// Customization) a set of paints, the shared metallic ones unless told otherwise.
template <class T> void givePaints(T& target, const Paints& p = paintMaterials()) {
    target.materialBlue = p[0];
    target.materialRed = p[1];
    target.materialWhite = p[2];
    target.materialGrey = p[3];
    target.materialBlack = p[4];
    target.materialOrange = p[5];
}

/// A Customization with the paints and the nine rims (at `detail`): the car tagged
/// "Player" wears its stored choices.
Customization& addCustomization(host::Host& h, LookDetail detail = LookDetail::Full);

} // namespace content
