// UiModule: runs the canvases. In the UI phase it lays out the screen
// canvases, routes the primary pointer to the topmost interactable widget
// under it (later siblings and higher canvas sortOrder on top; a plain image
// that catches the pointer blocks what lies below; a widget that is not
// interactable lets the press through) and marks the press as taken by the
// UI; then widgets read keys. In the render phase it fills the frame's 2D
// draw lists: world canvases, then screen canvases, then the number pad.
//
// It also places UI objects on screen for scripts and bots (`click PATH`).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/object.h"
#include "platform/ui/gamepad_focus.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_frame.h"

namespace ls {

class Canvas;
class GameObject;
class Transform;
struct InputState;

class UiModule final : public Module {
public:
    static constexpr int kOrder = 50; // before the renderer draws the lists
    UiModule();
    ~UiModule() override;
    // The running module, or null.
    static UiModule* current();

    void run(FramePhase phase) override;
    unsigned phases() const override {
        return phaseBit(FramePhase::Ui) | phaseBit(FramePhase::Render);
    }
    void sceneUnloading() override;

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    // The focused input field. setFocus(f) moves focus to f (the old one
    // ends its edit); setFocus(nullptr, f) notes that f let go.
    InputField* focused() const { return focused_.get(); }
    void setFocus(InputField* field, InputField* leaving = nullptr);

    // Lays out the screen canvases and gathers what catches the pointer.
    void layout();
    // The widget a press at `screen` goes to, as of the last layout.
    Selectable* widgetAt(Vec2 screen) const;
    // The controller's focus over the buttons.
    const GamepadFocus& gamepad() const { return gamepad_; }

    // Centre of a UI object's rectangle in screen pixels (world canvases
    // through the main camera), or nothing for objects outside canvases.
    static std::optional<Vec2> screenPointOf(GameObject& obj);
    // A UI object's frame inside `parent`: its RectTransform's layout, or
    // the parent's rectangle moved by its Transform when it has none.
    static UiFrame frameIn(GameObject& obj, const UiFrame& parent);

private:
    struct Hit {
        Rect rect;
        Ref<GameObject> obj;
    };
    struct Pass;
    std::vector<Canvas*> rootCanvases(bool screen) const;
    void walk(Transform& t, const UiFrame& parent, Pass& pass, Canvas* root);
    void route(InputState& in);
    void draw();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Hit> hits_;                // screen canvases, in draw order
    std::vector<Ref<Selectable>> widgets_; // live widgets of the last layout
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    GamepadFocus gamepad_;
};

} // namespace ls
