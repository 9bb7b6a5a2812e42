/*
 * Pages through the cards of the cars on sale and keeps their buttons and captions in step with
 * the player's balance. Card k and CarDealer::kRows[k] stand for the same car, so the cards must
 * follow the table's order and not outnumber its rows: ShowPage indexes the table by page. Page
 * changes go through ShowPage, while onFrame works out each offer afresh from the profile.
 */
#include "menus/DealerPage.h"

#include <iterator>
#include <string>

#include "career/CarDealer.h"
#include "career/DealerOffer.h"
#include "menus/VehicleList.h"
#include "profile/ProfileKeys.h"

namespace {

void setCaption(const host::Ref<host::Text>& text, const std::string& s) {
    if (host::Text* t = text.get()) t->text = s;
}

} // namespace

int DealerPage::PageOf(std::int32_t carNumber) {
    for (size_t k = 0; k < std::size(CarDealer::kRows); ++k)
        if (CarDealer::kRows[k].carNumber == carNumber) return int(k);
    return -1;
}

void DealerPage::onBegin() {
    const int current = PageOf(host().profile().readInt(ProfileKeys::carNumber, -1));
    // PageOf's -1 is replaced here because ShowPage would wrap it to the last card.
    ShowPage(current >= 0 ? current : 0);
}

void DealerPage::NextCar() {
    ShowPage(page + 1);
}

void DealerPage::PreviousCar() {
    ShowPage(page - 1);
}

void DealerPage::ShowPage(int index) {
    const int n = int(cards.size());
    // Also keeps the modulo below from dividing by zero.
    if (n == 0) return;
    // In C++ % keeps the dividend's sign, hence the added n: with 15 cards, -1 becomes 14 and 15
    // becomes 0.
    page = ((index % n) + n) % n;
    for (int k = 0; k < n; ++k)
        if (host::GameObject* c = cards[size_t(k)].card.get()) c->setActive(k == page);
    if (VehicleList* b = browser.get()) {
        b->i = CarDealer::kRows[size_t(page)].carNumber;
        b->DisplayCar(b->i);
    }
    if (host::Text* t = pageText.get()) t->text = std::to_string(page + 1) + " / " + std::to_string(n);
}

void DealerPage::onFrame() {
    const host::ProfileStore& profile = host().profile();
    const std::int32_t money = profile.readInt(ProfileKeys::money, 0);
    const std::int32_t tokens = profile.readInt(ProfileKeys::tokens, 0);
    const std::int32_t current = profile.readInt(ProfileKeys::carNumber, -1);
    const std::int32_t ratio = dealer ? dealer->tokenRatio : 120;
    // Hidden cards are refreshed too, so a card is already up to date when its page opens.
    for (size_t k = 0; k < cards.size() && k < std::size(CarDealer::kRows); ++k) {
        const Card& c = cards[k];
        const DealerOffer offer = DealerOffer::For(CarDealer::kRows[k], money, tokens, ratio, current);
        const bool owned =
            offer.money == DealerOffer::State::Owned || offer.money == DealerOffer::State::Current;
        if (host::Button* b = c.buy.get()) {
            b->interactable = offer.MoneyOpen();
            if (auto* image = b->gameObject().getComponent<host::Image>())
                image->color = owned                                        ? selectColor
                               : offer.money == DealerOffer::State::TooDear ? shortColor
                                                                            : buyColor;
        }
        // An owned car has one button: choosing it again.
        if (host::Button* b = c.buyTokens.get()) {
            b->interactable = offer.TokensOpen();
            // Set both ways each frame, so the button follows a change of ownership in either
            // direction.
            b->gameObject().setActive(!owned);
            if (auto* image = b->gameObject().getComponent<host::Image>())
                image->color = offer.tokens == DealerOffer::State::TooDear ? shortColor : tokensColor;
        }
        setCaption(c.buyCaption, offer.MoneyCaption());
        setCaption(c.tokensCaption, offer.TokensCaption());
        setCaption(c.state, offer.StateLine());
    }
}

void DealerPage::remapRefs(const host::CloneMap& map) {
    map(dealer);
    map(browser);
    map(pageText);
    // Taken by reference, so that the map works on the stored cards and not on copies.
    for (Card& c : cards) {
        map(c.card);
        map(c.buy);
        map(c.buyTokens);
        map(c.buyCaption);
        map(c.tokensCaption);
        map(c.state);
    }
}
