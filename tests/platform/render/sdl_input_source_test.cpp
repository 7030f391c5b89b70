/*
 * Hands made-up SDL events to SdlInputSource and checks what they leave in the InputState and in
 * the requests to the window. Events go through handle() one at a time and their effects add up,
 * so the order in which a test sends them matters. Presses, releases and focus changes last until
 * beginFrame(), which tests call by hand to start a new frame. The stick is worked out separately
 * by updateStick(), which has to run after the key or controller events it should reflect.
 * Table-driven tests build a fresh Feed for a case when held keys or flags from the last one would
 * spoil it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>

#include "platform/input/input.h"
#include "platform/input/sdl_input_source.h"

namespace ls {
namespace {

// The source under test together with the two things it writes to, all kept for the whole test, so
// a later event sees the state earlier ones left. The helpers build zeroed events and fill in just
// the fields a test cares about.
struct Feed {
    SdlInputSource src;
    InputState in;
    SdlInputSource::Requests req;
    Feed() { src.setSizes({540, 960}, {1080, 1920}); } // a HiDPI window: 2 pixels per unit
    void send(const SDL_Event& e) { src.handle(e, in, req); }
    // Positions are in window units from the top left, as SDL reports them. The button is ignored
    // for motion events.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields must be written through the member that the type
        // selects.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        send(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // window units.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        send(e);
    }
};

TEST(SdlInputSource, MouseIsThePrimaryPointerInPixelsFromTheBottomLeft) {
    Feed f;
    f.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    EXPECT_TRUE(f.in.pointerDown);
    EXPECT_TRUE(f.in.pointerHeld);
    // (10, 20) in window units is (20, 40) in pixels, and y is then turned over: 1920 - 40 = 1880.
    EXPECT_EQ(f.in.pointerPosition, Vec2(20, 1920 - 40));
    f.mouse(SDL_MOUSEMOTION, 100, 0);
    // The top edge, y 0, becomes the full height of 1920.
    EXPECT_EQ(f.in.pointerPosition, Vec2(200, 1920));
    f.mouse(SDL_MOUSEBUTTONUP, 100, 0);
    EXPECT_TRUE(f.in.pointerUp);
    EXPECT_FALSE(f.in.pointerHeld);
}

TEST(SdlInputSource, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Feed f;
    f.mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    // SDL marks mouse events it makes from touches with this id. Taking them as well would count
    // one touch twice, since the finger events arrive too.
    f.mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(f.in.pointerDown);
    EXPECT_FALSE(f.in.pointerHeld);
}

TEST(SdlInputSource, TheFirstFingerIsThePrimaryPointer) {
    Feed f;
    f.finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    EXPECT_TRUE(f.in.pointerDown);
    // 0.5 * 1080 = 540 across; 0.25 * 1920 = 480 down from the top, which is 1440 from the bottom.
    EXPECT_EQ(f.in.pointerPosition, Vec2(540, 1440));
    f.finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger
    f.finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    EXPECT_EQ(f.in.pointerPosition, Vec2(540, 1440));
    f.finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    EXPECT_TRUE(f.in.pointerHeld) << "lifting another finger does not release";
    f.mouse(SDL_MOUSEMOTION, 0, 0); // a real mouse moving during a touch
    EXPECT_EQ(f.in.pointerPosition, Vec2(540, 1440));
    // The release carries a position of its own, which the pointer takes: halfway down is 960.
    f.finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_TRUE(f.in.pointerUp);
    EXPECT_EQ(f.in.pointerPosition, Vec2(540, 960));
}

TEST(SdlInputSource, KeysGoByLowerCaseName) {
    struct Case {
        SDL_Keycode code;
        const char* name;
    } cases[] = {{SDLK_a, "a"},           {SDLK_n, "n"},           {SDLK_LEFT, "left"},
                 {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},         {SDLK_DOWN, "down"},
                 {SDLK_w, "w"},           {SDLK_s, "s"},           {SDLK_d, "d"},
                 {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"}, {SDLK_BACKSPACE, "backspace"},
                 {SDLK_SPACE, "space"},   {SDLK_F11, "f11"}};
    // Names are what scripts and tests look up in the key sets, so letters must come out in lower
    // case and special keys as whole words.
    for (auto& c : cases)
        EXPECT_EQ(SdlInputSource::keyName(c.code), c.name);

    Feed f;
    f.key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(f.in.keysDown.count("escape"));
    // Clears the first press; without it the name would still be in keysDown and the check on the
    // repeat would prove nothing.
    f.in.beginFrame();
    f.key(SDL_KEYDOWN, SDLK_ESCAPE, true); // auto-repeat is not a new press
    EXPECT_FALSE(f.in.keysDown.count("escape"));
    f.key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(f.in.keysUp.count("escape"));
    // Escape must not ask for full screen; F11 does, and it goes to the requests.
    EXPECT_FALSE(f.req.toggleFullscreen);
    f.key(SDL_KEYDOWN, SDLK_F11);
    EXPECT_TRUE(f.req.toggleFullscreen);
}

TEST(SdlInputSource, TypedTextQuitAndResize) {
    Feed f;
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "4");
    // SDL may split typing over several events, so the text has to be appended in order: "4" and
    // then "2" give "42".
    f.send(t);
    std::strcpy(t.text.text, "2");
    f.send(t);
    EXPECT_EQ(f.in.typedText, "42");
    SDL_Event q{};
    q.type = SDL_QUIT;
    f.send(q);
    EXPECT_TRUE(f.req.quit);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event carries no size here; it merely raises the request.
    f.send(w);
    EXPECT_TRUE(f.req.resized);
}

// Opposite keys cancel out, and two keys at a right angle are scaled to length 1: 1 / sqrt(2) is
// about 0.7071 on both axes.
TEST(SdlInputSource, ArrowsAndWasdPushTheStick) {
    struct Case {
        std::vector<SDL_Keycode> keys;
        Vec2 stick;
    } cases[] = {
        {{SDLK_LEFT}, {-1, 0}},
        {{SDLK_d}, {1, 0}},
        {{SDLK_w}, {0, 1}},
        {{SDLK_DOWN}, {0, -1}},
        {{SDLK_UP, SDLK_RIGHT}, {0.7071f, 0.7071f}},
        {{SDLK_a, SDLK_d}, {0, 0}},
        {{}, {0, 0}},
    };
    for (auto& c : cases) {
        // A new Feed for each case, as keys held in the last one would still push the stick.
        Feed f;
        for (auto k : c.keys)
            f.key(SDL_KEYDOWN, k);
        f.src.updateStick(f.in);
        EXPECT_NEAR(f.in.stick.x, c.stick.x, 1e-3);
        EXPECT_NEAR(f.in.stick.y, c.stick.y, 1e-3);
    }
    Feed scripted;
    scripted.in.stick = {0.3f, 0.4f};
    // With this flag set, updateStick() must leave the stick alone even while a key is held.
    scripted.in.scriptStick = true;
    scripted.key(SDL_KEYDOWN, SDLK_LEFT);
    scripted.src.updateStick(scripted.in);
    EXPECT_EQ(scripted.in.stick, Vec2(0.3f, 0.4f)) << "a script's stick is not overridden by keys";
}

TEST(SdlInputSource, FocusAndBackgroundEventsReachTheInputUnlessTurnedOff) {
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
        bool lost, gained;
    };
    const Case cases[] = {
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true, false},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true, false},
        {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false, true},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false, true},
        {"to the background", SDL_APP_WILLENTERBACKGROUND, 0, true, false},
        {"back to the foreground", SDL_APP_DIDENTERFOREGROUND, 0, false, true},
        {"moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false, false},
    };
    // Each event is sent with following on and off; turned off, neither flag may be set. The
    // "moved" case shows that other window events set no flag even when it is on.
    for (bool follow : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (follow ? "" : ", turned off"));
            Feed f;
            f.src.setFollowFocus(follow);
            SDL_Event e{};
            e.type = c.type;
            e.window.event = c.windowEvent;
            f.send(e);
            EXPECT_EQ(f.in.focusLost, follow && c.lost);
            EXPECT_EQ(f.in.focusGained, follow && c.gained);
            f.in.beginFrame();
            EXPECT_FALSE(f.in.focusLost || f.in.focusGained) << "one frame only";
        }
}

// Follows one controller from being plugged in to being pulled out. The steps build on each other:
// the stick stays pushed and button A stays held until the removal, which must undo both.
TEST(SdlInputSource, ControllersPressKeysPushTheStickAndLetGoWhenUnplugged) {
    Feed f;
    auto pad = [&](Uint32 type, int which = 0) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        f.send(e);
    };
    auto button = [&](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        f.send(e);
    };
    auto axis = [&](Uint8 a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = v;
        f.send(e);
        // Axis events on their own do not settle the stick, so it is worked out again after each
        // one.
        f.src.updateStick(f.in);
    };
    pad(SDL_CONTROLLERDEVICEADDED);
    EXPECT_EQ(f.src.padCount(), 1);
    pad(SDL_CONTROLLERDEVICEADDED); // the same device again: still one
    EXPECT_EQ(f.src.padCount(), 1);

    struct Case {
        Uint8 button;
        const char* key;
    };
    // Buttons become key names with a "gamepad " prefix, so they use the same key sets as the
    // keyboard. A is named by its place, south.
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, "gamepad south"},
                   Case{SDL_CONTROLLER_BUTTON_START, "gamepad start"},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "gamepad up"},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "gamepad left"}}) {
        SCOPED_TRACE(c.key);
        button(SDL_CONTROLLERBUTTONDOWN, c.button);
        EXPECT_TRUE(f.in.keysDown.count(c.key));
        button(SDL_CONTROLLERBUTTONUP, c.button);
        EXPECT_TRUE(f.in.keysUp.count(c.key));
        f.in.beginFrame();
    }

    // SDL's vertical axis grows downwards while the stick's y grows upwards, so -32767 becomes +1.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed away from the player
    EXPECT_NEAR(f.in.stick.y, 1, 1e-3);
    // 3000 of 32767 is about 0.09, too little to count as a push.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
    EXPECT_EQ(f.in.stick.x, 0);
    // The vertical axis is still at its end, so the raw stick would be (1, 1) with length 1.41; it
    // is cut back to length 1.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_NEAR(glm::length(f.in.stick), 1, 1e-3) << "a diagonal stays inside the circle";

    // No button-up follows, so the removal itself has to release the key.
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    // No real device in a test: SDL names the unopened one -1.
    pad(SDL_CONTROLLERDEVICEREMOVED, -1);
    f.src.updateStick(f.in);
    EXPECT_EQ(f.src.padCount(), 0);
    EXPECT_FALSE(f.in.keysHeld.count("gamepad south")) << "unplugged mid-press";
    EXPECT_EQ(f.in.stick, Vec2(0, 0));
}

} // namespace
} // namespace ls
