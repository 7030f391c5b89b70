/*
 * Turns each frame's view of the bridge into at most one press or release. drive() reads a View
 * through look(), the static helpers judge its colours, and tap() presses. The stages depend on
 * each other: the plain colour is taken first, the reveal is read against it, and the remembered
 * sides then answer each selectable pair.
 */
#include "bots/GlassJumpBot.h"

#include <string>

#include "bots/BotSight.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"
#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

namespace glassjump_bot {
std::string panelPath(int pair, int side) {
    return "/Bridge/Pair" + std::to_string(pair) + (side == 0 ? "/Left" : "/Right");
}
// Alpha counts too, so equal tints with different opacity are different looks.
bool same(const Color& a, const Color& b) {
    return glm::length(Vec4(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a)) < 1e-3f;
}
} // namespace glassjump_bot

GlassJumpBot::View GlassJumpBot::look() const {
    View v;
    for (int k = 0; k < kPairs; ++k)
        for (int s = 0; s < 2; ++s) {
            GameObject* g = world().findPath(glassjump_bot::panelPath(k, s));
            auto* r = g ? g->getComponent<MeshRenderer>() : nullptr;
            // A missing or disabled renderer leaves the entry empty, which both colour helpers
            // treat as nothing to judge.
            if (r && r->isActiveAndEnabled()) v.panels[k][s] = r->drawnMaterial().color;
        }
    v.startShown = shownOnScreen("/Canvas/StartPanel");
    v.finishShown = shownOnScreen("/FinishTarget");
    v.resultShown = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    return v;
}

GlassJumpBot::Side GlassJumpBot::litSide(const View& v, int pair, const Color& plain) {
    const auto& p = v.panels[static_cast<size_t>(pair)];
    if (!p[0] || !p[1]) return Side::Unknown;
    bool left = !glassjump_bot::same(*p[0], plain), right = !glassjump_bot::same(*p[1], plain);
    // Both plain means nothing is lit, and both changed cannot tell the sides apart, so neither
    // gives an answer.
    if (left == right) return Side::Unknown;
    return left ? Side::Left : Side::Right;
}

std::optional<int> GlassJumpBot::selectablePair(const View& v, const Color& plain) {
    for (int k = 0; k < kPairs; ++k) {
        const auto& p = v.panels[static_cast<size_t>(k)];
        if (p[0] && p[1] && glassjump_bot::same(*p[0], *p[1]) && !glassjump_bot::same(*p[0], plain))
            return k;
    }
    return std::nullopt;
}

bool GlassJumpBot::tap(InputState& input, const char* path) {
    auto at = screenPoint(path);
    if (!at) return false;
    input.press(*at);
    releaseIn_ = 1;
    return true;
}

GlassJumpBot::Side GlassJumpBot::pick(int pair) const {
    Side holds = holds_[static_cast<size_t>(pair)];
    // Only index 2 is flipped when losing; an unknown side stays unknown, so drive() does not tap.
    if (win_ || pair != 2) return holds;
    if (holds == Side::Unknown) return holds;
    return holds == Side::Left ? Side::Right : Side::Left;
}

void GlassJumpBot::drive(InputState& input) {
    if (releaseIn_ > 0) {
        // tap() sets 1, so the next call releases and does nothing else.
        if (--releaseIn_ == 0) input.release(input.pointerPosition);
        return;
    }
    View v = look();
    if (v.resultShown) return;
    if (!plain_) {
        if (v.panels[0][0]) plain_ = v.panels[0][0];
        return;
    }
    if (!started_) {
        // The reveal: remember each pair's lit panel until the start panel shows.
        for (int k = 0; k < kPairs; ++k) {
            Side s = litSide(v, k, *plain_);
            // A lit panel may return to plain before the start panel shows, so Unknown must not
            // erase an earlier sighting.
            if (s != Side::Unknown) holds_[static_cast<size_t>(k)] = s;
        }
        if (v.startShown) started_ = tap(input, "/Canvas/StartPanel/Card/StartButton");
        return;
    }
    if (v.startShown) return;
    // Standing still loses by the clock.
    if (!win_ && holds_[0] != Side::Left) return;
    if (v.finishShown) {
        if (!finishTapped_) finishTapped_ = tap(input, "/FinishTarget");
        return;
    }
    std::optional<int> pair = selectablePair(v, *plain_);
    // The pair can still look selectable on later frames; tapped_ keeps it from being pressed
    // twice.
    if (!pair || *pair == tapped_) return;
    Side side = pick(*pair);
    if (side == Side::Unknown) return;
    if (tap(input, glassjump_bot::panelPath(*pair, side == Side::Left ? 0 : 1).c_str()))
        tapped_ = *pair;
}

} // namespace game
