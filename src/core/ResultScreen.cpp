/*
 * Turns the panel an attempt reveals into the result screen, styled from a JSON file read once
 * when the module is built. present() shows the panel, then hands it to the module in current,
 * which hides the HUD, fills in and colours the card and builds the stage with the character.
 * Scene activation records the coin balance, so the screen can show what was gained since, and the
 * Animate phase redraws the labels when the balance changes. If the style file is missing or
 * unreadable, current is not set and the panel is only shown.
 */
#include "core/ResultScreen.h"

#include <filesystem>

#include "core/UiManager.h"
#include "core/gamemanager.h"
#include "core/show.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/camera_subject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
using namespace ls;
using nlohmann::json;

// Any result that is neither Won nor Lost takes the scored look.
const ResultLook& ResultStyle::look(Result r) const {
    return r == Result::Won ? won : r == Result::Lost ? lost : scored;
}

namespace ResultScreen {

// A missing field is no error, and a bad one adds a message; in both cases the style keeps its
// default and reading goes on. Only a document that is not an object ends the parse at once.
ResultStyle parse(const json& doc, const std::string& file, std::vector<std::string>& errors) {
    ResultStyle s;
    if (!doc.is_object()) {
        errors.push_back(file + ": expected an object");
        return s;
    }
    auto bad = [&](const std::string& field, const char* what) {
        errors.push_back(file + ": field \"" + field + "\": expected " + what);
    };
    auto text = [&](const json& o, const std::string& where, const char* field, std::string& v) {
        if (!o.contains(field)) return;
        if (o[field].is_string())
            v = o[field].get<std::string>();
        else
            bad(where + field, "a string");
    };
    auto colour = [&](const json& o, const std::string& where, const char* field, Color& v) {
        if (!o.contains(field)) return;
        Color c;
        if (parseColor(c, o[field]).empty())
            v = c;
        else
            bad(where + field, "a colour");
    };
    auto list = [&](const char* field, std::vector<std::string>& v) {
        if (!doc.contains(field)) return;
        const json& a = doc[field];
        // All or nothing: one empty or non-string name rejects the whole list, so ["a", ""] leaves
        // the default. Testing ok in the loop condition also keeps a non-array from being indexed.
        bool ok = a.is_array();
        for (size_t i = 0; ok && i < a.size(); ++i)
            ok = a[i].is_string() && !a[i].get<std::string>().empty();
        if (!ok) return bad(field, "a list of names");
        v = a.get<std::vector<std::string>>();
    };
    // The pairs hold pointers into s, so the reads below write straight into the style.
    for (auto [name, look] : {std::pair{"won", &s.won}, {"lost", &s.lost}, {"scored", &s.scored}}) {
        if (!doc.contains(name)) continue;
        const json& o = doc[name];
        if (!o.is_object()) {
            bad(name, "an object");
            continue;
        }
        text(o, std::string(name) + ".", "title", look->title);
        text(o, std::string(name) + ".", "clip", look->clip);
        colour(o, std::string(name) + ".", "backdrop", look->backdrop);
        colour(o, std::string(name) + ".", "accent", look->accent);
    }
    if (doc.contains("buttons")) {
        const json& o = doc["buttons"];
        // Reported once here; the same test inside the loop then skips all three names without
        // repeating the message.
        if (!o.is_object()) bad("buttons", "an object");
        for (auto [name, b] :
             {std::pair{"primary", &s.primary}, {"secondary", &s.secondary}, {"home", &s.home}}) {
            if (!o.is_object() || !o.contains(name)) continue;
            const json& k = o[name];
            std::string where = std::string("buttons.") + name;
            if (!k.is_object()) {
                bad(where, "an object");
                continue;
            }
            colour(k, where + ".", "color", b->color);
            colour(k, where + ".", "label", b->label);
            colour(k, where + ".", "outline", b->outline);
        }
    }
    text(doc, "", "homeButton", s.homeButton);
    text(doc, "", "chain", s.chain);
    text(doc, "", "bonus", s.bonus);
    text(doc, "", "earned", s.earned);
    text(doc, "", "best", s.best);
    text(doc, "", "score", s.score);
    text(doc, "", "stage", s.stage);
    text(doc, "", "info", s.info);
    list("outsideChain", s.outsideChain);
    list("characters", s.characters);
    list("keep", s.keep);
    if (doc.contains("bestKeys")) {
        const json& o = doc["bestKeys"];
        if (!o.is_object()) {
            bad("bestKeys", "an object of scene name to store key");
        } else {
            for (auto& [scene, key] : o.items()) {
                if (key.is_string())
                    s.bestKeys.emplace_back(scene, key.get<std::string>());
                else
                    bad("bestKeys." + scene, "a string");
            }
        }
    }
    return s;
}

std::string fill(std::string text, const std::string& key, int value) {
    const std::string mark = "{" + key + "}";
    const std::string v = std::to_string(value);
    // The search resumes after the inserted value, so replaced text is not scanned again. With key
    // "n" and value 3, "{n} of {total}" becomes "3 of {total}", ready for a second call with
    // "total".
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + v.size()))
        text.replace(at, mark.size(), v);
    return text;
}

