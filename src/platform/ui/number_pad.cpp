/*
 * Runs one shared number pad, drawn as a sheet over the bottom of the screen. Pointer and key
 * input both lead to press, which edits the bound InputField, or the pad's own text when there is
 * none. Done, cancel and a tap outside all end in close, which records how the pad ended and
 * finishes the field's edit. Drawing and hit testing take their rectangles from the same sheet and
 * keys functions, so a key is pressed where it is seen.
 */
#include "platform/ui/number_pad.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/services/banner_view.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_style.h"

namespace ls {

NumberPad& NumberPad::self() {
    static NumberPad pad;
    return pad;
}

void NumberPad::reset() {
    // Does not go through close, so a bound field is neither restored nor deactivated.
    self() = NumberPad();
}

void NumberPad::open(const std::string& text, int characterLimit) {
    NumberPad& p = self();
    p.status_ = Status::Visible;
    // initial_ keeps the starting text, which close gives back to the field on a cancel.
    p.text_ = p.initial_ = text;
    p.limit_ = std::max(0, characterLimit);
    p.field_.reset();
    p.held_ = 0;
}

void NumberPad::openFor(InputField& field) {
    open(field.text(), field.characterLimit);
    // Must follow open, which unbinds any field.
    self().field_ = &field;
}

void NumberPad::finish() {
    self().close(Status::Done);
}
void NumberPad::cancel() {
    self().close(Status::Canceled);
}
bool NumberPad::visible() {
    return self().status_ == Status::Visible;
}
bool NumberPad::visibleFor(const InputField& field) {
    return visible() && self().field_ == &field;
}
NumberPad::Status NumberPad::status() {
    return self().status_;
}
const std::string& NumberPad::text() {
    return self().text_;
}

void NumberPad::close(Status how) {
    // Closing a pad that isn't open does nothing, so the status of the last session stays
    // readable.
    if (status_ != Status::Visible) return;
    status_ = how;
    held_ = 0;
    // The pad's own state is settled before the field is called: deactivate runs onEndEdit, and a
    // handler that opens the pad again must not have its new field unbound afterwards.
    Ref<InputField> f = field_;
    field_.reset();
    if (!f) return;
    // Restored before deactivate, so onEndEdit handlers read the old text. setText raises no
    // onValueChanged.
    if (how == Status::Canceled) f->setText(initial_);
    f->deactivate();
}

void NumberPad::press(char code) {
    if (code == '=') return close(Status::Done);
    if (InputField* f = field_.get()) {
        if (code == '<')
            f->backspace();
        else
            f->type(std::string(1, code));
        // Read back because the field may refuse a character for its content type or limit; the
        // pad shows what the field really holds.
        text_ = f->text();
        return;
    }
    if (code == '<') {
        if (!text_.empty()) text_.pop_back();
    } else if (limit_ == 0 || text_.size() < static_cast<size_t>(limit_)) {
        text_.push_back(code);
    }
}

namespace number_pad {
// The strip a bottom banner covers: the sheet reaches under it, its keys
// stay above it, so no tap meant for a key lands on an ad.
float bannerBand(Vec2 screen) {
    return BannerView::area(AdSize::banner(), AdPosition::Bottom, screen).h;
}
} // namespace number_pad

Rect NumberPad::sheet(Vec2 screen) {
    float s = ui_style::canvasScale(screen);
    // Y runs upward from the screen's bottom edge. At scale 0.5 with a band of 100 pixels the
    // sheet is 550 high.
    return {0, 0, screen.x, 900 * s + number_pad::bannerBand(screen)};
}

std::vector<NumberPad::Key> NumberPad::keys(Vec2 screen) {
    float s = ui_style::canvasScale(screen);
    Rect sh = sheet(screen);
    float m = 40 * s, g = 22 * s;
    // Leaves room for the margin, the display and a gap; the 40 and 150 must match the display
    // rectangle in emit. At scale 1 without a banner, top is 674, bottom 40 and each key 142 high,
    // so the last row starts exactly at 40. A banner raises top and bottom alike, leaving the key
    // size unchanged.
    float top = sh.h - m - 150 * s - 36 * s;
    float bottom = number_pad::bannerBand(screen) + m;
    float kw = (screen.x - 2 * m - 2 * g) / 3, kh = (top - bottom - 3 * g) / 4;
    static const char* labels[4][3] = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"\u2190", "0", "Done"}};
    // Matched to labels by position, so a key moved in one table must move in the other.
    static const char codes[4][3] = {
        {'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}, {'<', '0', '='}};
    std::vector<Key> out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            out.push_back(
                {{m + static_cast<float>(col) * (kw + g),
                  top - static_cast<float>(row + 1) * kh - static_cast<float>(row) * g, kw, kh},
                 labels[row][col],
                 codes[row][col]});
    return out;
}

bool NumberPad::handlePointer(const InputState& in) {
    NumberPad& p = self();
    if (p.status_ != Status::Visible) return false;
    Vec2 screen = in.screenSize, at = in.pointerPosition;
    auto keyAt = [&](Vec2 pt) -> char {
        for (auto& k : keys(screen))
            if (k.rect.contains(pt)) return k.code;
        return 0;
    };
    bool onSheet = sheet(screen).contains(at);
    if (in.pointerDown) {
        if (!onSheet) {
            // Tapping away keeps what was typed, like a phone keyboard.
            p.close(Status::Done);
            return false;
        }
        // 0 when the press falls between keys; no key has that code.
        p.held_ = keyAt(at);
    }
    if (in.pointerUp && p.held_) {
        char code = p.held_;
        p.held_ = 0;
        // A key acts on release, and only if the pointer is still on it, so sliding off calls the
        // press back.
        if (keyAt(at) == code) p.press(code);
        return true;
    }
    // A press that began on a key stays with the pad even when the pointer leaves the sheet.
    return onSheet || p.held_;
}

void NumberPad::handleKeys(const InputState& in) {
    NumberPad& p = self();
    if (p.status_ != Status::Visible) return;
    // Escape comes first and returns, so digits typed in the same frame are dropped.
    if (in.keysDown.count("escape")) return p.close(Status::Canceled);
    for (char c : in.typedText)
        if (c >= '0' && c <= '9') p.press(c);
    if (in.keysDown.count("backspace")) p.press('<');
    // Last, so digits typed in the same frame are in the text before the pad closes.
    if (in.keysDown.count("return")) p.press('=');
}

void NumberPad::emit(Draw2DList& list, Vec2 screen) {
    NumberPad& p = self();
    if (p.status_ != Status::Visible) return;
    using namespace ui_style;
    float s = canvasScale(screen);
    Rect sh = sheet(screen);
    // Drawn first, so the backdrop covers the whole screen but lies beneath the sheet.
    list.image({0, 0, screen.x, screen.y}, kBackdrop);
    // The sheet's rounded top; its lower corners sit below the screen.
    Draw2DItem& bg = list.image({0, -60 * s, screen.x, sh.h + 60 * s}, kSheet);
    bg.shape = ImageShape::Rounded;
    bg.cornerRadius = 48 * s;

    float m = 40 * s;
    Rect display{m, sh.h - m - 150 * s, screen.x - 2 * m, 150 * s};
    Draw2DItem& d = list.image(display, Color::white());
    d.shape = ImageShape::Rounded;
    d.cornerRadius = 28 * s;
    d.outline = kOutline;
    d.outlineWidth = 3 * s;
    bool empty = p.text_.empty();
    list.text(display, empty ? "Enter a number" : p.text_, (empty ? 52 : 76) * s,
              empty ? kMuted : kInk)
        .bold = !empty;

    for (auto& k : keys(screen)) {
        bool done = k.code == '=', del = k.code == '<';
        Color face = done ? kAccent : del ? kKeyDark : Color::white();
        // The held key stays dark until release, even if the pointer has slid off it.
        if (p.held_ == k.code) face = darker(face, 0.85f);
        roundedButton(list, k.rect, face, 26 * s, s);
        Draw2DItem& t =
            list.text(k.rect, k.label, (done ? 52 : 68) * s, done ? Color::white() : kInk);
        t.bold = true;
    }
}

} // namespace ls
