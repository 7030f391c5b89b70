#include "platform/input/sdl_input_source.h"

#include <SDL.h>
#include <cctype>

#include "platform/input/input.h"

namespace ls {

std::string SdlInputSource::keyName(int32_t code) {
    std::string n = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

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
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) req.toggleFullscreen = true;
        in.keyPress(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        in.keyRelease(keyName(e.key.keysym.sym));
        break;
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
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        in.move(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (finger_ >= 0) break; // later fingers are not the primary pointer
        finger_ = e.tfinger.fingerId;
        in.press(toPixels(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.fingerId != finger_) break;
        in.move(toPixels(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.fingerId != finger_) break;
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
    Vec2 s(0);
    if (held("left", "a")) s.x -= 1;
    if (held("right", "d")) s.x += 1;
    if (held("up", "w")) s.y += 1;
    if (held("down", "s")) s.y -= 1;
    // Diagonals stay inside the stick's circle.
    float len = glm::length(s);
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
