/*
 * Turns presses and releases into held flags and edges, and answers the game's queries from them.
 * Each edge is stored twice, for the frame and for the physics step, because the two are cleared
 * at different times; the Input functions choose the set by whether a fixed step is running.
 */
#include "platform/input/input.h"

#include "platform/core/engine_context.h"
#include "platform/core/time.h"

namespace ls {

void InputState::beginFrame() {
    pointerDown = pointerUp = false;
    // The UI keeps its claim through the frame of the release; it lapses at the next frame that
    // begins with the pointer up.
    if (!pointerHeld) pointerTakenByUi = false;
    keysDown.clear();
    keysUp.clear();
    typedText.clear();
    focusLost = focusGained = false;
    screenCovered = false;
}

void InputState::endPhysicsStep() {
    stepPointerDown = stepPointerUp = false;
    stepKeysDown.clear();
    stepKeysUp.clear();
}

void InputState::dropEdges() {
    pointerDown = pointerUp = false;
    keysDown.clear();
    keysUp.clear();
    endPhysicsStep();
    if (pointerHeld) pointerTakenByUi = true;
}

void InputState::press(Vec2 at) {
    pointerPosition = at;
    // A second press while held only moves the pointer and makes no new edge.
    if (!pointerHeld) pointerDown = stepPointerDown = true;
    pointerHeld = true;
}

void InputState::release(Vec2 at) {
    pointerPosition = at;
    if (pointerHeld) pointerUp = stepPointerUp = true;
    pointerHeld = false;
}

void InputState::keyPress(const std::string& name) {
    if (!keysHeld.count(name)) {
        keysDown.insert(name);
        stepKeysDown.insert(name);
    }
    keysHeld.insert(name);
}

void InputState::keyRelease(const std::string& name) {
    // erase returns how many keys it removed, so releasing a key that was not held leaves no edge.
    if (keysHeld.erase(name)) {
        keysUp.insert(name);
        stepKeysUp.insert(name);
    }
}

namespace Input {
InputState& state() {
    return *context().input;
}
namespace input_edges {
bool inStep() {
    return Time::state().inFixedStep;
}
} // namespace input_edges
using input_edges::inStep;
bool pointerDown() {
    return inStep() ? state().stepPointerDown : state().pointerDown;
}
bool pointerHeld() {
    return state().pointerHeld;
}
bool pointerUp() {
    return inStep() ? state().stepPointerUp : state().pointerUp;
}
Vec2 pointerPosition() {
    return state().pointerPosition;
}
bool keyDown(const std::string& n) {
    return (inStep() ? state().stepKeysDown : state().keysDown).count(n) > 0;
}
bool key(const std::string& n) {
    return state().keysHeld.count(n) > 0;
}
bool keyUp(const std::string& n) {
    return (inStep() ? state().stepKeysUp : state().keysUp).count(n) > 0;
}
const std::string& typedText() {
    return state().typedText;
}
Vec2 screenSize() {
    return state().screenSize;
}
} // namespace Input

} // namespace ls