// Gives the place, from 1, of the scene at index among those in the chain, and the chain's length.
// With files a, b, c, d, b outside the chain and index 2, the counted ones are a, c, d and the
// result is {2, 3}. A scene outside the chain, or an index not in the list, gives a place of 0.
std::pair<int, int> chainPosition(const std::vector<std::string>& buildFiles, int index,
                                  const std::vector<std::string>& outsideChain) {
    int n = 0, total = 0;
    for (int i = 0; i < static_cast<int>(buildFiles.size()); ++i) {
        if (std::find(outsideChain.begin(), outsideChain.end(), buildFiles[i]) !=
            outsideChain.end())
            continue;
        ++total;
        if (i == index) n = total;
    }
    return {n, total};
}

} // namespace ResultScreen

namespace result_screen {

// The running gamemanager's balance comes first; the stored "coin" is used only when there is no
// instance.
int coins() {
    if (gamemanager::instance) return gamemanager::instance->getcoin();
    return Prefs::getInt("coin", 0);
}

bool named(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

// Accepts null, so the result of a child() lookup can be passed in unchecked.
void setText(GameObject* g, const std::string& s) {
    if (!g) return;
    if (auto* t = g->getComponent<Text>()) t->text = s;
}

GameObject* child(GameObject& g, std::string_view path) {
    Transform* t = g.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Dresses the panel an attempt reveals, from the style read at start.
class ResultScreensModule final : public Module {
public:
    static inline ResultScreensModule* current = nullptr;

    explicit ResultScreensModule(Engine& e) : engine_(e) {
        std::string path = e.options().assetRoot + "/" + ResultScreen::kFile;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return; // a build without the screen
        json doc;
        std::string error;
        if (!readJsonFile(path, doc, error)) {
            Log::error("results " + error);
            return;
        }
        std::vector<std::string> errors;
        style_ = ResultScreen::parse(doc, path, errors);
        for (auto& m : errors)
            Log::error(m);
        current = this;
    }
    ~ResultScreensModule() override {
        // Compared first, so that a module going away does not clear the pointer of another that
        // has taken its place.
        if (current == this) current = nullptr;
    }
    // A shown screen follows the balance: a double-up paid after the reveal
    // shows at once.
    void run(FramePhase) override {
        // addInfo sets balance_ and scene activation clears it, so nothing is redrawn before a
        // scene has shown its result.
        if (balance_ && coins() != shownCoins_) showCoins();
    }
    unsigned phases() const override { return phaseBit(FramePhase::Animate); }
    void sceneActivated() override {
        // The baseline for the gain: with 100 coins here and 150 at the reveal, the row shows 50.
        // The labels are dropped so that run() does not go on with the last scene's screen.
        coinsAtStart_ = coins();
        balance_ = {};
        gain_ = {};
    }

    // addInfo must run before paint, since paint tints the chain pill that addInfo stores in
    // chain_. A missing card or a failed build drops only that part of the screen.
    void dress(GameObject& panel, Result r, int score) {
        const ResultLook& look = style_.look(r);
        hideHud(panel);
        if (GameObject* dim = child(panel, "Dim")) dim->setActive(false);
        // The stage covers the scene: what its camera was there to show is
        // no longer on screen for the HUD to keep off.
        for (CameraSubject* s : world().findObjectsOfType<CameraSubject>())
            s->setEnabled(false);
        GameObject* card = child(panel, "Card");
        if (card && !look.title.empty()) setText(child(*card, "Title"), look.title);
        addInfo(panel, card, r, score);
        if (card) paint(*card, look);
        if (GameObject* stage = build(stageEntry())) {
            // The stage's camera draws after the scene's over a backdrop
            // of its own; the scene's camera stays the main one, so the
            // level's followers keep moving it and not the stage's.
            if (GameObject* back = child(*stage, "Backdrop"))
                if (auto* mr = back->getComponent<MeshRenderer>()) {
                    // Set as emission too, so the backdrop's colour does not rest on the scene's
                    // light alone.
                    mr->material().color = look.backdrop;
                    mr->material().emission = look.backdrop;
                }
            if (GameObject* who = child(*stage, "Character")) {
                if (auto* a = who->getComponent<Animator>(); a && !look.clip.empty())
                    a->play(look.clip);
                Log::info("result screen: " + characterPrefab() + " " + look.clip);
            }
        }
    }

private:
    // One look on every result card: the verdict's accent on the title and
    // rims, the player's own colour on the buttons that carry on.
    void paint(GameObject& card, const ResultLook& look) {
        // An alpha of 0 means the style gives no colour, and the card keeps its own.
        auto tint = [](Color& to, const Color& c) {
            if (c.a > 0) to = c;
        };
        if (auto* t = child(card, "Title") ? child(card, "Title")->getComponent<Text>() : nullptr)
            tint(t->color, look.accent);
        if (look.accent.a > 0)
            for (Image* rim : {card.getComponent<Image>(), chainPill()})
                if (rim) {
                    rim->outlineColor = look.accent;
                    // Only ever widens the outline: 2 becomes 6, and 8 stays 8.
                    rim->outlineWidth = std::max(rim->outlineWidth, 6.0f);
                }
        // Cleared by the first visible button, Home included; hidden ones are skipped before that.
        // Three buttons with Home last become primary, secondary and home; with Home first, the
        // other two are both secondary.
        bool first = true;
        for (Transform* t : card.transform().children()) {
            GameObject& g = t->gameObject();
            if (!g.activeSelf() || !g.getComponent<Button>()) continue;
            const ButtonLook& b = g.name() == style_.homeButton ? style_.home
                                  : first                       ? style_.primary
                                                                : style_.secondary;
            first = false;
            if (auto* img = g.getComponent<Image>()) {
                tint(img->color, b.color);
                if (b.outline.a > 0) {
                    img->outlineColor = b.outline;
                    img->outlineWidth = std::max(img->outlineWidth, 5.0f);
                }
            }
            if (GameObject* label = child(g, "Label"))
                if (auto* text = label->getComponent<Text>()) tint(text->color, b.label);
        }
    }
    Image* chainPill() const { return chain_ ? chain_->getComponent<Image>() : nullptr; }

    // The game's HUD: everything shown beside the panel on its canvas, and
    // every other screen canvas's content, except the named overlays (the
    // loading screen) that navigation still needs.
    void hideHud(GameObject& panel) {
        if (auto* ui = world().findObjectOfType<UiManager>()) show(ui->gameplaypanel, false);
        // Switches off direct children only, which takes everything below them off the screen as
        // well.
        auto hideChildren = [&](Transform& parent) {
            for (Transform* t : parent.children()) {
                GameObject& g = t->gameObject();
                if (&g != &panel && g.activeSelf() && !named(style_.keep, g.name()))
                    g.setActive(false);
            }
        };
        Transform* parent = panel.transform().parent();
        if (parent) hideChildren(*parent);
        // A nested canvas is not handled by itself: one inside the panel must keep its content.
        // The panel's own parent was done above.
        for (Canvas* c : world().findObjectsOfType<Canvas>())
            if (c->renderMode == CanvasRenderMode::ScreenSpace && !c->transform().parent() &&
                &c->transform() != parent)
                hideChildren(c->transform());
    }

    void addInfo(GameObject& panel, GameObject* card, Result r, int score) {
        // Cleared first, so a failed build leaves no pill of an earlier screen for paint to
        // colour.
        chain_ = {};
        GameObject* info = build(json{{"prefab", style_.info}});
        if (!info) return;
        // First under the panel: drawn under its card, and the panel's last
        // child stays the one its level looks up (the double-up's notice).
        info->transform().setParent(&panel.transform(), false);
        info->transform().setSiblingIndex(0);
        const SceneInfo& scene = sceneManager().activeScene();
        std::vector<std::string> files;
        for (const SceneInfo& s : sceneManager().buildList())
            files.push_back(std::filesystem::path(s.path).filename().string());
        auto [n, total] = ResultScreen::chainPosition(files, scene.buildIndex, style_.outsideChain);
        chain_ = Ref<GameObject>(child(*info, "Chain"));
        // A place of 0 means the scene is outside the chain, so it gets the bonus text instead of
        // a position.
        setText(child(*info, "Chain/Label"),
                n > 0 ? ResultScreen::fill(ResultScreen::fill(style_.chain, "n", n), "total", total)
                      : style_.bonus);

        GameObject* earned = child(*info, "Earned");
        if (!earned) return;
        GameObject* balance = child(*earned, "Coins/Label");
        GameObject* gain = child(*earned, "Gain");
        balance_ = Ref<Text>(balance ? balance->getComponent<Text>() : nullptr);
        gain_ = Ref<Text>(gain ? gain->getComponent<Text>() : nullptr);
        showCoins();
        // A Scored result hides the coins, a negative score hides the score, and a scene without
        // an entry in bestKeys hides the best. rowCentred has to come after these, as it measures
        // only the parts left showing.
        show(Ref<GameObject>(child(*earned, "Coins")), r != Result::Scored);
        setText(child(*earned, "Score/Label"), ResultScreen::fill(style_.score, "score", score));
        show(Ref<GameObject>(child(*earned, "Score")), score >= 0);
        GameObject* best = child(*earned, "Best");
        std::string key;
        for (auto& [s, k] : style_.bestKeys)
            if (s == scene.name) key = k;
        // The game stores a better score as its best as the panel shows.
        int bestScore = key.empty() ? 0 : std::max(Prefs::getInt(key), score);
        setText(child(*earned, "Best/Label"), ResultScreen::fill(style_.best, "best", bestScore));
        show(Ref<GameObject>(best), !key.empty());
        rowCentred(*earned);
        if (card) placeUnderBody(*earned, *card);
    }

    void showCoins() {
        // Remembers the balance it draws; run() compares against it and calls again only after a
        // change.
        shownCoins_ = coins();
        int gained = shownCoins_ - coinsAtStart_;
        if (balance_) balance_->text = std::to_string(shownCoins_);
        if (!gain_) return;
        gain_->text = ResultScreen::fill(style_.earned, "earned", gained);
        // The row is laid out again only when the label appears or disappears, since that changes
        // which parts share the width.
        if (gain_->gameObject().activeSelf() != (gained > 0)) {
            gain_->gameObject().setActive(gained > 0);
            if (GameObject* row = gain_->gameObject().transform().parent()
                                      ? &gain_->gameObject().transform().parent()->gameObject()
                                      : nullptr)
                rowCentred(*row);
        }
    }

    // The shown parts of a row, side by side and centred as a whole.
    static void rowCentred(GameObject& row) {
        constexpr float kGap = 24;
        std::vector<RectTransform*> shown;
        // Starts at minus one gap, so that n parts count n - 1 gaps. Parts 100 and 60 wide give
        // -24 + 124 + 84 = 184, so x starts at -92, the centres land at -42 and 62, and the right
        // edge at 92.
        float width = -kGap;
        for (Transform* t : row.transform().children())
            if (t->gameObject().activeSelf())
                if (auto* rt = t->gameObject().getComponent<RectTransform>()) {
                    shown.push_back(rt);
                    width += rt->sizeDelta.x + kGap;
                }
        float x = -width / 2;
        for (RectTransform* rt : shown) {
            // Places the part by its centre, which takes its horizontal pivot to be 0.5.
            rt->anchoredPosition.x = x + rt->sizeDelta.x / 2;
            x += rt->sizeDelta.x + kGap;
        }
    }

    // The earned row goes on the card, just under its body text.
    static void placeUnderBody(GameObject& row, GameObject& card) {
        auto* rt = row.getComponent<RectTransform>();
        GameObject* body = child(card, "Body");
        auto* b = body ? body->getComponent<RectTransform>() : nullptr;
        // Without a body to measure from, the row stays where the info prefab has it.
        if (!rt || !b) return;
        row.transform().setParent(&card.transform(), false);
        rt->anchorMin = rt->anchorMax = b->anchorMin;
        rt->pivot = {0.5f, 1};
        // pivot.y is the share of the height below the pivot: a body 200 high at y = 50 with a
        // pivot of 0.5 ends at -50, where the row's top edge then goes.
        float bodyBottom = b->anchoredPosition.y - b->sizeDelta.y * b->pivot.y;
        rt->anchoredPosition = {0, bodyBottom};
    }

    // The active character's prefab; the first for a number out of range.
    std::string characterPrefab() const {
        if (style_.characters.empty()) return {};
        int skin = gamemanager::instance ? gamemanager::instance->getactivSkin() : 0;
        if (skin < 0 || skin >= static_cast<int>(style_.characters.size())) skin = 0;
        return style_.characters[static_cast<size_t>(skin)];
    }

    // Describes the stage as a loader entry, with the character as a child under the name dress()
    // looks up. With no characters listed, the stage is built without one.
    json stageEntry() const {
        json e{{"prefab", style_.stage}};
        if (std::string who = characterPrefab(); !who.empty())
            e["children"] =
                json::array({{{"prefab", who}, {"name", "Character"}, {"rotation", {0, 180, 0}}}});
        return e;
    }

    // Passes the entry to the loader as JSON text. A failure is logged and gives null, and the
    // callers then leave that part out.
    GameObject* build(const json& entry) {
        std::string error;
        GameObject* g = engine_.loader().buildFromText(entry.dump(), world(), error, "results");
        if (!g) Log::error("result screen: " + error);
        return g;
    }

    // Held by reference, so the engine must outlive the module.
    Engine& engine_;
    ResultStyle style_;
    int coinsAtStart_ = 0;
    int shownCoins_ = 0;
    Ref<Text> balance_, gain_; // the shown screen's coin labels
    Ref<GameObject> chain_;    // the shown screen's chain pill
};

} // namespace result_screen

// Shows the panel before looking for the module, so a build without a style file still gets the
// panel as the level made it. A null panel is not dressed.
void ResultScreen::present(const Ref<GameObject>& panel, Result r, int score) {
    show(panel, true);
    if (panel && result_screen::ResultScreensModule::current)
        result_screen::ResultScreensModule::current->dress(*panel, r, score);
}

std::unique_ptr<Module> ResultScreen::makeModule(Engine& e) {
    return std::make_unique<result_screen::ResultScreensModule>(e);
}

} // namespace game
