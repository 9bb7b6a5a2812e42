// The stats panel: money, tokens, the current car's name, brand logo and tier, and a
// bar for the progress within the tier. It pays the first-start grant of 4000 on a
// fresh profile, and owns the process-wide copy of the balance that the results
// screen adds race rewards to.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "state/CrossScreen.h"

class Car;

class PlayerStats : public host::ComponentOf<PlayerStats> {
public:
    /// Money balance in dollars as last read from the profile.
    static inline std::int32_t& money = CrossScreen::playerStats.money;
    /// Token balance as last read from the profile.
    static inline std::int32_t& tokens = CrossScreen::playerStats.tokens;

    /// Paid once per profile, on the first begin of any panel, dollars.
    static constexpr std::int32_t kFirstStartGrant = 4000;

    /// The player's car template as held by the placement.
    host::Ref<Car> car;
    host::Ref<host::Text> moneyText, tokensText, playerCarLevelText, currentCarName;
    /// Car level as last read; 1.0 after construction.
    float playerCarLevel = 1.0f;
    /// Tier as last read; 1.0 after construction.
    float playerCarLevelFloored = 1.0f;
    /// The bar whose horizontal scale shows the progress within the tier.
    host::Ref<host::Image> carLevelBar;
    /// The logo image, found on begin by the tag "Logo".
    host::Ref<host::Image> CarLogo;
    /// The bar scale set on the latest frame.
    host::Vec2 scale;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;
    /// Shows the logo of the current car's brand.
    void ChooseLogo();

    /// One row of the logo table.
    struct Logo {
        std::string_view brand;
        std::string_view picture; ///< resource name; "" loads none and hides the logo
        host::Vec3 scale;         ///< local scale of the logo
    };
    /// The row for a brand, or nullptr (a brand not in the table changes nothing).
    static const Logo* FindLogo(std::string_view brand);
};
