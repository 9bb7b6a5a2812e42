// A headless host with helpers to build small fixture screens in tests.
#pragma once

#include <string>

#include "host/Host.h"

struct ScreenFixture {
    host::Host h;

    /// A UI text object of the screen being built.
    static host::Text& makeText(host::Host& hh, const std::string& name = "Text") {
        auto& o = hh.createUiObject(name, nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 40.0f});
        return o.addComponent<host::Text>();
    }
    static host::Button& makeButton(host::Host& hh, const std::string& name = "Button") {
        auto& o = hh.createUiObject(name, nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 40.0f});
        o.addComponent<host::Image>();
        return o.addComponent<host::Button>();
    }
    host::ProfileStore& profile() { return h.profile(); }
    void frame() { h.tick(1.0 / 60.0); }
    /// Presses a handler as a button would, inside a pass.
    template <class T> void press(T& target, void (T::*method)()) {
        h.invoke([&] { (target.*method)(); });
    }
};
