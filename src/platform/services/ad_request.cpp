/*
 * Flattens a request into one space-separated line for the trace; keywords keep the order they
 * were added, while extras come out sorted by key because they sit in a std::map.
 */
#include "platform/services/ad_request.h"

#include <cstdio>

namespace ls {

std::string AdRequest::describe() const {
    std::string s = "devices=" + std::to_string(testDevices.size());
    for (auto& k : keywords)
        s += " keyword=" + k;
    s += " gender=" + std::to_string(static_cast<int>(gender));
    if (birthday) {
        char b[32];
        std::snprintf(b, sizeof b, " birthday=%04d-%02d-%02d", birthday->year, birthday->month,
                      birthday->day);
        s += b;
    }
    // An absent flag prints nothing, which keeps it distinct from an explicit no.
    if (childDirected) s += *childDirected ? " childDirected=yes" : " childDirected=no";
    for (auto& [k, v] : extras)
        s += " " + k + "=" + v;
    return s;
}

} // namespace ls
