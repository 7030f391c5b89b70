#include "bots/SurvivalBot.h"
#include <cmath>

#include "bots/BotSight.h"
#include "levels/survival/contestant.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace survival_bot {
constexpr float kTouch = 1.3f;      // an attacker this close has reached the bot (units)
constexpr float kCrowded = 2.6f;    // a second one this close: no time to stand and kick
constexpr float kWary = 8.0f;       // others nearer than this push the bot away
constexpr float kWallMargin = 2.5f; // how near the walls the bot dares to run (units)
constexpr float kCentrePull = 0.3f; // per unit from the middle
constexpr float kLookAhead = 3.0f;  // how far ahead it weighs each way (units)

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}
} // namespace survival_bot

SurvivalBot::View SurvivalBot::look() const {
    using namespace survival_bot;
    View v;
    v.startShown = shownOnScreen("/Canvas/StartPanel");
    v.finished = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    GameObject* me = world().findPath("/Player");
    if (me) v.me = me->transform().position();
    if (GameObject* floor = world().findPath("/Arena/Floor"))
        v.arenaHalf = floor->transform().lossyScale().x / 2;
    for (GameObject* g : world().findAllWithTag("Player")) {
        if (g == me) continue;
        Image* bar = contestant::healthImage(*g);
        if (bar && bar->fillAmount() > 0) v.standing.push_back(g->transform().position());
    }
    return v;
}

SurvivalBot::Move SurvivalBot::decide(const View& v, bool playToWin) {
    using namespace survival_bot;
    Move m;
    if (v.finished || v.startShown) return m;
    const Vec2 me = flat(v.me);
    if (!playToWin) {
        // Into the crowd: to the nearest one standing, and stay there.
        float best = 1e9f;
        Vec2 to{0};
        for (Vec3 o : v.standing) {
            Vec2 d = flat(o) - me;
            if (glm::length(d) < best) {
                best = glm::length(d);
                to = d;
            }
        }
        if (best < 1e9f && best > 0.9f) m.stick = glm::normalize(to);
        return m;
    }
    int touching = 0, crowding = 0, wary = 0;
    for (Vec3 o : v.standing) {
        float len = glm::length(me - flat(o));
        touching += len < kTouch;
        crowding += len < kCrowded;
        wary += len < kWary;
    }
    if (touching >= 1 && crowding <= 2) {
        m.kick = true;
        return m;
    }
    if (wary == 0) return m; // nobody near: stand
    // Of sixteen ways to run, the one that ends farthest from the nearest
    // other, the walls counting as others: out of corners, along the walls.
    const float reach = v.arenaHalf - kWallMargin * 0.3f;
    float best = -1e9f;
    for (int k = 0; k < 16; ++k) {
        float a = static_cast<float>(k) * 6.2831853f / 16;
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 p = me + dir * kLookAhead;
        float score = 1e9f;
        for (Vec3 o : v.standing)
            score = std::min(score, glm::length(p - flat(o)));
        for (int axis = 0; axis < 2; ++axis)
            score = std::min(score, 2 * (reach - std::abs(p[axis])));
        score -= kCentrePull * glm::length(p); // corners trap: circle round the middle
        if (score > best) {
            best = score;
            m.stick = dir;
        }
    }
    return m;
}

void SurvivalBot::tap(InputState& input, const char* path) {
    GameObject* button = world().findPath(path);
    if (auto at = button ? ScreenLocators::locate(*button) : std::nullopt) {
        input.press(*at);
        pressFrames_ = 1;
    }
}

void SurvivalBot::drive(InputState& input) {
    if (pressFrames_ > 0) {
        if (--pressFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    View v = look();
    if (v.startShown) {
        tap(input, "/Canvas/StartPanel/Card/StartButton");
        return;
    }
    Move m = decide(v, win_);
    input.stick = m.stick;
    input.scriptStick = m.stick != Vec2(0, 0);
    if (input.scriptStick) kicking_ = false;
    if (m.kick && !kicking_) {
        tap(input, "/Canvas/GamePlayPanel/KickButton");
        kicking_ = true;
    }
}

} // namespace game
