// The brand badges shown on the stats panel, drawn in code as our own simple
// emblems (a shape, two colours and the brand's initials), registered as the
// pictures "Logos/<brand>".
#pragma once

#include "host/Host.h"

namespace content {

void registerLogoPictures(host::Host& h);

} // namespace content
