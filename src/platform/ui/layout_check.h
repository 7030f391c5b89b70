// LayoutCheck: with --layout-check, reads each frame's UI draw lists and
// writes to the trace, once per scene and fault, what a player would see
// collide: a text wider or taller than its rectangle ("overflow"), two
// texts or controls drawn over each other where neither is the other's
// backing (an ancestor in the canvas tree) ("overlap"), an image drawn
// over a text or control it does not belong to ("covered"), a text with no
// opaque image under all of it ("backing"), and a text or
// control over the camera's subject, the objects marked CameraSubject
// ("subject"). A dim or loading screen over the whole screen
// puts what lies below out of play, and makes what is above it a modal card
// that may cover the subject. Records: {"k":"layout","fault":...,"scene":...,
// "a":PATH,"b":PATH or where,"text":...}, and {"k":"layoutChecked",
// "scene":...} on the first frame checked in each scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/render/draw2d.h"

namespace ls {

struct LayoutFault {
    std::string fault, a, b, text;
};

namespace LayoutCheck {
// The faults of this frame's screen lists (the UI's, order 0).
std::vector<LayoutFault> faults();
// A text's drawn extent inside its rectangle, as the renderer places it.
Rect inkOf(const Draw2DItem& text);
// The module that writes the faults to the trace (--layout-check).
std::unique_ptr<Module> makeModule();
} // namespace LayoutCheck

} // namespace ls
