// How the simulated ad services answer: fill and finish, fill and skip,
// fail, have nothing to show, or never answer at all.
#pragma once

#include <string_view>

namespace ls {

enum class AdPolicy {
    Finish,   // ads load; rewarded videos are watched to the end
    Skip,     // ads load; rewarded videos are skipped
    Fail,     // every load and show fails with a network error
    Unfilled, // loads answer "no fill"; nothing is ever ready
    Silent,   // no service ever answers (tests of a dead network)
};

// False when `text` names no policy ("finish", "skip", "fail", "unfilled", "silent").
bool parseAdPolicy(std::string_view text, AdPolicy& out);
const char* adPolicyName(AdPolicy policy);

// The policies under which ads get loaded and can be shown.
inline bool adsFill(AdPolicy p) {
    return p == AdPolicy::Finish || p == AdPolicy::Skip;
}

} // namespace ls
