// Every button's caption on every screen a player opens fits its button on one line, in
// the font and at the size the renderer draws it: a caption that wraps reads as two
// half-sentences ("TIME TRIAL: NO" over "BEST RUN"). A button's size does not
// change with the screen's aspect, so one screen size holds for all.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "gl/EmbeddedFont.h"
#include "gl/FontAtlas.h"
#include "host/Host.h"
#include "host/Ui.h"

namespace {

const gl::FontAtlas& font() {
    static const gl::FontAtlas f = [] {
        gl::FontAtlas a;
        a.build(gl::kEmbeddedFont, gl::kEmbeddedFontSize, gl::FontAtlas::defaultCodepoints());
        return a;
    }();
    return f;
}

TEST(ButtonCaptions, EveryCaptionFitsItsButtonOnOneLine) {
    const char* const screens[] = {"Map",    "Garage",   "CarDealer",  "Upgrades",  "Customization",
                                   "Tuning", "Settings", "CasualRace", "StoryRace", "RaceResults"};
    // A first start (no car, no best run) and a player with a car and money.
    for (bool firstStart : {true, false})
        for (const char* screen : screens) {
            host::Host h;
            registerGame(h);
            h.setScreenSize(1280, 720);
            if (!firstStart) {
                h.profile().writeInt("money", 50000);
                h.profile().writeInt("carNumber", 1);
            }
            h.loadScreen(screen);
            for (int i = 0; i < 3; ++i) h.stepOnce();
            h.layoutUi();
            int captions = 0;
            for (host::Button* b : h.componentsOf<host::Button>())
                for (host::Transform* child : b->gameObject().transform().children()) {
                    // The button's own caption (a story card's car name under its picture
                    // may take two lines).
                    if (child->gameObject().name != b->gameObject().name + "Label") continue;
                    const auto* text = child->gameObject().getComponent<host::Text>();
                    const auto* rect = child->gameObject().getComponent<host::UiRect>();
                    if (!text || !rect || text->text.empty()) continue;
                    ++captions;
                    const auto lines = font().wrap(text->text, text->fontSize, rect->size().x);
                    EXPECT_EQ(lines.size(), 1u)
                        << screen << (firstStart ? " (first start): " : ": ") << '"' << text->text << "\" at "
                        << text->fontSize << " px in " << rect->size().x << " px ("
                        << font().measure(text->text, text->fontSize) << " px wide)";
                }
            EXPECT_GT(captions, 0) << screen;
        }
}

} // namespace
