/*
 * Runs the shop in headless worlds: buying, sliding the row of characters, restoring it from
 * stored values, and the zone that chooses which buttons show. The Shop helper loads a small scene
 * in which SelectionManager and gamemanager sit on one object; tests set the coins, the active
 * character and the price label, call the button handlers directly and read the results back. The
 * price label is an input here, since BuyButton() takes the price from its text. Coins and owned
 * skins are reached through gamemanager, while some tests read or write the stored keys through
 * Prefs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/gamemanager.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "shop/BuyController.h"
#include "shop/PlayerSelection.h"
#include "shop/SelectionManager.h"
#include "support/full_disk.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;
using ls::test::TestWorld;

// A shop without its 3D set: nine row characters, the panels and a label.
std::string shopJson() {
    std::string players;
    // Names count from 1 and indices from 0: character k is Player k+1. They start 3 apart, unlike
    // the spacing of 10 the shop gives them, so a test can tell that the row was laid out.
    for (int k = 0; k < 9; ++k)
        players += std::string(k ? ", " : "") + "{\"name\": \"Player" + std::to_string(k + 1) +
                   "\", \"position\": [" + std::to_string(3 * k) + ", 1, 5]}";
    std::string refs;
    // These paths have to match the names built above and the Row parent below; their order sets
    // the index of each character in SelectionManager's players.
    for (int k = 0; k < 9; ++k)
        refs += std::string(k ? ", " : "") + "\"/Row/Player" + std::to_string(k + 1) + "\"";
    return R"({"objects": [
        {"name": "score", "components": [{"type": "Text"}]},
        {"name": "Price", "components": [{"type": "Text"}]},
        {"name": "NotEnough", "active": false}, {"name": "Added", "active": false},
        {"name": "Right", "components": [{"type": "Button"}]}, {"name": "Left", "components": [{"type": "Button"}]},
        {"name": "Models", "children": [)" +
           [] {
               std::string m;
               // The models start inactive, so one that shows was switched on by the shop.
               for (int k = 0; k < 9; ++k)
                   m += std::string(k ? ", " : "") + "{\"name\": \"M" + std::to_string(k) +
                        "\", \"active\": false}";
               return m;
           }() +
           R"(]},
        {"name": "Row", "children": [)" +
           players + R"(]},
        {"name": "Manager", "components": [{"type": "gamemanager"},
            {"type": "PlayerSelection", "playersParent": "/Models"},
            {"type": "SelectionManager", "txtCarPrice": "/Price", "notEnoughCashPanel": "/NotEnough",
             "cashAddedPanel": "/Added", "rightButton": "/Right", "leftButton": "/Left", "players": [)" +
           refs + R"(]}]}]})";
}

struct Shop {
    TestWorld w;
    SelectionManager* sm = nullptr;
    gamemanager* g = nullptr;
    // configure reaches the engine options before the world exists. beforeLoad runs once the world
    // is up but ahead of the scene, which is the moment to fill the store with values the
    // components should find when they load.
    explicit Shop(std::function<void()> beforeLoad = {},
                  std::function<void(EngineOptions&)> configure = {})
        : w(std::move(configure)) {
        if (beforeLoad) beforeLoad();
        w.fromJson(shopJson());
        sm = w.world().find("Manager")->getComponent<SelectionManager>();
        g = w.world().find("Manager")->getComponent<gamemanager>();
    }
    float x(int k) { return sm->players[static_cast<size_t>(k)]->transform().position().x; }
};

TEST(Shop, FreshLayoutPutsCharacterZeroAtTheFront) {
    Shop s;
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(s.x(k), 10.0f * k) << k;
    // Player5 was placed at x 12 and now stands at 40; its z of 5 from the scene must survive the
    // move.
    EXPECT_FLOAT_EQ(s.sm->players[4]->transform().position().z, 5) << "y and z are kept";
    EXPECT_TRUE(s.w.world().find("M0")) << "the active character's model is shown";
}

TEST(Shop, BuyingNeedsEnoughCoins) {
    struct Case {
        int coins, price;
        bool bought;
        int left;
    };
    // Exactly enough is enough: 100 coins for a price of 100 leave 0. One coin short changes
    // nothing: the 100 coins stay, character 0 stays chosen and the panel opens. A new Shop for
    // each case keeps the first purchase out of the second.
    for (Case c : {Case{100, 100, true, 0}, Case{100, 101, false, 100}}) {
        Shop s;
        s.g->setcoin(c.coins);
        s.sm->activeSkinNum = 2;
        s.sm->txtCarPrice->text = std::to_string(c.price);
        s.sm->BuyButton();
        EXPECT_EQ(s.g->getcoin(), c.left) << c.price;
        EXPECT_EQ(s.g->getskin(2), c.bought ? 1 : 0) << c.price;
        EXPECT_EQ(s.g->getactivSkin(), c.bought ? 2 : 0) << c.price;
        EXPECT_EQ(s.w.world().findPath("/NotEnough")->activeSelf(), !c.bought) << c.price;
    }
}

// The disk fills after the first purchase: the other seven are not bought,
// the trace says each failed, each says so once, and the character that
// was bought stays chosen.
TEST(Shop, PurchasesOnAFullDiskAreNotBoughtAndEachSaysSoOnce) {
    std::string path = test::tempDir("shop_full") + "/prefs.sqlite3";
    // Declared before the shop so that it is destroyed after it. The room it starts with lets the
    // scene load and the first purchase be stored.
    test::FullDisk disk(1 << 20);
    Shop s({}, [&](EngineOptions& o) { o.prefsPath = path; });
    s.g->setcoin(1000);
    for (int k = 1; k <= 8; ++k) {
        // The room runs out just before the second purchase. One sale at 50 from 1000 coins gives
        // the 950 checked below, so a failed purchase must not keep the coins either.
        if (k == 2) disk.setLeft(0);
        s.sm->activeSkinNum = k;
        s.sm->txtCarPrice->text = "50";
        // Errors are expected from the second purchase on and are kept quiet; one during the first
        // would still be printed. The setting is global, so it is put back after the loop.
        Log::setQuiet(k > 1);
        s.sm->BuyButton();
    }
    Log::setQuiet(false);
    EXPECT_EQ(s.g->getcoin(), 950);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(s.g->getskin(k), k == 1 ? 1 : 0) << k;
    EXPECT_EQ(s.g->getactivSkin(), 1);
    int bought = 0, failed = 0, errors = 0;
    for (auto& r : s.w.traced("prefs"))
        if (r["key"].get<std::string>().rfind("skin", 0) == 0 && r["value"] == 1 &&
            r["key"] != "skin0")
            ++(r.value("failed", false) ? failed : bought);
    for (auto& r : s.w.traced("log"))
        errors += r["level"] == "error" ? 1 : 0;
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 7);
    EXPECT_EQ(errors, 7);
}

TEST(Shop, APriceLabelThatIsNotANumberSellsNothing) {
    // Fifty coins would cover the 12 that a lenient parse reads from "12abc", and subtracting -5
    // would raise them to 55. An unchanged balance rules out both.
    for (const char* label : {"", "free", "12abc", "-5"}) {
        Shop s;
        s.g->setcoin(50);
        s.sm->activeSkinNum = 1;
        s.sm->txtCarPrice->text = label;
        s.sm->BuyButton();
        EXPECT_EQ(s.g->getcoin(), 50) << label;
        EXPECT_EQ(s.g->getskin(1), 0) << label;
    }
}

TEST(Shop, ArrowsSlideTheRowAndStopAtTheEnds) {
    Shop s;
    s.sm->LeftArrow(); // at character 0: nothing
    s.w.simulate(1.0f);
    EXPECT_FLOAT_EQ(s.x(0), 0);
    EXPECT_EQ(s.sm->activeSkinNum, 0);
    // Eight steps lead from character 0 to character 8, and 0.6 s lets each slide finish before
    // the next press. The row moves 10 a step, so character 8 goes from 80 to 0.
    for (int i = 0; i < 8; ++i) {
        s.sm->RightArrow();
        s.w.simulate(0.6f);
    }
    EXPECT_EQ(s.sm->activeSkinNum, 8);
    EXPECT_NEAR(s.x(8), 0, 1e-3);
    // A ninth step would put character 8 at -10 and the index past the last of the nine
    // characters.
    s.sm->RightArrow(); // at character 8: nothing
    s.w.simulate(1.0f);
    EXPECT_EQ(s.sm->activeSkinNum, 8);
    EXPECT_NEAR(s.x(8), 0, 1e-3);
    EXPECT_TRUE(s.w.tracedLog("LeftTurn"));
}

TEST(Shop, RowComesBackFromStoredPositions) {
    // The stored keys outlive the world only through the store: copy them.
    std::vector<std::pair<std::string, float>> saved;
    Shop first;
    // Three steps leave character k at 10k - 30: character 3 at 0 and character 0 at -30, the
    // values the second shop must show.
    for (int i = 0; i < 3; ++i) {
        first.sm->RightArrow();
        first.w.simulate(0.6f);
    }
    // Makes character 3 the stored choice, which is read back from activSkin below.
    first.sm->SelectButton();
    for (int k = 0; k < 9; ++k)
        saved.emplace_back("PositionX" + std::to_string(k),
                           Prefs::getFloat("PositionX" + std::to_string(k)));
    int active = Prefs::getInt("activSkin");
    // The callback writes into the new world's store before its scene loads; values set after
    // loading would come too late to place the row.
    Shop again([&] {
        Prefs::setInt("firsttime", 0);
        Prefs::setInt("activSkin", active);
        for (auto& [k, v] : saved)
            Prefs::setFloat(k, v);
    });
    EXPECT_EQ(again.sm->activeSkinNum, 3);
    EXPECT_NEAR(again.x(3), 0, 1e-3) << "character 3 stands in front";
    // A row laid out afresh would have character 0 at 0, so -30 proves that the stored positions
    // were used.
    EXPECT_NEAR(again.x(0), -30, 1e-3);
}

TEST(Shop, RewardedAddShowsThePanelForFourSeconds) {
    Shop s;
    s.g->setcoin(7);
    s.sm->RewardedAdd();
    GameObject* panel = s.w.world().findPath("/Added");
    EXPECT_TRUE(panel->activeSelf());
    // 3.9 s and then 4.1 s in total, one check on each side of the four seconds. The coins stay at
    // 7 because showing the panel pays nothing by itself.
    s.w.simulate(3.9f);
    EXPECT_TRUE(panel->activeSelf());
    s.w.simulate(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(s.g->getcoin(), 7);
}

TEST(Shop, TriggerZoneShowsPriceSelectOrSelected) {
    TestWorld w;
    w.fromJson(R"({"objects": [{"name": "GM", "components": [{"type": "gamemanager"}]},
        {"name": "Selected", "active": false}, {"name": "Select", "active": false}, {"name": "Buy", "active": false},
        {"name": "PriceBox", "active": false, "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
        {"name": "Zone", "components": [{"type": "BuyController", "selectedButton": "/Selected", "selectButton": "/Select",
          "buyButton": "/Buy", "txtPrice": "/PriceBox", "_txtPrice_Value": "/PriceBox/Value",
          "carPrice": [0, 100, 150, 200, 250, 300, 400, 500, 600]}]},
        {"name": "Player1", "components": [{"type": "BoxCollider"}]},
        {"name": "Player3", "components": [{"type": "BoxCollider"}]},
        {"name": "Player5", "components": [{"type": "BoxCollider"}]}]})");
    auto* zone = w.world().find("Zone")->getComponent<BuyController>();
    // Makes Player5, index 4, owned but not chosen, the case in which Select shows. Player1 is the
    // active character from the start.
    Prefs::setInt("skin4", 1);
    auto active = [&](const char* n) { return w.world().findPath(n)->activeSelf(); };
    struct Case {
        const char* who;
        bool selected, select, buy;
        const char* price;
    };
    // The order matters. Player3 is index 2 and writes its price of 150; the two owned characters
    // after it leave the hidden label alone, so it still reads 150 and not the 250 listed for
    // Player5.
    for (Case c :
         {Case{"Player3", false, false, true, "150"}, Case{"Player1", true, false, false, "150"},
          Case{"Player5", false, true, false, "150"}}) {
        // Calls the trigger handler directly with the character's collider, so no physics step is
        // needed.
        zone->onTriggerEnter(*w.world().find(c.who)->getComponent<BoxCollider>());
        EXPECT_EQ(active("/Selected"), c.selected) << c.who;
        EXPECT_EQ(active("/Select"), c.select) << c.who;
        EXPECT_EQ(active("/Buy"), c.buy) << c.who;
        EXPECT_EQ(active("/PriceBox"), c.buy) << c.who;
        EXPECT_EQ(w.world().findPath("/PriceBox/Value")->getComponent<Text>()->text, c.price)
            << c.who;
    }
}

// BUY reads "not yet" while the coins fall short, and comes back the moment
// enough arrive (a rewarded video in the open shop); pressing it still tells
// the player why.
TEST(Shop, BuyButtonGreysWhileTheCoinsFallShort) {
    TestWorld w;
    w.fromJson(R"({"objects": [{"name": "GM", "components": [{"type": "gamemanager"}]},
        {"name": "Selected", "active": false}, {"name": "Select", "active": false},
        {"name": "Buy", "active": false, "components": [{"type": "Image", "color": "#35c46a"}]},
        {"name": "PriceBox", "active": false, "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
        {"name": "Zone", "components": [{"type": "BuyController", "selectedButton": "/Selected", "selectButton": "/Select",
          "buyButton": "/Buy", "txtPrice": "/PriceBox", "_txtPrice_Value": "/PriceBox/Value",
          "carPrice": [0, 100, 150, 200, 250, 300, 400, 500, 600]}]},
        {"name": "Player3", "components": [{"type": "BoxCollider"}]}]})");
    auto* gm = w.world().find("GM")->getComponent<gamemanager>();
    auto* zone = w.world().find("Zone")->getComponent<BuyController>();
    Image* buy = w.world().findPath("/Buy")->getComponent<Image>();
    // A copy taken before the zone touches the button, to compare with once the coins suffice.
    const Color own = buy->color;
    // Grey means that red, green and blue lie within 0.05 of their neighbours. The button's own
    // green has roughly 0.21, 0.77 and 0.42, far outside that.
    auto isGrey = [&] {
        const Color c = buy->color;
        return std::abs(c.r - c.g) < 0.05f && std::abs(c.g - c.b) < 0.05f;
    };
    struct Case {
        int coins;
        // 149 and 150 stand on either side of Player3's price.
        bool grey;
    } cases[] = {{0, true}, {149, true}, {150, false}, {400, false}};
    for (const Case& c : cases) {
        // ChangeCoin() takes a difference, so the target less the current balance gives the wanted
        // amount: going from 150 to 400 adds 250.
        gm->ChangeCoin(c.coins - gm->getcoin());
        zone->onTriggerEnter(*w.world().find("Player3")->getComponent<BoxCollider>());
        EXPECT_EQ(isGrey(), c.grey) << c.coins << " coins for 150";
    }
    // Drops from 400 to 10 without entering the zone again, so the button has to follow the
    // balance from frame to frame. Adding 140 then reaches exactly 150.
    gm->ChangeCoin(-gm->getcoin() + 10);
    w.step();
    EXPECT_TRUE(isGrey());
    gm->ChangeCoin(140);
    w.step();
    EXPECT_FALSE(isGrey()) << "coins added while the shop is open";
    // Not being grey is not enough: the button's own green must come back.
    EXPECT_EQ(buy->color.g, own.g);
}

} // namespace
} // namespace game
