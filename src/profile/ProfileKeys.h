// Every key of the player profile, spelled once. Other files name keys only through
// these constants and perCar(), so a typo cannot silently start a second value.
//
// Per-car keys are a fixed name followed at once by the car number in decimal, no
// separator, no leading zeros, "-" for a negative number: "engineLevel12", "carColor-1".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ProfileKeys {

// --- Global keys (type in brackets) ----------------------------------------------------
inline constexpr std::string_view money = "money";                     ///< [int] dollars
inline constexpr std::string_view tokens = "tokens";                   ///< [int] dealer tokens
inline constexpr std::string_view carNumber = "carNumber";             ///< [int] current car, absent = none
inline constexpr std::string_view firstStart = "firstStart";           ///< [int] 1 once the grant was paid
inline constexpr std::string_view carDefaultLevel = "carDefaultLevel"; ///< [float] base level 0 to 5
inline constexpr std::string_view playerCarLevel = "playerCarLevel";   ///< [float] base level + upgrades / 32
inline constexpr std::string_view playerCarLevelFloored = "playerCarLevelFloored"; ///< [float] tier
inline constexpr std::string_view carRank = "carRank";                 ///< [int] story tier, 1 and up
inline constexpr std::string_view opponent1Beaten = "opponent1Beaten"; ///< [int] 1 = beaten
inline constexpr std::string_view opponent2Beaten = "opponent2Beaten";
inline constexpr std::string_view opponent3Beaten = "opponent3Beaten";
inline constexpr std::string_view opponent4Beaten = "opponent4Beaten";
inline constexpr std::string_view bossBeaten = "bossBeaten";
inline constexpr std::string_view playerTimeQuarterMile = "playerTimeQuarterMile"; ///< [float] s, last 402 m
inline constexpr std::string_view playerTimeHalfMile = "playerTimeHalfMile";       ///< [float] s, last 804 m
inline constexpr std::string_view opponentTime = "opponentTime";                   ///< [float] s
inline constexpr std::string_view oldPlayerTimeQuarterMile =
    "oldPlayerTimeQuarterMile"; ///< [float] best, 1000 = none
inline constexpr std::string_view oldPlayerTimeHalfMile =
    "oldPlayerTimeHalfMile";                                   ///< [float] best, 1000 = none
inline constexpr std::string_view soundVolume = "soundVolume"; ///< [float] sound effects 0 to 1, absent = 1
inline constexpr std::string_view musicVolume = "musicVolume"; ///< [float] music 0 to 1, absent = 1

// --- The player's settings (rows in PlayerSettings.h) ------------------------------------
inline constexpr std::string_view speedUnits = "speedUnits";           ///< [int] 0 km/h, 1 mph
inline constexpr std::string_view haptics = "haptics";                 ///< [int] 0 off, 1 on (absent = on)
inline constexpr std::string_view proStart = "proStart";               ///< [int] 0 off, 1 on
inline constexpr std::string_view leftHanded = "leftHanded";           ///< [int] 1 = gas left, shifts right
inline constexpr std::string_view graphicsQuality = "graphicsQuality"; ///< [int] 0 low, 1 medium, 2 high
inline constexpr std::string_view careerPace = "careerPace";           ///< [int] 0 standard, 1 long

// --- Per-car key names: use perCar(name, carNumber) ----------------------------------------
inline constexpr std::string_view engineLevel = "engineLevel";                       ///< [int] 0 to 6
inline constexpr std::string_view transmissionLevel = "transmissionLevel";           ///< [int] 0 to 6
inline constexpr std::string_view differentialLevel = "differentialLevel";           ///< [int] 0 to 6
inline constexpr std::string_view bodyLevel = "bodyLevel";                           ///< [int] 0 to 6
inline constexpr std::string_view gripLevel = "gripLevel";                           ///< [int] 0 to 6
inline constexpr std::string_view transGearsLevel = "transGearsLevel";               ///< [int] preset 0 to 2
inline constexpr std::string_view differentialGearsLevel = "differentialGearsLevel"; ///< [int] preset 0 to 2
inline constexpr std::string_view carColor = "carColor";                             ///< [int] paint 0 to 5
inline constexpr std::string_view carWheel = "carWheel"; ///< [int] rim 1 to 9, 0 = own wheels
// Personal bests of the time slip, per car and distance ([float], SI; absent, not a
// number or not above 0 = none yet).
inline constexpr std::string_view bestEtQuarterMile =
    "bestEtQuarterMile"; ///< [float] s, lowest slip ET over 402 m
inline constexpr std::string_view best60ftQuarterMile = "best60ftQuarterMile"; ///< [float] s, lowest 60 ft
inline constexpr std::string_view bestTrapQuarterMile =
    "bestTrapQuarterMile";                                               ///< [float] m/s, highest finish trap
inline constexpr std::string_view bestEtHalfMile = "bestEtHalfMile";     ///< [float] s, over 804 m
inline constexpr std::string_view best60ftHalfMile = "best60ftHalfMile"; ///< [float] s
inline constexpr std::string_view bestTrapHalfMile = "bestTrapHalfMile"; ///< [float] m/s

/// Default of the two gearing keys in the upgrade shop and the gearing screen; the
/// race screens read them with 0 instead.
inline constexpr std::int32_t kShowroomGearsDefault = 1;
inline constexpr std::int32_t kRaceGearsDefault = 0;

// --- Purchase records, one per car sold at the dealer ([int] 1 = bought) -------------------
inline constexpr std::string_view Shelby_GT500bought = "Shelby_GT500bought";
inline constexpr std::string_view BMW_E30Bought = "BMW_E30Bought";
inline constexpr std::string_view AstonMartin_OneBought = "AstonMartin_OneBought";
inline constexpr std::string_view Nissan_R32Bought = "Nissan_R32Bought";
inline constexpr std::string_view Corvette_C7Bought = "Corvette_C7Bought";
inline constexpr std::string_view ChironBought = "ChironBought";
inline constexpr std::string_view AgeraOneBought = "AgeraOneBought";
inline constexpr std::string_view Nissan_R34Bought = "Nissan_R34Bought";
inline constexpr std::string_view Nissan_R35Bought = "Nissan_R35Bought";
inline constexpr std::string_view Ferrari_458Bought = "Ferrari_458Bought";
inline constexpr std::string_view Lamborghini_AventadorBought = "Lamborghini_AventadorBought";
inline constexpr std::string_view Mustang_GT350Bought = "Mustang_GT350Bought";
inline constexpr std::string_view SupraMk4Bought = "SupraMk4Bought";
inline constexpr std::string_view TorinoBought = "TorinoBought";
inline constexpr std::string_view ChallengerBought = "ChallengerBought";

/// The per-car key: `name` followed by the car's number in decimal ("engineLevel12", "engineLevel-3").
inline std::string perCar(std::string_view name, std::int32_t number) {
    std::string key(name);
    key += std::to_string(number);
    return key;
}

} // namespace ProfileKeys
