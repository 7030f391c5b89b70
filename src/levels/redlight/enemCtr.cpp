/*
 * Runs the red light, green light cycle as a small state machine in update, which the contestants
 * read through animcor. A cycle counts mytimer down while the bar fills, sets endcount and turns
 * the doll while singagain waits, then startturn brings it back and the flags are cleared for the
 * next round. animcor goes up as the turn begins and comes down only when the doll is back at 349
 * degrees, so contestants are watched during both turns.
 */
#include "levels/redlight/enemCtr.h"

#include "core/show.h"

#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "levels/redlight/PlayerController.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(enemCtr)

void enemCtr::reflect(Reflector<enemCtr>& r) {
    r.field("mytimer", &enemCtr::mytimer);
    r.field("onetime", &enemCtr::onetime);
    r.field("i", &enemCtr::i);
    r.field("a", &enemCtr::a);
    r.field("laser", &enemCtr::laser);
    r.require(needsHud);
}

namespace {
Image* redBar(UiManager* ui) {
    return ui && ui->red ? ui->red->getComponent<Image>() : nullptr;
}
} // namespace

void enemCtr::start() {
    pc = Ref<PlayerController>(world().findObjectOfType<PlayerController>(true));
    timestage = mytimer;
    y_ = wrapAngle360(transform().localEulerAngles().y);
}

float enemCtr::y() const {
    return y_;
}

// The angle is kept here rather than read back from the rotation, so the
// 0…360 rule holds exactly (a read-back of 360 − ε would wrap to 0).
void enemCtr::setY(float y) {
    y_ = wrapAngle360(y);
    transform().setLocalEulerAngles({0, y_, 0});
}

void enemCtr::update() {
    if (!pc || !pc->GmRun) return;
    float dt = Time::deltaTime();
    UiManager* ui = hud_.get();
    if (!firsttime) {
        if (i < 5) ++i;
        firsttime = true;
        if (SoundManager::instance) SoundManager::instance->sPlay("enem", a);
        // The song is played with a before this line raises it, and the raised value shortens the
        // following green: in cycle 1, i is 1 and a becomes 1.2, so the next green lasts 4.7 /
        // 1.2, about 3.9 s. With i capped at 5, a ends at 2 and green at 2.35 s.
        if (a < 2) a = 1 + static_cast<float>(i) * 0.2f;
    }
    if (!endcount) {
        if (mytimer >= 0 && mytimer <= 0.5f) {
            if (Image* bar = redBar(ui))
                bar->setFillAmount(bar->fillAmount() + (1 / timestage) * dt);
            mytimer -= dt;
            if (ui) {
                show(ui->greenSignal, false);
                show(ui->redSignal, false);
                show(ui->yellowSignal, true);
            }
        } else if (mytimer > 0.5f) {
            if (Image* bar = redBar(ui))
                bar->setFillAmount(bar->fillAmount() + (1 / timestage) * dt);
            mytimer -= dt;
            if (ui) {
                show(ui->greenSignal, true);
                show(ui->redSignal, false);
                show(ui->yellowSignal, false);
            }
        }
    }
    if (mytimer < 0 && !startturn) {
        if (ui) {
            show(ui->redSignal, true);
            show(ui->greenSignal, false);
            show(ui->yellowSignal, false);
        }
        endcount = true;
        // From 0 the first step down wraps to just under 360, and the turn then goes on until the
        // angle is 181 or less; without the test for 0, a doll starting there would not begin to
        // turn.
        if (y_ > 181 || y_ == 0) setY(y_ - dt * static_cast<float>(i * 75));
        if (!animcor) startRoutine(singagain());
    }
    if (y_ < 350 && startturn) setY(y_ + dt * static_cast<float>(i * 75));
    if (y_ >= 349 && startturn) {
        firsttime = endcount = startturn = animcor = false;
        mytimer = timestage = 4.7f / a;
        // The green lamp comes with the next frame's countdown, which puts
        // red out: the two lamps share one place and never show together.
        if (ui) show(ui->green, true);
        if (Image* bar = redBar(ui)) bar->setFillAmount(0);
    }
}

Routine enemCtr::singagain() {
    animcor = true;
    co_await wait(2.5f);
    SoundManager::play("search");
    co_await wait(5.0f);
    // The doll starts turning back 7.5 s after red began.
    startturn = true;
}

} // namespace game
