/*
 * Enters a number on the menu's pad and then presses play, as a state machine that moves at most
 * one step a call. Taps are handed to finger_, and drive() plays a gesture to its end before it
 * looks at step_ again, so a state judges the menu only after the last tap is over. Type falls
 * back to OpenPad when the pad closes early, and OpenPad skips to Play when the field cannot be
 * tapped.
 */
#include "bots/MenuBot.h"

#include "bots/BotSight.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"
#include "platform/ui/input_field.h"
#include "platform/ui/number_pad.h"

namespace game {
using namespace ls;

bool MenuBot::tapKey(InputState& input, char code) {
    for (auto& k : NumberPad::keys(input.screenSize))
        if (k.code == code) {
            finger_.tap(k.rect.center());
            return true;
        }
    return false;
}

bool MenuBot::tapObject(const char* path) {
    auto at = shownOnScreen(path) ? screenPoint(path) : std::nullopt;
    if (!at) return false;
    finger_.tap(*at);
    return true;
}

void MenuBot::drive(InputState& input) {
    if (finger_.playing()) {
        finger_.play(input);
        return;
    }
    switch (step_) {
    case Step::Settle:
        if (!shownOnScreen(kPlay)) return;
        settled_ += Time::unscaledDeltaTime();
        if (settled_ >= kSettleSeconds) step_ = Step::OpenPad;
        return;
    case Step::OpenPad:
        // The field is tapped again on later passes until the pad is up; only then does typing
        // begin.
        if (NumberPad::visible())
            step_ = Step::Type;
        else if (!tapObject(kField))
            step_ = Step::Play; // no number to enter on this menu
        return;
    case Step::Type: {
        if (!NumberPad::visible()) { // closed under the bot: open it again
            typed_ = 0;
            step_ = Step::OpenPad;
            return;
        }
        GameObject* g = world().findPath(kField);
        auto* field = g ? g->getComponent<InputField>() : nullptr;
        // What the field shows before the first digit goes first.
        if (typed_ == 0 && field && !field->text().empty()) {
            // One erase tap a pass, until the field reads empty. The check on typed_ keeps the bot
            // from erasing its own digits.
            tapKey(input, '<');
            return;
        }
        if (typed_ < number_.size()) {
            // The count moves on only when the key was found, so no digit is skipped.
            if (tapKey(input, number_[typed_])) ++typed_;
            return;
        }
        tapKey(input, '=');
        step_ = Step::Close;
        return;
    }
    case Step::Close:
        if (!NumberPad::visible()) step_ = Step::Play;
        return;
    case Step::Play:
        if (tapObject(kPlay)) step_ = Step::Done;
        return;
    case Step::Done:
        return;
    }
}

} // namespace game
