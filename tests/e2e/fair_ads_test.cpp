#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace fair_ads_e2e {

std::vector<nlohmann::json> ads(const RunResult& r, const std::string& op) {
    std::vector<nlohmann::json> out;
    for (auto& a : r.kind("ads"))
        if (a["op"] == op) out.push_back(a);
    return out;
}

// Twice from the menu into the first challenge and back Home through the
// pause screen, well within a minute: each Home asks for an interstitial.
TEST(FairAdsRun, OneUnaskedAdAMinuteClosableAfterItsCountdown) {
    std::string dir = tempDir("fair_ads");
    std::string trip =
        "click /Canvas/Menu/PlayButton\nuntil active /Canvas/StartPanel 10\nwait 0.5\n"
        "key down escape\nkey up escape\nwait 0.2\nclick /PauseScreen/Card/Home\n"
        "until active /Canvas/Menu/PlayButton 10\nwait 1\n";
    writeFile(dir + "/s.txt", "wait 1.5\n" + trip + "wait 6\n" + trip + "wait 1\nquit\n");
    RunResult r = runGame("--headless --seconds 60 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;

    auto opened = ads(r, "interstitial.opening");
    ASSERT_EQ(opened.size(), 1u) << "the second Home comes within the minute";
    auto closed = ads(r, "interstitial.closed");
    ASSERT_FALSE(closed.empty());
    EXPECT_NEAR(closed[0]["t"].get<double>() - opened[0]["t"].get<double>(), 5.0, 0.02)
        << "closed as soon as its close button shows";
    bool capped = false;
    for (auto& c : ads(r, "cap"))
        if (c["t"].get<double>() > closed[0]["t"].get<double>()) capped = true;
    EXPECT_TRUE(capped);
    int fallbacks = 0;
    for (auto& s : ads(r, "rewarded.start"))
        fallbacks += s["detail"] == "video";
    EXPECT_EQ(fallbacks, 0) << "the stand-in video is capped as well";

    // The menu's music, started under the interstitial, waited for it.
    bool waited = false;
    for (auto& s : r.kind("sound"))
        if (s["op"] == "resume" && s["name"] == "music_menu" && s["f"] == closed[0]["f"])
            waited = s["at"] == 0.0;
    EXPECT_TRUE(waited);
}

} // namespace fair_ads_e2e
} // namespace ls::test
