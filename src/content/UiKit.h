// Building blocks for the screens' UI, so every screen shares one look.
// Positions are UI pixels from the anchor point of the parent (or the canvas,
// 720 units high); see host/Ui.h.
#pragma once

#include <string>
#include <string_view>

#include "host/Host.h"

namespace ui {

/// The game's colours.
struct Palette {
    static constexpr host::Color background = host::Color::rgba8(18, 20, 28);
    static constexpr host::Color panel = host::Color::rgba8(28, 32, 44, 230);
    static constexpr host::Color panelLight = host::Color::rgba8(44, 50, 66, 235);
    static constexpr host::Color accent = host::Color::rgba8(255, 122, 24);
    static constexpr host::Color accentDark = host::Color::rgba8(196, 82, 8);
    static constexpr host::Color text = host::Color::rgba8(240, 242, 248);
    static constexpr host::Color textDim = host::Color::rgba8(160, 168, 186);
    static constexpr host::Color good = host::Color::rgba8(60, 210, 110);
    static constexpr host::Color bad = host::Color::rgba8(230, 70, 60);
    static constexpr host::Color button = host::Color::rgba8(58, 66, 88);
    static constexpr host::Color buttonText = host::Color::rgba8(250, 250, 252);
};

/// The smallest side of anything a finger presses, UI pixels: 44 CSS pixels on a phone
/// 390 CSS pixels tall (81.2), and more than 40 on one 375 tall.
inline constexpr float kTouch = 84.0f;
/// The least room between two things a finger presses, UI pixels (8 CSS pixels is 14.8).
inline constexpr float kTouchGap = 16.0f;

/// Common anchors.
inline constexpr host::Vec2 kCenter{0.5f, 0.5f};
inline constexpr host::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr host::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr host::Vec2 kTop{0.5f, 1.0f};
inline constexpr host::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr host::Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr host::Vec2 kBottom{0.5f, 0.0f};
inline constexpr host::Vec2 kLeft{0.0f, 0.5f};
inline constexpr host::Vec2 kRight{1.0f, 0.5f};

// Names and texts are views: a screen's many literals pass as a pointer and a length
// instead of a string made and freed at every call.

/// A coloured, rounded rectangle.
host::GameObject& panel(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                        host::Vec2 pos, host::Vec2 size, host::Color color = Palette::panel,
                        float cornerRadius = 14.0f);

/// A text box; the object is named `name` and carries the Text.
host::Text& label(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                  host::Vec2 pos, host::Vec2 size, std::string_view text, float fontSize = 28.0f,
                  host::Color color = Palette::text, host::Text::Align align = host::Text::Align::Center);

/// A button named `name` (by convention the handler its press calls) with a caption
/// in a child text named `name` + "Label".
host::Button& button(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                     host::Vec2 pos, host::Vec2 size, std::string_view caption,
                     host::Color color = Palette::button, float fontSize = 26.0f);

/// The money icon, drawn here: a gold coin with its rim and a "$" struck in it, `size`
/// UI pixels across, centred at `at` from the parent's `anchor` point.
void coinIcon(host::Host& h, host::GameObject& parent, host::Vec2 anchor, host::Vec2 at, float size = 28.0f);
/// The token icon, drawn here: a violet gem (a square on its point with a lighter facet)
/// about `size` UI pixels across, centred at `at` from the parent's `anchor` point.
void tokenIcon(host::Host& h, host::GameObject& parent, host::Vec2 anchor, host::Vec2 at, float size = 28.0f);

/// A tap (press and release over the button) calls `fn`.
inline void onTap(host::Button& b, host::Callback<void()> fn) {
    b.onClick.push_back(std::move(fn));
}

} // namespace ui
