/*
 * Turns SDL events into the frame's input state: pointer, keys, typed text, focus and stick. poll
 * drains the queue through handle, one event at a time, then lets updateStick work out the stick
 * from what is held by then. The open pads, the primary finger and the last pad stick position
 * outlive a frame, because SDL reports changes and not states. Pointer positions depend on the
 * sizes last given to setSizes.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/input/input.h"

namespace ls {

// SDL's own key name, lowered byte by byte, so "Left" becomes "left". The cast to unsigned char
// matters because tolower is undefined for negative values, which bytes of a non-ASCII name can
// be.
std::string SdlInputSource::keyName(int32_t code) {
    std::string n = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// A handle is null when the pad could not be opened, so only real ones are closed.
SdlInputSource::~SdlInputSource() {
    for (auto& [id, pad] : pads_)
        if (pad) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

std::string SdlInputSource::padButtonName(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return "gamepad south";
    case SDL_CONTROLLER_BUTTON_START:
        return "gamepad start";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "gamepad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "gamepad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "gamepad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "gamepad right";
    default:
        return "";
    }
}

// An added event carries a device index while a removed one carries an instance id, so the pad is
// stored under its instance id. If opening fails, the id comes from the device index and a null
// handle is stored.
void SdlInputSource::padAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    int32_t id = pad ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))
                     : SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto& p : pads_)
        if (p.first == id) {
            // SDL counts opens of the same controller, so this close undoes only the open made
            // above and the stored handle stays valid.
            if (pad) SDL_GameControllerClose(pad); // already open
            return;
        }
    pads_.emplace_back(id, pad);
}

void SdlInputSource::padRemoved(int32_t id, InputState& in) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->first == id) {
            if (it->second) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            pads_.erase(it);
            break;
        }
    // Button names and padStick_ are shared by all pads, so they are cleared only when the last
    // pad has gone.
    if (!pads_.empty()) return;
    // Unplugged mid-press: nothing stays held or pushed.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        std::string n = padButtonName(b);
        if (!n.empty() && in.keysHeld.count(n)) in.keyRelease(n);
    }
    padStick_ = {0, 0};
}

// Scales window units to pixels and flips y. With a 540x960 window and 1080x1920 pixels, (270,
// 240) becomes (540, 1440). A window side of zero gives scale 1 instead of a division by zero.
Vec2 SdlInputSource::toPixels(float x, float y) const {
    float sx = windowSize_.x > 0 ? pixelSize_.x / windowSize_.x : 1;
    float sy = windowSize_.y > 0 ? pixelSize_.y / windowSize_.y : 1;
    return {x * sx, pixelSize_.y - y * sy};
}

void SdlInputSource::handle(const SDL_Event& e, InputState& in, Requests& req) {
    switch (e.type) {
    case SDL_QUIT:
        req.quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED)
            req.resized = true;
        // Resizes are noted before this check, so they get through even when focus is not
        // followed.
        if (!followFocus_) break;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            in.focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
            in.focusGained = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        if (followFocus_) in.focusLost = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (followFocus_) in.focusGained = true;
        break;
    case SDL_KEYDOWN:
        // SDL repeats key-down events while a key is held; only the first counts as a press.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) req.toggleFullscreen = true;
        in.keyPress(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        in.keyRelease(keyName(e.key.keysym.sym));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(e.cdevice.which, in);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        std::string n = padButtonName(e.cbutton.button);
        if (n.empty()) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            in.keyPress(n);
        else
            in.keyRelease(n);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // The axis runs from -32768 to 32767, so the lowest value lands just past -1 and needs the
        // clamp. A reading of 6000 gives about 0.18 and counts as rest; 8000 gives about 0.24 and
        // is kept as it is.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        v = std::max(-1.0f, std::min(1.0f, v));
        if (std::abs(v) < kStickDeadZone) v = 0;
        // SDL's y grows downwards; the joystick's grows upwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = v;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -v;
        break;
    }
    case SDL_TEXTINPUT:
        in.typedText += e.text.text;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.press(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.release(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // While a finger is the primary pointer, a real mouse must not move it too.
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        in.move(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (finger_ >= 0) break; // later fingers are not the primary pointer
        finger_ = e.tfinger.fingerId;
        // Finger positions run from 0 to 1 across the window, so they are brought to window units
        // before toPixels.
        in.press(toPixels(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.fingerId != finger_) break;
        in.move(toPixels(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.fingerId != finger_) break;
        // The next finger to go down becomes the pointer; one already resting on the screen does
        // not take over.
        finger_ = -1;
        in.release(toPixels(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
        break;
    default:
        break;
    }
}

void SdlInputSource::updateStick(InputState& in) const {
    if (in.scriptStick) return;
    auto held = [&](const char* a, const char* b) {
        return in.keysHeld.count(a) || in.keysHeld.count(b);
    };
    // Opposite keys cancel out: left and right together give 0.
    Vec2 s(0);
    if (held("left", "a")) s.x -= 1;
    if (held("right", "d")) s.x += 1;
    if (held("up", "w")) s.y += 1;
    if (held("down", "s")) s.y -= 1;
    if (padStick_ != Vec2(0, 0)) s = padStick_; // the stick wins over keys
    // Diagonals stay inside the stick's circle.
    float len = glm::length(s);
    // Up and right give (1, 1), of length 1.41, which becomes about (0.71, 0.71); a half push is
    // shorter than 1 and keeps its strength.
    in.stick = len > 1 ? s / len : s;
}

SdlInputSource::Requests SdlInputSource::poll(InputState& in) {
    Requests req;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e, in, req);
    updateStick(in);
    return req;
}

} // namespace ls
