// Input state of one frame: the primary pointer (mouse or first touch, screen
// pixels, origin bottom-left), keys by name ("a", "n", "left", "space",
// "escape"...), text typed this frame, and a stick push from the keyboard or a
// script. Game code reads only this; the sources (SDL, script, bot) fill it.
#pragma once

#include <set>
#include <string>

#include "platform/core/math.h"

namespace ls {

struct InputState {
    // Pointer: down and up are true for the one frame the change happens in.
    bool pointerDown = false;
    bool pointerHeld = false;
    bool pointerUp = false;
    Vec2 pointerPosition{0, 0};
    std::set<std::string> keysDown, keysHeld, keysUp;
    std::string typedText;
    // The window lost or regained the player's attention this frame (focus,
    // minimised, the app sent to the background), from SDL or a script.
    bool focusLost = false;
    bool focusGained = false;
    // Extra push for on-screen joysticks (arrow keys, WASD, script), −1…1.
    Vec2 stick{0, 0};
    bool scriptStick = false; // the script set `stick`; keys do not override it
    Vec2 screenSize{1080, 1920};
    // Set by the UI when a press landed on an interactable widget: the 3D
    // world (pointer hooks on colliders) then ignores that press. Components
    // reading the raw pointer still see it.
    bool pointerTakenByUi = false;
    // Set by a full-screen layer above the game UI (an ad) for this frame:
    // controller presses do not reach the game's buttons under it.
    bool screenCovered = false;
    // The same edges gathered since the previous physics step. A frame runs
    // zero, one or two steps, so a press read in fixedUpdate would be lost
    // in a frame without a step; Input:: hands these out inside a step.
    bool stepPointerDown = false;
    bool stepPointerUp = false;
    std::set<std::string> stepKeysDown, stepKeysUp;

    // Clears the one-frame edges; held state and step edges carry over.
    void beginFrame();
    // Clears the step edges: the step that could see them has run.
    void endPhysicsStep();
    // Forgets every edge of the frame and since the last step, and leaves a
    // held press to the UI: they were meant for a layer that is gone now.
    void dropEdges();
    void press(Vec2 at);
    void move(Vec2 at) { pointerPosition = at; }
    void release(Vec2 at);
    void keyPress(const std::string& name);
    void keyRelease(const std::string& name);
};

// Inside a physics step the edges are those since the previous step;
// elsewhere they are this frame's.
namespace Input {
InputState& state();
bool pointerDown();
bool pointerHeld();
bool pointerUp();
Vec2 pointerPosition();
bool keyDown(const std::string& name); // went down this frame
bool key(const std::string& name);     // held
bool keyUp(const std::string& name);
const std::string& typedText();
Vec2 screenSize();
} // namespace Input

} // namespace ls
