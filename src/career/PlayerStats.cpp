/*
 * Fills the stats panel from the profile. Begin settles the car, the first-start grant and the
 * logo once; after that each frame reads the profile again and rewrites the texts and the tier
 * bar. The balances are static references into CrossScreen::playerStats, so the results screen
 * adds its reward to the same variable. The profile has the last word: onFrame overwrites the
 * shared copies with it, so code that changes money must write the profile too or lose the change
 * on the next frame.
 */
#include "career/PlayerStats.h"

#include <array>
#include <cmath>
#include <string>

#include "host/FloatText.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

namespace {

// Brands match exactly, case included. The "none" row has an empty picture, which ChooseLogo turns
// into a transparent image.
constexpr std::array<PlayerStats::Logo, 13> kLogos = {{
    {"BMW", "Logos/BMW", {1.0f, 1.0f, 1.0f}},
    {"Nissan", "Logos/Nissan", {1.0f, 1.0f, 1.0f}},
    {"Ferrari", "Logos/Ferrari", {1.0f, 1.0f, 1.0f}},
    {"Lamborghini", "Logos/Lamborghini", {1.0f, 1.0f, 1.0f}},
    {"Koenigsegg", "Logos/Koenigsegg", {1.0f, 1.0f, 1.0f}},
    {"Toyota", "Logos/Toyota", {1.0f, 1.0f, 1.0f}},
    {"Dodge", "Logos/Dodge", {1.0f, 1.0f, 1.0f}},
    {"Corvette", "Logos/Corvette", {1.65f, 1.0f, 1.0f}},
    {"Bugatti", "Logos/Bugatti", {2.0f, 1.0f, 1.0f}},
    {"AstonMartin", "Logos/AstonMartin", {1.5f, 1.5f, 1.0f}},
    {"Ford", "Logos/Ford", {1.5f, 1.5f, 1.0f}},
    {"Mustang", "Logos/Mustang", {1.5f, 0.6f, 1.0f}},
    {"none", "", {1.5f, 1.5f, 1.0f}},
}};

} // namespace

const PlayerStats::Logo* PlayerStats::FindLogo(std::string_view brand) {
    for (const Logo& l : kLogos)
        if (l.brand == brand) return &l;
    return nullptr;
}

void PlayerStats::onBegin() {
    host::ProfileStore& p = host().profile();
    car = CrossScreen::instantitiatePlayer.car;
    if (Car* c = car.get()) c->DisableCamera();
    playerCarLevel = p.readFloat(ProfileKeys::playerCarLevel, 0.0f);
    playerCarLevelFloored = p.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);
    money = p.readInt(ProfileKeys::money, 0);
    // On a fresh profile both keys read 0, so the balance becomes 0 + 4000 and the flag 1; the
    // next begin sees 1 and skips the grant. Money already there is added to, not replaced.
    if (p.readInt(ProfileKeys::firstStart, 0) == 0) {
        money = saturatingAdd(money, kFirstStartGrant);
        p.writeInt(ProfileKeys::money, money);
        p.writeInt(ProfileKeys::firstStart, 1);
    }
    ChooseLogo();
}

void PlayerStats::ChooseLogo() {
    host::GameObject* tagged = host().findWithTag("Logo");
    CarLogo = tagged ? tagged->getComponent<host::Image>() : nullptr;
    host::Image* logo = CarLogo.get();
    const Logo* row = FindLogo(CrossScreen::instantitiatePlayer.carBrand);
    // With no tagged image, or no row for the brand, the logo keeps its picture, colour and scale.
    if (!logo || !row) return;
    if (!row->picture.empty())
        logo->picture = host().loadPicture(row->picture); // missing: no image
    else
        logo->color = host::Color{1.0f, 1.0f, 1.0f, 0.0f};
    logo->gameObject().transform().setLocalScale(row->scale);
}

void PlayerStats::onFrame() {
    host::ProfileStore& p = host().profile();
    if (Car* c = car.get())
        if (auto* t = currentCarName.get()) t->text = c->gameObject().name;
    money = p.readInt(ProfileKeys::money, 0);
    tokens = p.readInt(ProfileKeys::tokens, 0);
    if (auto* t = moneyText.get()) t->text = "$" + std::to_string(money);
    if (auto* t = tokensText.get()) t->text = std::to_string(tokens);
    playerCarLevel = p.readFloat(ProfileKeys::playerCarLevel, 0.0f);
    playerCarLevelFloored = p.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);
    if (auto* t = playerCarLevelText.get()) t->text = "T" + host::floatText(playerCarLevelFloored);
    // The part of the level above its tier is the bar's width: level 2.75 in tier 2 gives 0.75.
    scale = host::Vec2{playerCarLevel - playerCarLevelFloored, 1.0f};
    // A stored NaN or infinity must not reach the renderer as a size.
    if (!std::isfinite(scale.x)) scale.x = 0.0f;
    if (auto* bar = carLevelBar.get())
        bar->gameObject().transform().setLocalScale(host::Vec3{scale.x, scale.y, 0.0f});
}

void PlayerStats::remapRefs(const host::CloneMap& map) {
    map(car);
    map(moneyText);
    map(tokensText);
    map(playerCarLevelText);
    map(currentCarName);
    map(carLevelBar);
    map(CarLogo);
}
