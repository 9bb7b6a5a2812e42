// Marks the current car's paint and rims (the paint shop) and gearing preset (the
// gearing screen): one mark per choice (a ring behind its button), of which the one
// matching the stored value shows. Reads the same per-car keys as Customization and
// TuneGears, every frame, so a tap shows at once.
#pragma once

#include <array>
#include <cstdint>

#include "host/Host.h"

class ChoiceMarks : public host::ComponentOf<ChoiceMarks> {
public:
    /// By paint index 0 to 5; any may be absent.
    std::array<host::Ref<host::GameObject>, 6> paintMarks;
    /// By rim index 1 to 9 at [0] to [8]; any may be absent.
    std::array<host::Ref<host::GameObject>, 9> rimMarks;
    /// By gearing preset 0 to 2; any may be absent.
    std::array<host::Ref<host::GameObject>, 3> gearMarks;
    /// "RED" and "RIM 4" or "OWN WHEELS": the current choices in words; may be absent.
    host::Ref<host::Text> paintName, rimName;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// The stored paint and rim of the current car, as Customization reads them.
    static std::int32_t StoredPaint(const host::ProfileStore& profile);
    static std::int32_t StoredRim(const host::ProfileStore& profile);
    /// The gearbox preset as the gearing screen reads it (1 while never chosen).
    static std::int32_t StoredGearing(const host::ProfileStore& profile);
    /// "BLUE" to "ORANGE" for 0 to 5, "" otherwise.
    static const char* PaintName(std::int32_t paint);
};
