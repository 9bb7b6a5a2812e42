// The strip's scenery beyond the tarmac, built in code and merged into the strip's
// standing and flat meshes: distance boards on the barriers every 100 m and at the
// 1/8 mile, advertising boards of the game's own made-up brands, extra grandstands,
// rows of trees and a skyline of buildings beyond, the burnout box behind the line
// and the rubber laid down in each lane. Letters and numbers are blocks of a small
// 5 by 7 pixel font, so no font or picture file is needed.
#pragma once

#include <string_view>

#include "content/MeshBuilder.h"

namespace content {

/// The submeshes the scenery adds to the standing mesh, in this order, after the
/// strip's own; stripSceneryMaterials() gives their materials in the same order.
enum class SceneryPart {
    BoardWhite,
    Ink,
    BrandRed,
    BrandBlue,
    BrandYellow,
    Foliage,
    Trunk,
    Building,
    Glass,
    kCount
};
/// And to the flat mesh: the burnout box's wet patch and the rubber in the lanes.
enum class GroundPart { Burnout, Rubber, kCount };

/// Adds the scenery of a strip ending (run-out included) at z = `end` (negative):
/// one submesh per SceneryPart to `standing`, one per GroundPart to `flat`.
/// `raceLength` is the race's distance (the boards count up to it).
void addStripScenery(MeshBuilder& standing, MeshBuilder& flat, float raceLength, float end);

/// The blocks of `text` in the 5x7 font, `pixel` m each, from `origin` along `right`
/// and `up` (unit vectors), lifted `lift` m off the face along `normal`. Characters
/// without a glyph leave a gap. Returns the text's width, m.
float addBlockText(MeshBuilder& b, std::string_view text, host::Vec3 origin, host::Vec3 right, host::Vec3 up,
                   host::Vec3 normal, float pixel, float lift = 0.02f);
/// Width of `text` in the 5x7 font at `pixel` m per block, m.
float blockTextWidth(std::string_view text, float pixel);

} // namespace content
