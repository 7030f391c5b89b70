// Easing curves, numbered in the standard order that level files use:
// 0 unset (the default curve), 1 linear, then sine, quad, cubic, quart, quint,
// expo, circ, elastic, back, bounce, each as in / out / in-out (6 = out-quad).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace ls {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// What Unset means: every tween starts with this curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t in 0…1 (t is clamped). Elastic
// and back curves overshoot 0…1 on purpose.
float evaluateEase(Ease ease, float t);
// The same, with the default and linear curves worked out in place: the
// tween walk calls it for every tween each frame.
[[gnu::always_inline]] inline float evaluateEaseInline(Ease ease, float t) {
    if (ease != Ease::OutQuad && ease != Ease::Unset && ease != Ease::Linear)
        return evaluateEase(ease, t);
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    float u = 1 - t;
    return 1 - u * u;
}

// "OutQuad", "outQuad", "out-quad" and "OutQuad" all name the same curve.
const std::string& easeName(Ease ease);
const std::vector<std::string>& easeNames();
// False (and `out` untouched) for a name or number that is no curve.
bool easeFromName(std::string_view name, Ease& out);
bool easeFromNumber(int number, Ease& out);

// Reads an ease from a level file (a number or a name). A bad value logs one
// error line naming `where` and gives Linear.
Ease easeFromJson(const Json& j, const std::string& where);

// Ease fields of components: a number in the standard order or a name.
template <> struct FieldTraits<Ease> {
    static const char* name() { return "ease"; }
    static std::string load(Ease& v, const Json& j, FieldLoad& ctx) {
        v = easeFromJson(j, ctx.owner.path());
        return {};
    }
    static Json save(const Ease& v) { return easeName(v); }
    static void copy(const Ease& s, Ease& d, const Remap&) { d = s; }
};

} // namespace ls
