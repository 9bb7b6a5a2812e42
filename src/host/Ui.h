// User interface elements. UI objects live in a canvas whose units are "UI pixels":
// the canvas is Screen::kUiHeight units high and as wide as the screen's aspect
// asks, origin at the bottom left, y up. A UI object's transform position is its
// pivot's place on the canvas, so code can read and set UI positions as it would
// for screen pixels; the renderer scales the canvas to the real window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Action.h"
#include "host/Callback.h"
#include "host/Component.h"
#include "host/Math.h"

namespace host {

struct Picture;

/// Rectangle of a UI object, placed relative to its parent's rectangle (or the canvas).
class UiRect final : public ComponentOf<UiRect> {
public:
    /// Point of the parent's rectangle the position is measured from, 0 to 1 on each axis.
    Vec2 anchor = {0.5f, 0.5f};
    /// Point of this rectangle that sits at the position, 0 to 1 on each axis.
    Vec2 pivot = {0.5f, 0.5f};

    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    /// Offset of the pivot from the anchor point, in UI pixels.
    Vec2 anchoredPosition() const { return anchored_; }
    void setAnchoredPosition(Vec2 p);

    /// The rectangle on the canvas after scaling: bottom-left and top-right corners.
    Vec2 worldMin() const;
    Vec2 worldMax() const;
    bool contains(Vec2 canvasPoint) const;

    /// Recomputes the transform from the anchored position (after the parent or canvas changed).
    void layout();
    /// Takes the anchored position from the transform (after the object was moved directly).
    void syncFromTransform();
    void onCreate() override { layout(); }

private:
    Vec2 size_ = {100.0f, 100.0f};
    Vec2 anchored_;
};

class Text final : public ComponentOf<Text> {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    Color color = Color::white();
    float fontSize = 32.0f; ///< UI pixels, the height of a line
    Align align = Align::Center;
};

class Image final : public ComponentOf<Image> {
public:
    std::shared_ptr<const Picture> picture; ///< none: a plain coloured rectangle
    Color color = Color::white();
    float cornerRadius = 0.0f; ///< UI pixels
    /// Catches the pointer (blocks what lies below, and lets a Button on the object see presses).
    bool raycastTarget = true;
};

/// Lines over the object's rectangle (the charts). Each stroke joins its points, given
/// as fractions of the rectangle ((0, 0) its bottom left, (1, 1) its top right), with
/// round ends and joins, `width` UI pixels wide; a `dash` above 0 draws it in dashes of
/// that many UI pixels with gaps of half that. Drawn after the object's image.
class Polyline final : public ComponentOf<Polyline> {
public:
    struct Stroke {
        std::vector<Vec2> points;
        Color color = Color::white();
        float width = 3.0f; ///< UI pixels
        float dash = 0.0f;  ///< UI pixels; 0 draws it whole
    };
    std::vector<Stroke> strokes;
};

/// A pressable UI element. Its hit area is the UiRect of its object.
class Button final : public ComponentOf<Button> {
public:
    bool interactable = true;
    /// One-shot played on every press ("" for none: the race's pedals make their own sound).
    std::string pressSound = "UiClick";
    /// The action whose key holds this button down as a finger would (None: no key).
    /// The first active, interactable button of the screen with the action answers it.
    Action action = Action::None;
    /// Called when a finger or the pointer goes down on the button.
    std::vector<Callback<void()>> onPress;
    /// Called when that finger or pointer comes up (anywhere), unless the button has
    /// been hidden meanwhile (a hidden button takes no release, nor a tap).
    std::vector<Callback<void()>> onRelease;
    /// Called when it comes up over the button: a tap.
    std::vector<Callback<void()>> onClick;

    Color normalColor = Color::white();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};

    /// Number of fingers or pointers holding it down now.
    int holders() const { return holders_; }
    bool pressed() const { return holders_ > 0; }

    /// Press and release as a finger would; non-interactable buttons ignore presses.
    void press();
    void release(bool over = true);

private:
    int holders_ = 0;
};

} // namespace host
