// The tachometer's face on the race HUD, drawn from the car it shows: ticks every
// 500 RPM and numerals every 1000 RPM over the cluster's scale (0 to its maxRPM, swept
// as the needle sweeps it), a red band from the engine's limiter to the end of the
// scale and the shift light's green window on the arc. It also keeps the readout the
// player sees for the gear: the cluster's own gear text, except "N" while the car
// waits in neutral on the line.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Ref.h"
#include "host/Ui.h"

class Cluster;

namespace content {

class ClusterDial : public host::ComponentOf<ClusterDial> {
public:
    /// The cluster whose car and scale the face follows.
    host::Ref<Cluster> cluster;
    /// The dial's pivot: the marks are made under it, turned about it.
    host::Ref<host::GameObject> pivot;
    /// The cluster's gear text (the design's reading) and the one drawn in the dial.
    host::Ref<host::Text> gearSource;
    host::Ref<host::Text> gearDisplay;
    /// Outer edge of the scale from the pivot, UI pixels.
    float radius = 88.0f;

    /// Needle rotation for an engine speed on a scale of 0 to `fullScale` RPM, degrees
    /// about z: the needle's own mapping, so marks and needle agree.
    static float angleOf(float rpm, float fullScale);
    /// Engine-speed steps of the ticks and the numerals, RPM.
    static constexpr std::int32_t kTickRPM = 500;
    static constexpr std::int32_t kNumeralRPM = 1000;

    /// Marks made on the face (ticks, numerals, band segments); 0 before onBegin.
    int marks = 0;

    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    /// A mark from `inner` to `outer` UI pixels out from the pivot, `width` wide, at `angle`.
    void arcMark(const std::string& name, float angle, float inner, float outer, float width, host::Color c);
    void band(const char* name, float rpmFrom, float rpmTo, float fullScale, host::Color c);
};

} // namespace content
