// InputField: a one-line text entry. A press focuses it (and opens the
// number pad when useNumberPad is set); while focused it takes the frame's
// typed text, "backspace" and "return". Integer content keeps digits and a
// leading minus only; characterLimit (0 = none) counts characters, not bytes.
// The text is shown on textComponent, the placeholder while it is empty.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace ls {

enum class ContentType { Standard, Integer };

class InputField final : public Selectable {
    LS_COMPONENT(InputField)
public:
    Ref<Text> textComponent; // default: the first Text below this object
    Ref<Text> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool useNumberPad = false;
    Color caretColor{0.16f, 0.18f, 0.24f, 1};
    float caretWidth = 4; // canvas units
    Event onValueChanged; // after each change of the text by typing
    Event onEndEdit;      // when focus leaves (return, a press elsewhere, the pad closing)
    static void reflect(Reflector<InputField>& r);

    const std::string& text() const { return text_; }
    // Sets the text from code, cut to the character limit; no event.
    void setText(const std::string& s);

    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();

    // Typing: adds what the content type allows, up to the limit. Returns
    // whether the text changed.
    bool type(const std::string& utf8);
    bool backspace();

    void awake() override;
    void onDisable() override;
    void pointerDown(Vec2 at) override;
    void tick() override;
    void refresh() override;
    void emitOver(Draw2DList& list, const UiFrame& frame) const override;

private:
    std::string text_;
    bool focused_ = false;
    double focusedAt_ = 0; // unscaled seconds, for the caret's blink
};

// Number of UTF-8 characters in `s`.
size_t utf8Length(const std::string& s);

} // namespace ls
