// A Text that shows a value: set it every frame with show(), and the value is
// formatted only when it differs from the one shown last. Readouts are refreshed every
// frame, their numbers change less often, and formatting costs more than comparing.
//
// The shortcut is taken only while the Text still holds exactly the string formatted
// for that value, so a Text that something else wrote to, or another Text, is set
// again; `format` must give the same string for the same value.
#pragma once

#include <string>

#include "host/Ui.h"

namespace host {

template <class T> class ValueText {
public:
    /// Sets `text` to format(value) (nothing without a Text).
    template <class Format> void show(Text* text, const T& value, Format&& format) {
        if (!text) return;
        if (formatted_ && value == value_ && text->text == string_) return;
        string_ = format(value);
        value_ = value;
        formatted_ = true;
        text->text = string_;
    }

private:
    T value_{};
    std::string string_;
    bool formatted_ = false;
};

} // namespace host
