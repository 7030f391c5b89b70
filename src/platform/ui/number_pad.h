// NumberPad: the on-screen number keyboard, a modal sheet over the bottom
// of the screen with digits, delete and done. Opened with a starting text by
// game code or by an InputField that asks for it; while open it takes the
// pointer on its sheet and the digit, "backspace", "return" and "escape"
// keys. A press outside the sheet closes it as done and goes on to the UI
// below; Escape closes it as cancelled (the field gets its old text back).
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/draw2d.h"

namespace ls {

class InputField;
struct InputState;

class NumberPad {
public:
    enum class Status { Hidden, Visible, Done, Canceled };

    // Opens with `text`; characterLimit 0 = none.
    static void open(const std::string& text, int characterLimit = 0);
    // Opens for a field: typing goes into it, done ends its edit.
    static void openFor(InputField& field);
    static void finish(); // as the done key
    static void cancel(); // as Escape
    static bool visible();
    static bool visibleFor(const InputField& field);
    static Status status();
    static const std::string& text();

    // The module's part. Keys of the sheet for a screen size, in draw order.
    struct Key {
        Rect rect;
        std::string label;
        char code; // '0'…'9', '<' delete, '=' done
    };
    static std::vector<Key> keys(Vec2 screen);
    static Rect sheet(Vec2 screen);
    // True when the pad took the press (it is on the sheet).
    static bool handlePointer(const InputState& in);
    static void handleKeys(const InputState& in);
    static void emit(Draw2DList& list, Vec2 screen);
    static void reset();

private:
    static NumberPad& self();
    void press(char code);
    void close(Status how);

    Status status_ = Status::Hidden;
    std::string text_, initial_;
    int limit_ = 0;
    Ref<InputField> field_;
    char held_ = 0; // key pressed and not yet released
};

} // namespace ls
