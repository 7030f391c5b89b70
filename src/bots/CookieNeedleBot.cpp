#include "bots/CookieNeedleBot.h"

#include <algorithm>
#include <cmath>

#include "bots/BotSight.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace cookie_needle_bot {
const char* const kPlay = "/Canvas/StartPanel/Card/StartButton";
// The tip stands this far above the finger (world units), as seen in play.
constexpr float kTipAboveFinger = 1.0f;
} // namespace cookie_needle_bot

// Sorts by atan2 about the average position, using x and y only, so the loop runs
// counter-clockwise. Pieces at (1,0), (0,1), (-1,0) and (0,-1) have angles 0, 90, 180 and -90
// degrees, which gives (0,-1), (1,0), (0,1), (-1,0) and then (0,-1) again.
std::vector<Vec3> CookieNeedleBot::route(std::vector<Vec3> pieces) {
    if (pieces.empty()) return pieces;
    Vec3 c{0};
    for (auto& p : pieces)
        c += p;
    c /= static_cast<float>(pieces.size());
    auto angle = [c](const Vec3& p) { return std::atan2(p.y - c.y, p.x - c.x); };
    std::sort(pieces.begin(), pieces.end(),
              [&](const Vec3& a, const Vec3& b) { return angle(a) < angle(b); });
    pieces.push_back(pieces.front()); // close the loop
    return pieces;
}

bool CookieNeedleBot::plan() {
    std::vector<Vec3> cut, inner;
    for (GameObject* g : world().findAllWithTag("toCut"))
        cut.push_back(g->transform().position());
    for (GameObject* g : world().findAllWithTag("inner"))
        inner.push_back(g->transform().position());
    if (cut.empty() && inner.empty()) return false;
    route_ = route(cut);
    // Without inner pieces there is no middle to aim for, so even a losing bot keeps the outline
    // route.
    if (!win_ && !inner.empty()) {
        // From the first outline piece straight into the middle.
        Vec3 mid{0};
        for (auto& p : inner)
            mid += p;
        mid /= static_cast<float>(inner.size());
        route_ = {route_.empty() ? mid : route_.front(), mid};
    }
    next_ = 0;
    // On false, drive() leaves planned_ unset and plans again on the next frame, so pieces that
    // appear later are still found.
    return !route_.empty();
}

void CookieNeedleBot::drive(InputState& input) {
    using cookie_needle_bot::kPlay;
    if (tapFrames_ > 0) {
        if (--tapFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    if (shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel")) {
        // Lift the finger once; later presses are someone else's (a script).
        if (!lifted_) input.release(input.pointerPosition);
        lifted_ = true;
        return;
    }
    if (shownOnScreen(kPlay)) {
        if (auto at = screenPoint(kPlay)) {
            input.press(*at);
            tapFrames_ = 1;
        }
        return;
    }
    Camera* cam = Camera::main();
    if (!cam || !shownOnScreen("/Tip/Needle")) return;
    if (!planned_) {
        planned_ = plan();
        if (!planned_) return;
        at_ = route_[0];
    }
    // The finger goes where the tip should be, less the tip's lift.
    auto finger = [cam](Vec3 tip) {
        Vec3 s = cam->worldToScreenPoint(tip - Vec3(0, cookie_needle_bot::kTipAboveFinger, 0));
        return Vec2(s.x, s.y);
    };
    if (next_ >= route_.size()) return; // done: hold still
    Vec3 goal = route_[next_];
    Vec3 d = goal - at_;
    float len = glm::length(d);
    // Snapping to the goal makes the equality test below reliable: with 0.05 left, one frame moves
    // 0.035 and the next lands exactly. It also avoids a division by zero on the first frame, when
    // at_ already equals route_[0].
    at_ = len <= kStep ? goal : at_ + d * (kStep / len);
    if (at_ == goal) ++next_;
    input.press(finger(at_));
}

} // namespace game
