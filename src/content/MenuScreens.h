// The menu screens: "Map" (the hub), the showroom screens "Garage", "Upgrades",
// "Customization" and "Tuning", "CarDealer" and "Settings". Each builder lives in its own file.
#pragma once

#include "host/Host.h"

namespace content {

void registerMenuScreens(host::Host& h);

void buildMapScreen(host::Host& h);
void buildGarageScreen(host::Host& h);
void buildDealerScreen(host::Host& h);
void buildUpgradesScreen(host::Host& h);
void buildCustomizationScreen(host::Host& h);
void buildTuningScreen(host::Host& h);
void buildSettingsScreen(host::Host& h);

/// The stats panel (money, tokens, car name and logo, tier and its bar) in the top-left corner.
void statsPanel(host::Host& h);

} // namespace content
