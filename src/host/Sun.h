// The sun of the outdoor scenes and the shadows it casts on flat ground. The renderer
// lights with its direction and casts the cars' shadows each frame; the strip casts
// its still scenery's once when it is built. Plain maths, no GL.
#pragma once

#include <vector>

#include "host/Math.h"

namespace host {

/// Unit direction from the scene towards the sun: behind the start, over the left shoulder.
Vec3 sunDirection();

/// `points` cast along `towardSun` (unit, pointing at the sun, y > 0) onto the plane
/// y = `groundY`, as (x, z): their convex outline, counter-clockwise seen from above
/// (+y), without repeats. Empty when the sun is at or below the horizon.
std::vector<Vec2> sunShadowOutline(const std::vector<Vec3>& points, Vec3 towardSun, float groundY);

/// The outline grown by `feather` / 2 outwards and shrunk as much inwards: the inner
/// ring (full shadow) and the outer ring (none), corner by corner.
void sunShadowRings(const std::vector<Vec2>& outline, float feather, std::vector<Vec2>& inner,
                    std::vector<Vec2>& outer);

} // namespace host
