// Small pictures the menus show beside their words, drawn in code: a tick (done), a
// padlock (not yet open) and a picture of each rim design, made from the rim's own
// mesh. Registered as the pictures "Icons/Tick", "Icons/Lock" and "Icons/Rim1" to
// "Icons/Rim9".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/Host.h"

namespace content {

void registerIconPictures(host::Host& h);

/// The resource name of rim design `type`'s picture ("Icons/Rim4").
std::string rimPictureName(int type);

/// Car template `templateName` seen from its right side, nose to the left: `width` x
/// `height` pixels, the paintwork white (an image's colour paints it), glass and trim
/// dark, the wheels as discs; transparent around it. Registered for every template as
/// CarTable::sidePictureName.
std::shared_ptr<const host::Picture> drawCarSidePicture(std::string_view templateName, int width, int height);

/// Rim design `type` (1 to 9) seen face on, as wheelMesh(type) is built: `size` pixels
/// square, tyre dark, metal shaded by its facing, transparent around it.
std::shared_ptr<const host::Picture> drawRimPicture(int type, int size);

} // namespace content
