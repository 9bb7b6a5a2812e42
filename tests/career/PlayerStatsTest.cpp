/*
 * Checks the panel with the player's money, tokens, car level, car name and brand logo. The
 * fixture builds a screen holding the car placement and the stats component, and the tests store
 * values in the profile, run a frame and read the texts, bar and logo. The panel reads the profile
 * again on later frames, so a changed balance appears without reloading. Opening it also pays the
 * first-start grant, which a test with its own balance has to allow for.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScreenFixture.h"
#include "career/PlayerStats.h"
#include "content/CarTemplates.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

class StatsPanel : public ::testing::Test, public ScreenFixture {
protected:
    PlayerStats* stats = nullptr;
    host::Image* logo = nullptr;
    host::Image* bar = nullptr;

    // The placed car and its brand are static and would carry over from an earlier test. The car
    // templates must be registered before a screen places a car. The Mustang is the only logo
    // picture registered here, and MissingPictureMeansNoImage relies on that.
    void SetUp() override {
        InstantitiatePlayer::car = nullptr;
        InstantitiatePlayer::carBrand.clear();
        content::registerCarTemplates(h);
        h.registerPicture("Logos/Mustang", [] {
            auto p = std::make_shared<host::Picture>();
            p->name = "Logos/Mustang";
            return p;
        });
    }
    void open(const std::string& screen = "Garage") {
        h.registerScreen(screen, [this](host::Host& hh) {
            hh.createObject("Placement").addComponent<InstantitiatePlayer>();
            auto& logoObject = hh.createUiObject("Logo", nullptr, {0.5f, 0.5f}, {0, 0}, {64, 64});
            // Unlike the texts and the bar, the logo isn't handed to the stats component, which
            // has to find it itself; CarNameAndLogo checks that it ends up with this image.
            logoObject.tag = "Logo";
            logo = &logoObject.addComponent<host::Image>();
            bar = &hh.createUiObject("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 10})
                       .addComponent<host::Image>();
            stats = &hh.createObject("Stats").addComponent<PlayerStats>();
            stats->moneyText = &makeText(hh);
            stats->tokensText = &makeText(hh);
            stats->playerCarLevelText = &makeText(hh);
            stats->currentCarName = &makeText(hh);
            stats->carLevelBar = bar;
        });
        h.loadScreen(screen);
        frame();
    }
    // Progress is shown by the bar's horizontal scale, from 0 for empty towards 1 for full.
    host::Vec3 barScale() { return bar->gameObject().transform().localScale(); }
    host::Vec3 logoScale() { return logo->gameObject().transform().localScale(); }
};

} // namespace

// The stored firstStart mark of 1 is what stops a second grant; without it the second visit would
// show $8000.
TEST_F(StatsPanel, FirstStartGrantIsPaidOnce) {
    open();
    EXPECT_EQ(stats->moneyText->text, "$4000");
    EXPECT_EQ(profile().readInt(ProfileKeys::firstStart), 1);
    EXPECT_EQ(PlayerStats::money, 4000);
    open();
    EXPECT_EQ(stats->moneyText->text, "$4000");
    // A later run of the program with the same profile.
    host::Host next;
    // The profile is copied before the screen loads, so the new host finds the mark on its first
    // look. This screen attaches no texts, so the component must also run without them.
    next.memoryProfile().replaceAll(h.memoryProfile().values());
    PlayerStats* again = nullptr;
    next.registerScreen(
        "Map", [&again](host::Host& hh) { again = &hh.createObject("S").addComponent<PlayerStats>(); });
    next.loadScreen("Map");
    next.tick(1.0 / 60.0);
    EXPECT_EQ(next.profile().readInt(ProfileKeys::money), 4000);
}

TEST_F(StatsPanel, ShowsTheStoredBalances) {
    profile().writeInt(ProfileKeys::money, 500);
    // Marks the grant as already paid; otherwise the panel would show $4500.
    profile().writeInt(ProfileKeys::firstStart, 1);
    profile().writeInt(ProfileKeys::tokens, 42);
    open();
    EXPECT_EQ(stats->moneyText->text, "$500");
    EXPECT_EQ(stats->tokensText->text, "42");
    profile().writeInt(ProfileKeys::money, 650); // a reward: shown on the next frame
    frame();
    EXPECT_EQ(stats->moneyText->text, "$650");
    EXPECT_EQ(PlayerStats::money, 650);
}

// No firstStart mark is stored, so the grant of 4000 is due and would overflow a balance one below
// the limit.
TEST_F(StatsPanel, GrantStopsAtTheMaximum) {
    profile().writeInt(ProfileKeys::money, std::numeric_limits<std::int32_t>::max() - 1);
    open();
    EXPECT_EQ(profile().readInt(ProfileKeys::money), std::numeric_limits<std::int32_t>::max());
}

// The bar shows how far the level is into its tier: 2.9375 - 2 = 0.9375. The values are exact in
// binary, so they can be compared for equality.
TEST_F(StatsPanel, TierTextAndProgressBar) {
    struct Case {
        float level, tier;
        const char* text;
        float bar;
    } cases[] = {
        {2.5f, 2.0f, "T2", 0.5f},
        {0.0f, 0.0f, "T0", 0.0f},
        {2.9375f, 2.0f, "T2", 0.9375f},
    };
    open();
    for (const Case& c : cases) {
        profile().writeFloat(ProfileKeys::playerCarLevel, c.level);
        profile().writeFloat(ProfileKeys::playerCarLevelFloored, c.tier);
        frame();
        EXPECT_EQ(stats->playerCarLevelText->text, c.text);
        EXPECT_EQ(barScale().x, c.bar);
        EXPECT_EQ(barScale().y, 1.0f);
        EXPECT_EQ(barScale().z, 0.0f);
    }
    // A damaged value keeps the bar empty rather than NaN wide.
    profile().writeFloat(ProfileKeys::playerCarLevel, std::numeric_limits<float>::infinity());
    // The tier is still 2 from the last case, and infinity minus 2 is still infinite, so the bar
    // falls back to 0.
    frame();
    EXPECT_EQ(barScale().x, 0.0f);
}

TEST_F(StatsPanel, CarNameAndLogo) {
    profile().writeInt(ProfileKeys::carNumber, 14); // Mustang GT350
    open();
    EXPECT_EQ(stats->currentCarName->text, "Ford Mustang GT350");
    EXPECT_EQ(stats->CarLogo.get(), logo);
    ASSERT_TRUE(logo->picture);
    EXPECT_EQ(logo->picture->name, "Logos/Mustang");
    EXPECT_EQ(logoScale().x, 1.5f);
    EXPECT_EQ(logoScale().y, 0.6f);
    // The template's camera is off while the panel is shown.
    EXPECT_FALSE(InstantitiatePlayer::car->vehicleCamera->enabled);
}

// With no car number stored the brand is "none". That brand has a logo row of its own, so the
// scale is still applied while the image is hidden by an alpha of 0.
TEST_F(StatsPanel, NoCarHidesTheLogo) {
    open();
    EXPECT_EQ(InstantitiatePlayer::carBrand, "none");
    EXPECT_EQ(logo->color.a, 0.0f);
    EXPECT_EQ(logoScale().x, 1.5f);
    EXPECT_EQ(stats->currentCarName->text, " ");
}

// The brand is known here, so its scale of 2 is applied and the image stays opaque; only the
// picture is absent. Transparency is for having no car, not for a missing picture.
TEST_F(StatsPanel, MissingPictureMeansNoImage) {
    profile().writeInt(ProfileKeys::carNumber, 8); // Bugatti: no picture registered in this test
    open();
    EXPECT_FALSE(logo->picture);
    EXPECT_EQ(logoScale().x, 2.0f);
    EXPECT_EQ(logo->color.a, 1.0f);
}

// The lookup goes by the game's own brand keys, so "Corvette" has a row but "Chevrolet" doesn't.
// An unknown brand gives a null pointer, which callers must check for.
TEST(PlayerStatsLogos, TableRows) {
    EXPECT_EQ(PlayerStats::FindLogo("Corvette")->scale.x, 1.65f);
    EXPECT_EQ(PlayerStats::FindLogo("AstonMartin")->picture, "Logos/AstonMartin");
    EXPECT_EQ(PlayerStats::FindLogo("none")->picture, "");
    EXPECT_EQ(PlayerStats::FindLogo("Chevrolet"), nullptr);
}
