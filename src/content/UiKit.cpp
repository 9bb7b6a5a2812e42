/*
 * Turns a few style arguments into host UI objects with their components attached, so screens
 * don't set up components by hand. A button is a panel with a Button component and a label as its
 * child, while both icons stack small square images directly under the caller's parent. Pieces are
 * created back to front, and nothing here keeps a reference to them.
 */
#include "content/UiKit.h"

namespace ui {

host::GameObject& panel(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                        host::Vec2 pos, host::Vec2 size, host::Color color, float cornerRadius) {
    host::GameObject& o = h.createUiObject(std::string(name), parent, anchor, pos, size);
    auto& img = o.addComponent<host::Image>();
    img.color = color;
    img.cornerRadius = cornerRadius;
    return o;
}

host::Text& label(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                  host::Vec2 pos, host::Vec2 size, std::string_view text, float fontSize, host::Color color,
                  host::Text::Align align) {
    host::GameObject& o = h.createUiObject(std::string(name), parent, anchor, pos, size);
    auto& t = o.addComponent<host::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

host::Button& button(host::Host& h, std::string_view name, host::GameObject* parent, host::Vec2 anchor,
                     host::Vec2 pos, host::Vec2 size, std::string_view caption, host::Color color,
                     float fontSize) {
    host::GameObject& o = panel(h, name, parent, anchor, pos, size, color, 12.0f);
    auto& b = o.addComponent<host::Button>();
    // The name arrives as a view, so the suffix needs an owned string: "Play" gives a child named
    // "PlayLabel".
    std::string labelName(name);
    labelName += "Label";
    // The caption's box is centred on the panel and has its full size, so the text is laid out
    // across the whole button.
    label(h, labelName, &o, kCenter, {0, 0}, size, caption, fontSize, Palette::buttonText);
    return b;
}

namespace {

host::Image& flatImage(host::Host& h, const char* name, host::GameObject& parent, host::Vec2 anchor,
                       host::Vec2 at, float size, host::Color c, float radius) {
    host::GameObject& o = h.createUiObject(name, &parent, anchor, at, {size, size});
    auto& img = o.addComponent<host::Image>();
    img.color = c;
    img.cornerRadius = radius;
    // Icon images are decoration, so they opt out of being pointer targets.
    img.raycastTarget = false;
    return img;
}

} // namespace

void coinIcon(host::Host& h, host::GameObject& parent, host::Vec2 anchor, host::Vec2 at, float size) {
    // The proportions are those of a 28 pixel coin: a 22 pixel face leaves a rim 3 pixels wide all
    // round. A corner radius of half the side makes each square a circle.
    const float face = size * 22.0f / 28.0f;
    flatImage(h, "CoinRim", parent, anchor, at, size, host::Color::rgba8(196, 138, 22), size * 0.5f);
    flatImage(h, "CoinFace", parent, anchor, at, face, host::Color::rgba8(250, 200, 60), face * 0.5f);
    label(h, "CoinMark", &parent, anchor, at, {face, face}, "$", size * 17.0f / 28.0f,
          host::Color::rgba8(170, 110, 10));
}

void tokenIcon(host::Host& h, host::GameObject& parent, host::Vec2 anchor, host::Vec2 at, float size) {
    // A square turned 45 degrees spans its side times the square root of two.
    const float side = size * 0.7071f, facet = side * 0.4f;
    flatImage(h, "TokenGem", parent, anchor, at, side, host::Color::rgba8(150, 80, 230), side * 0.15f)
        .gameObject()
        .transform()
        .setEulerAngles({0, 0, 45});
    // The facet is a sibling of the gem, not its child, so its offset isn't turned with it: at
    // size 28 it sits about 2 pixels left and up, well inside the gem's edges.
    flatImage(h, "TokenFacet", parent, anchor, {at.x - side * 0.1f, at.y + side * 0.1f}, facet,
              host::Color::rgba8(220, 190, 255), facet * 0.25f)
        .gameObject()
        .transform()
        .setEulerAngles({0, 0, 45});
}

} // namespace ui
