/*
 * Runs the main menu's buttons, whose handlers are registered by name in reflect(). Play shows the
 * loading overlay and loads the next scene of the build list. Opening the shop hides the menu;
 * entering a number stores it and brings the menu back.
 */
#include "core/MenuManage.h"

#include "core/navigation.h"

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics.h"
#include "platform/ui/image.h"
#include "platform/ui/number_pad.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(MenuManage)

void MenuManage::reflect(Reflector<MenuManage>& r) {
    r.field("menu", &MenuManage::menu);
    r.field("shop", &MenuManage::shop);
    r.field("characterNumbers", &MenuManage::characterNumbers);
    r.field("cNumber", &MenuManage::cNumber);
    r.method("Playbutton", &MenuManage::Playbutton);
    r.method("shopButton", &MenuManage::shopButton);
    r.method("NumberSelectionEnter", &MenuManage::NumberSelectionEnter);
    r.method("OpenKeyBoard", &MenuManage::OpenKeyBoard);
    r.requireObjectNamed("loading");
}

void MenuManage::start() {
    Analytics::customEvent("menuEnabled");
    // Only a level of 0 is raised to 1; any other value is kept.
    if (Prefs::getInt("level") == 0) Prefs::setInt("level", 1);
}

void MenuManage::showLoadingOverlay() {
    // The object must already be active to be found; what gets switched on is its image and first
    // child.
    GameObject* loading = world().find("loading");
    if (!loading) {
        Log::error("the scene has no active object named \"loading\"");
        return;
    }
    if (auto* img = loading->getComponent<Image>()) img->setEnabled(true);
    if (Transform* first = world().find("loading")->transform().child(0))
        first->gameObject().setActive(true);
}

void MenuManage::Playbutton() {
    // A press after navigation has started does nothing, so the load is not asked for twice.
    if (navigationStarted()) return;
    showLoadingOverlay();
    sceneManager().loadSceneAsync(sceneManager().activeScene().buildIndex + 1);
}

void MenuManage::shopButton() {
    if (menu) menu->setActive(false);
    if (shop) shop->setActive(true);
}

std::string MenuManage::cleanNumber(const std::string& typed) {
    std::string out;
    // Other characters are skipped rather than ending the number, and digits past the third are
    // dropped: "a12b345" gives "123".
    for (char c : typed)
        if (c >= '0' && c <= '9' && out.size() < 3) out += c;
    return out;
}

void MenuManage::NumberSelectionEnter() {
    if (characterNumbers) cNumber = cleanNumber(characterNumbers->text());
    Prefs::setString("cNumber", cNumber);
    if (menu) menu->setActive(true);
    if (shop) shop->setActive(false);
}

void MenuManage::OpenKeyBoard() {
    NumberPad::open("", 0);
}

} // namespace game
