// Rewarded offers: every button of every scene that offers a video for a
// reward, and can be pressed when its panel shows, has what pays the reward
// in its scene. An offer with nothing behind it would end a watched video
// with nothing paid.
#include <gtest/gtest.h>

#include "core/gamemanager.h"
#include "levels/redlight/PlayerController.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "services/rewarded_ads_manager.h"
#include "support/test_world.h"

namespace ls::test {
namespace rewarded_offer_test {

// What keeps `reward` from being paid in the loaded scene ("" when nothing).
std::string unpaid(World& w, const EventCall& call) {
    const std::string reward = call.arg.is_string() ? call.arg.get<std::string>() : "";
    if (reward == "doublecoin") {
        // The double-up pays the coins the red light contestant picked up.
        GameObject* player = w.findWithTag("Player");
        return player && player->getComponent<game::PlayerController>()
                   ? ""
                   : "no PlayerController tagged Player to double the coins of";
    }
    if (reward == "carcoin") {
        auto* ads = call.target ? call.target->getComponent<game::RewardedAdsManager>() : nullptr;
        return ads && ads->gamemanager && ads->gamemanager->getComponent<game::gamemanager>()
                   ? ""
                   : "no gamemanager on the RewardedAdsManager's 'gamemanager' to pay into";
    }
    return "an unknown reward '" + reward + "'";
}

std::vector<std::string> unpaidOffers(World& w) {
    std::vector<std::string> out;
    for (Button* b : w.findObjectsOfType<Button>(true)) {
        // Hidden for good, or shown but not pressable: no offer.
        if (!b->gameObject().activeSelf() || !b->interactable) continue;
        for (const EventCall& call : b->onClick.calls) {
            if (call.method != "ShowRewardedAd") continue;
            std::string why = unpaid(w, call);
            if (!why.empty()) out.push_back(b->gameObject().path() + ": " + why);
        }
    }
    return out;
}

TEST(RewardedOffers, EveryOfferOfEverySceneHasItsRewardBehindIt) {
    TestWorld tw;
    int offers = 0;
    for (const SceneInfo& scene : sceneManager().buildList()) {
        SCOPED_TRACE(scene.name);
        ASSERT_TRUE(sceneManager().loadNow(scene));
        tw.step(2);
        for (Button* b : tw.world().findObjectsOfType<Button>(true))
            for (const EventCall& call : b->onClick.calls)
                offers += call.method == "ShowRewardedAd" ? 1 : 0;
        for (auto& why : unpaidOffers(tw.world()))
            ADD_FAILURE() << scene.name << ": " << why;
    }
    EXPECT_GT(offers, 0) << "the walk found the shop's and the win panels' offers";
}

} // namespace rewarded_offer_test
} // namespace ls::test
