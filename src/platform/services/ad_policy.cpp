/*
 * Converts ad policies to and from text by position, so kNames must keep the order of the AdPolicy
 * values.
 */
#include "platform/services/ad_policy.h"

namespace ls {
namespace {
constexpr const char* kNames[] = {"finish", "skip", "fail", "unfilled", "silent"};
}

bool parseAdPolicy(std::string_view text, AdPolicy& out) {
    for (int i = 0; i < 5; ++i)
        if (text == kNames[i]) {
            out = static_cast<AdPolicy>(i);
            return true;
        }
    // An unknown name leaves `out` untouched.
    return false;
}

const char* adPolicyName(AdPolicy policy) {
    return kNames[static_cast<int>(policy)];
}

} // namespace ls
