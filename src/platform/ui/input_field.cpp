/*
 * Holds one line of text and edits it a whole UTF-8 character at a time. While focused, tick feeds
 * the frame's typed text and keys to type, backspace and deactivate; when the number pad is open
 * for this field, tick stands back and the pad calls those methods instead. refresh copies the
 * stored text to the Text component, and emitOver draws the caret behind it. Focus is recorded
 * both in focused_ and in the UiModule, so the two are changed together.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/number_pad.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace ls {

void InputField::reflect(Reflector<InputField>& r) {
    reflectSelectable(r);
    r.field("textComponent", &InputField::textComponent);
    r.field("placeholder", &InputField::placeholder);
    r.field("contentType", &InputField::contentType, {"standard", "integer"});
    r.field("characterLimit", &InputField::characterLimit);
    r.field("useNumberPad", &InputField::useNumberPad);
    r.field("caretColor", &InputField::caretColor);
    r.field("caretWidth", &InputField::caretWidth);
    r.field("onValueChanged", &InputField::onValueChanged);
    r.field("onEndEdit", &InputField::onEndEdit);
    // A property rather than a field, so a text set by reflection goes through setText and its
    // limit.
    r.property("text", &InputField::text, &InputField::setText);
    r.method("activate", &InputField::activate);
    r.method("deactivate", &InputField::deactivate);
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; counting all the others counts characters, so "é"
    // (C3 A9) gives 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
// The UTF-8 characters of `s`, one string each.
std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        // A stray continuation byte at the very start opens an entry too, since back() needs one
        // to exist. The list is therefore never shorter than utf8Length(s).
        if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back().push_back(static_cast<char>(c));
    }
    return out;
}
} // namespace

void InputField::awake() {
    Selectable::awake();
    if (characterLimit < 0) {
        Log::error(gameObject().path() + ": InputField characterLimit " +
                   std::to_string(characterLimit) + " is negative; no limit");
        characterLimit = 0;
    }
    if (!textComponent) {
        // The first Text below, skipping the placeholder.
        for (Text* t : gameObject().getComponentsInChildren<Text>(true))
            if (!(placeholder == t)) {
                textComponent = t;
                break;
            }
    }
    // The text may have been set before characterLimit got its value, so the limit is applied
    // again here.
    setText(text_);
}

void InputField::setText(const std::string& s) {
    if (characterLimit > 0 && utf8Length(s) > static_cast<size_t>(characterLimit)) {
        // awake passes text_ itself as `s`, so the characters are copied out before text_ is
        // cleared.
        auto chars = utf8Chars(s);
        text_.clear();
        for (int i = 0; i < characterLimit; ++i)
            text_ += chars[static_cast<size_t>(i)];
    } else {
        text_ = s;
    }
}

bool InputField::type(const std::string& utf8) {
    bool changed = false;
    for (const std::string& ch : utf8Chars(utf8)) {
        // Checked per character, so a long paste is cut and not refused: with limit 3, "12" plus
        // "345" gives "123".
        if (characterLimit > 0 && utf8Length(text_) >= static_cast<size_t>(characterLimit)) break;
        if (contentType == ContentType::Integer) {
            bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A minus counts only as the first character: "4-2" typed into an empty field leaves
            // "42".
            bool sign = ch == "-" && text_.empty();
            if (!digit && !sign) continue;
        } else if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) {
            continue; // control characters (a pasted newline)
        }
        text_ += ch;
        changed = true;
    }
    // One event for the whole call, however many characters went in.
    if (changed) onValueChanged.invoke();
    return changed;
}

bool InputField::backspace() {
    if (text_.empty()) return false;
    auto chars = utf8Chars(text_);
    // Drops all bytes of the last character: "aé" shrinks from 3 bytes to 1.
    text_.resize(text_.size() - chars.back().size());
    onValueChanged.invoke();
    return true;
}

void InputField::activate() {
    if (!isInteractable()) return;
    if (!focused_) {
        focused_ = true;
        focusedAt_ = Time::state().unscaledTime;
        if (auto* ui = UiModule::current()) ui->setFocus(this);
    }
    // Also runs when the field already has focus; the pad then starts over, with the current text
    // as the one a cancel restores.
    if (useNumberPad) NumberPad::openFor(*this);
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the event, so an onEndEdit handler that calls deactivate again returns at
    // once.
    focused_ = false;
    if (auto* ui = UiModule::current()) ui->setFocus(nullptr, this);
    onEndEdit.invoke();
}

void InputField::onDisable() {
    // Focus does not survive being hidden; no end-of-edit call then.
    if (focused_) {
        focused_ = false;
        if (auto* ui = UiModule::current()) ui->setFocus(nullptr, this);
    }
}

void InputField::pointerDown(Vec2 at) {
    Selectable::pointerDown(at);
    activate();
}

void InputField::tick() {
    if (!focused_) return;
    if (NumberPad::visibleFor(*this)) return; // the pad takes the keys meanwhile
    InputState& in = Input::state();
    // Typed text goes in before "return" is looked at, so onEndEdit sees characters from the same
    // frame.
    if (!in.typedText.empty()) type(in.typedText);
    if (in.keysDown.count("backspace")) backspace();
    if (in.keysDown.count("return") || in.keysDown.count("escape")) deactivate();
}

void InputField::refresh() {
    Selectable::refresh();
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->setEnabled(text_.empty());
}

void InputField::emitOver(Draw2DList& list, const UiFrame&) const {
    if (!focused_ || !textComponent) return;
    // Blink: shown for the first half of each 1.06 s from focusing.
    double phase = std::fmod(Time::state().unscaledTime - focusedAt_, 1.06);
    if (phase > 0.53) return;
    auto* rt = textComponent->getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float unit = rt->frame().unit();
    float px = textComponent->fittedFontSize(rt->size().x) * unit;
    float w = text_.empty() ? 0 : Draw2D::measureText(text_, px, textComponent->bold).x;
    // The caret stands at the text's right end. For a rectangle at x 100, 300 wide, and a text 80
    // wide: left gives 180, right 400, centred 290.
    float x = textComponent->alignment == TextAlign::Left    ? r.x + w
              : textComponent->alignment == TextAlign::Right ? r.x + r.w
                                                             : r.center().x + 0.5f * w;
    float h = px * 1.15f;
    // At least one pixel, so a thin caret still shows on a small canvas.
    float cw = std::max(1.0f, caretWidth * unit);
    list.image({x + 3 * unit, r.center().y - 0.5f * h, cw, h}, caretColor);
}

LS_COMPONENT_TYPE(InputField)

} // namespace ls
