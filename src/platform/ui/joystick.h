// Joystick: an on-screen stick with a fixed base. Dragging from the base
// moves the handle with the pointer (up to handleRange of the base's radius)
// and gives axes in −1…1; releasing brings both back to 0. Without a drag,
// the input state's stick and the keys (arrows, WASD) push it.
#pragma once

#include "platform/ui/selectable.h"

namespace ls {

class RectTransform;

class Joystick final : public Selectable {
    LS_COMPONENT(Joystick)
public:
    Ref<RectTransform> handle; // default: the first child's RectTransform
    float handleRange = 1;     // how far the handle travels, in base radii
    float deadZone = 0;        // pushes shorter than this (0…1) read 0
    bool keyboard = true;      // arrows, WASD and the input state's stick push it
    static void reflect(Reflector<Joystick>& r);

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 direction() const { return axes_; }
    bool dragging() const { return pressed_; }

    void awake() override;
    void onDisable() override;
    void pointerDown(Vec2 at) override;
    void pointerDrag(Vec2 at, bool over) override;
    void pointerUp(Vec2 at, bool over) override;
    void pointerCancel() override;
    void tick() override;
    void refresh() override;

private:
    void setFromPointer(Vec2 at);
    Vec2 shaped(Vec2 v) const; // length capped at 1, dead zone applied
    Vec2 axes_{0, 0};
};

} // namespace ls
