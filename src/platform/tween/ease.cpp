/*
 * Turns a time fraction into an eased fraction, and converts curves to and from the names and
 * numbers that level files use. evaluateEase() settles both ends first and then applies one
 * formula per curve, with helpers for the power and bounce families. The conversions rest on one
 * shared order: a curve's enum value is its index in easeNames() and its number in files.
 * Reordering either list alone would silently change which curve a level gets.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/core/log.h"

namespace ls {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted to its own low point. As n = d * d, the first arc
// reaches exactly 1 at t = 1/d, and the next ones dip to 0.75, 0.9375 and 0.984375 before
// returning to 1. For t = 0.5 the second arc applies: t becomes about -0.0455, and the result is
// 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// in(t) = t^p; out and in-out mirror it. Small whole powers: multiply, as
// std::pow is several times slower and eases run for every tween each frame.
float ipow(float x, int p) {
    float r = x;
    for (int i = 1; i < p; ++i)
        r *= x;
    return r;
}
float inPow(float t, int p) {
    return ipow(t, p);
}
float outPow(float t, int p) {
    return 1 - ipow(1 - t, p);
}
// Each half is the power curve at half size, the second one turned around, so they meet at 0.5.
// With p = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.5^2 / 2 = 0.875.
float inOutPow(float t, int p) {
    return t < 0.5f ? ipow(2 * t, p) / 2 : 1 - ipow(-2 * t + 2, p) / 2;
}

// Reduces a name to its bare letters for comparison: "in_out-Quad" becomes "inoutquad". The cast
// to unsigned char is required, as std::tolower is undefined for negative char values.
std::string normalised(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0; // also catches NaN
    // Past this point t lies strictly between 0 and 1, which the formulas below rely on: the circ
    // roots never see a negative number, and tweens end exactly on their target.
    if (t >= 1) return 1;
    // c1 sets how far the back curves overshoot: OutBack peaks at about 1.10 near t = 0.58. c2 is
    // the larger factor that the in-out form uses.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    // Angular steps of the elastic swings. With 10 * t in the sine, c4 gives one swing per 0.3 of
    // the time; with 20 * t, c5 gives one per 0.225.
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
    case Ease::Unset:
        // Recurses once; kDefaultEase must therefore never be Unset itself.
        return evaluateEase(kDefaultEase, t);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return inPow(t, 2);
    case Ease::OutQuad:
        return outPow(t, 2);
    case Ease::InOutQuad:
        return inOutPow(t, 2);
    case Ease::InCubic:
        return inPow(t, 3);
    case Ease::OutCubic:
        return outPow(t, 3);
    case Ease::InOutCubic:
        return inOutPow(t, 3);
    case Ease::InQuart:
        return inPow(t, 4);
    case Ease::OutQuart:
        return outPow(t, 4);
    case Ease::InOutQuart:
        return inOutPow(t, 4);
    case Ease::InQuint:
        return inPow(t, 5);
    case Ease::OutQuint:
        return outPow(t, 5);
    case Ease::InOutQuint:
        return inOutPow(t, 5);
    case Ease::InExpo:
        // Near t = 0 this tends to 2^-10, about 0.001, rather than 0; the exact start comes from
        // the check at the top. OutExpo has the same gap at its end.
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    case Ease::InBack:
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce:
        // The in form is the out form with time and value both reversed: at t = 0.5 it gives 1 -
        // 0.7656 = 0.2344.
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a number cast to Ease that matches no curve; it then acts as Linear.
    return t;
}

// Must list the curves in the order of the enum, one name for each.
const std::vector<std::string>& easeNames() {
    static const std::vector<std::string> names = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce"};
    return names;
}

const std::string& easeName(Ease ease) {
    int i = static_cast<int>(ease);
    // Clamped so that a bad cast cannot index outside the list: -1 gives "Unset" and 99 gives
    // "InOutBounce".
    return easeNames()[static_cast<size_t>(std::clamp(i, 0, kEaseCount - 1))];
}

bool easeFromName(std::string_view name, Ease& out) {
    std::string n = normalised(name);
    const auto& names = easeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (normalised(names[i]) == n) {
            // The index is the curve: "out-quad" matches entry 6, which is Ease::OutQuad.
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

// Accepts 0 to 31; 0 is Unset, which plays as the default curve.
bool easeFromNumber(int number, Ease& out) {
    if (number < 0 || number >= kEaseCount) return false;
    out = static_cast<Ease>(number);
    return true;
}

Ease easeFromJson(const Json& j, const std::string& where) {
    Ease e = Ease::Linear;
    if (j.is_number_integer()) {
        if (easeFromNumber(j.get<int>(), e)) return e;
        Log::error(where + ": ease " + std::to_string(j.get<int>()) + " is out of range (0 to " +
                   std::to_string(kEaseCount - 1) + "); using Linear");
        return Ease::Linear;
    }
    if (j.is_string()) {
        if (easeFromName(j.get<std::string>(), e)) return e;
        Log::error(where + ": '" + j.get<std::string>() + "' is not an ease; using Linear");
        return Ease::Linear;
    }
    Log::error(where + ": ease must be a number or a name, got " + std::string(j.type_name()) +
               "; using Linear");
    return Ease::Linear;
}

} // namespace ls
