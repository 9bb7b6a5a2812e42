// A button that hides a chart to show what lies behind it (the car in a showroom) and
// brings it back; its caption says what a tap will do.
#pragma once

#include <string>

#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Ref.h"
#include "host/Ui.h"

class ChartToggle : public host::ComponentOf<ChartToggle> {
public:
    host::Ref<host::GameObject> chart;
    host::Ref<host::Text> caption;
    std::string showText = "CHART", hideText = "CAR";

    void Toggle() {
        if (host::GameObject* c = chart.get()) c->setActive(!c->activeSelf());
        refresh();
    }
    void onBegin() override { refresh(); }
    void remapRefs(const host::CloneMap& map) override {
        map(chart);
        map(caption);
    }

private:
    void refresh() {
        host::GameObject* c = chart.get();
        if (host::Text* t = caption.get()) t->text = c && c->activeSelf() ? hideText : showText;
    }
};
