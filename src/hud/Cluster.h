// The player's instrument cluster on the race screens: four shift-light bars, RPM,
// gear, speed and race time texts, two dial markers, the tachometer needle (through
// ShowVelocity) and a progress strip with a dot per car. Its shift light also
// publishes shiftGreen, which the race reads to count a perfect shift. It only reads
// the cars, never steers them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Math.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "host/ValueText.h"
#include "race/PlayerCarDisplay.h"
#include "state/CrossScreen.h"

class Car;

class Cluster : public host::ComponentOf<Cluster, PlayerCarDisplay> {
public:
    // --- Scene references, set in the race screen ---
    host::Ref<host::Text> textRPM;
    host::Ref<host::Text> textSpeed;
    /// The speed's unit ("KM/H" or "MPH", as the settings say); may be absent.
    host::Ref<host::Text> speedCaption;
    host::Ref<host::Text> textGear;
    host::Ref<host::Text> timeText;
    /// Template of the shift-light bars; hidden once the bars are made.
    host::Ref<host::Image> barSample;
    /// The dots of the progress strip; their x runs 0 to 1000 in their parent's space.
    host::Ref<host::Image> PlayerDot;
    host::Ref<host::Image> OpponentDot;
    /// The two tachometer dial markers.
    host::Ref<host::GameObject> RedLineDisplay;
    host::Ref<host::GameObject> GreenLineDisplay;

    // --- Own state ---
    host::Ref<Car> car;
    host::Ref<Car> opponentCar;
    /// The shift-light bars, left to right.
    std::vector<host::Ref<host::Image>> bars;
    /// Bars 0 to 2 unlit.
    host::Color32 colorNormal{10, 10, 10, 255};
    /// Bar 3 unlit.
    host::Color32 colorRedline{10, 10, 10, 255};
    /// Bars 0 and 1 lit; the texts below the shift window.
    host::Color32 colorCoveredNormal{69, 255, 255, 255};
    /// Bar 2 lit; the texts in the shift window.
    host::Color32 colorCoveredGreenline{0, 255, 0, 255};
    /// Bar 3 lit; the texts when over-revving.
    host::Color32 colorCoveredRedline{255, 90, 0, 255};
    /// Size of each bar, UI pixels.
    std::int32_t barWidth = 18;
    std::int32_t barHeight = 18;
    /// UI pixels between bars.
    static constexpr std::int32_t gapBetweenBars = 5;
    /// x of the first bar, UI pixels from the canvas centre line.
    std::int32_t barsStartX = 0;
    std::int32_t numberOfBars = 4;
    /// Engine-speed step per bar and head-room of the needle, RPM.
    std::int32_t spacingRPM = 250;
    /// Full scale of the needle, RPM: the car's maximum RPM + spacingRPM.
    std::int32_t maxRPM = 0;
    /// The shift-light value of the last frame: bars with a lower index are lit (may be
    /// negative or above 4).
    std::int32_t coveredEndIndex = 0;
    /// Length of the race, metres.
    float raceDistance = 1000.0f;
    /// x positions of the two dots.
    float dotDistance = 0.0f;
    float opponentDotDistance = 0.0f;
    /// Name of the active screen.
    std::string sceneName;
    /// Units of the speed readout (SpeedUnits), read on begin: km/h unless set to mph.
    std::int32_t speedUnits = 0;
    /// Rotations of the two dial markers, degrees about z.
    float RedAngle = 0.0f;
    float GreenAngle = 0.0f;

    /// True exactly while the last cluster frame showed the shift window (bar 2 lit,
    /// bar 3 unlit). Process-wide: keeps its value after the screen is gone. Kept in
    /// CrossScreen::cluster, where the race reads it.
    static inline bool& shiftGreen = CrossScreen::cluster.shiftGreen;

    /// The player's car; given by the race screen before the cluster's first frame.
    void SetCar(Car* playerCar) override;

    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    void InitializeTachometerData();
    void InitializeImageData();
    void InitializeBars();
    void UpdateBars();
    /// The shift light for an engine speed and a car's ideal shift speed (RPM): sets
    /// coveredEndIndex, the bar and text colours and shiftGreen.
    void ShowShiftLight(std::int32_t rpm, std::int32_t bestRPM);
    void UpdateText();
    void UpdateData();

private:
    // The readouts, formatted only when their numbers change.
    host::ValueText<float> shownTime_;
    host::ValueText<std::int32_t> shownGear_, shownSpeed_, shownRpm_;
};
