#include "content/UiKit.h"

namespace ui {

host::GameObject& panel(host::Host& h, std::string name, host::GameObject* parent, host::Vec2 anchor,
                        host::Vec2 pos, host::Vec2 size, host::Color color, float cornerRadius) {
    host::GameObject& o = h.createUiObject(std::move(name), parent, anchor, pos, size);
    auto& img = o.addComponent<host::Image>();
    img.color = color;
    img.cornerRadius = cornerRadius;
    return o;
}

host::Text& label(host::Host& h, std::string name, host::GameObject* parent, host::Vec2 anchor,
                  host::Vec2 pos, host::Vec2 size, std::string text, float fontSize, host::Color color,
                  host::Text::Align align) {
    host::GameObject& o = h.createUiObject(std::move(name), parent, anchor, pos, size);
    auto& t = o.addComponent<host::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

host::Button& button(host::Host& h, std::string name, host::GameObject* parent, host::Vec2 anchor,
                     host::Vec2 pos, host::Vec2 size, std::string caption, host::Color color,
                     float fontSize) {
    std::string labelName = name + "Label";
    host::GameObject& o = panel(h, std::move(name), parent, anchor, pos, size, color, 12.0f);
    auto& b = o.addComponent<host::Button>();
    label(h, std::move(labelName), &o, kCenter, {0, 0}, size, std::move(caption), fontSize,
          Palette::buttonText);
    return b;
}

} // namespace ui
