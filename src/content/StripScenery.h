// The strip's scenery beyond the tarmac, built in code into the strip's standing
// stretches and its flat mesh: distance boards on the barriers every 100 m and at the
// 1/8 mile, advertising boards of the game's own made-up brands, extra grandstands,
// rows of trees and a skyline of buildings beyond, the burnout box behind the line
// and the rubber laid down in each lane. Letters and numbers are blocks of a small
// 5 by 7 pixel font, so no font or picture file is needed.
#pragma once

#include <string_view>

#include "content/MeshBuilder.h"
#include "content/SceneryShadows.h"
#include "content/StripChunks.h"

namespace content {

/// The material slots of the strip's standing stretches: the strip's own (walls, poles,
/// the distance boards' posts, stands), then the scenery's.
enum class StripPart {
    Concrete,
    Steel,
    Board,
    Stand,
    Seats,
    BoardWhite,
    Ink,
    BrandRed,
    BrandBlue,
    BrandYellow,
    Foliage,
    Trunk,
    Building,
    Glass,
    Joint,
    GrassLight,
    Lamp, ///< the light poles' lamps, unlit
    kCount
};
/// And to the flat mesh: the burnout box's wet patch and the rubber in the lanes.
enum class GroundPart { Burnout, Rubber, kCount };

/// Builder of a material slot in the stretch holding `where`, in `layer`.
inline MeshBuilder& partAt(StripChunks& c, host::Vec3 where, StripPart p,
                           StripChunks::Layer layer = StripChunks::Layer::Solid) {
    return c.at(where, int(p), layer);
}

/// Adds the scenery of a strip ending (run-out included) at z = `end` (negative):
/// standing faces to `standing`, one submesh per GroundPart to `flat`, the shadows of
/// what stands to `shadows`. `raceLength` is the race's distance (the boards count up to it).
void addStripScenery(StripChunks& standing, MeshBuilder& flat, SceneryShadows& shadows, float raceLength,
                     float end);

/// The blocks of `text` in the 5x7 font, `pixel` m each, from `origin` along `right`
/// and `up` (unit vectors), lifted `lift` m off the face along `normal`. Characters
/// without a glyph leave a gap. Returns the text's width, m.
float addBlockText(MeshBuilder& b, std::string_view text, host::Vec3 origin, host::Vec3 right, host::Vec3 up,
                   host::Vec3 normal, float pixel, float lift = 0.02f);
/// Width of `text` in the 5x7 font at `pixel` m per block, m.
float blockTextWidth(std::string_view text, float pixel);

} // namespace content
