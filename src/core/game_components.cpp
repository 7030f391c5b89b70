// Every component type a scene may name, by folder: one line each, sorted.
// A scene naming a type missing here fails the registry test.
#include "core/register_game.h"

#include "bonus/BallPattern.h"
#include "bonus/Basketball.h"
#include "bonus/Hoop.h"
#include "bonus/Shooting.h"
#include "bonus/Soccer.h"
#include "bonus/SoccerBall.h"
#include "bonus/Target.h"
#include "core/CameraFollowCustom.h"
#include "core/CameraRotateCanvas.h"
#include "core/DestroyParticles.h"
#include "core/DestroyPlayerprefs.h"
#include "core/Face.h"
#include "core/FirstTimeHints.h"
#include "core/MenuManage.h"
#include "core/PanelSwitch.h"
#include "core/PropMovementScript.h"
#include "core/SettingsPanel.h"
#include "core/SoundManager.h"
#include "core/SoundManagerGlass.h"
#include "core/Spin.h"
#include "core/UiManager.h"
#include "core/gamemanager.h"
#include "core/livechance.h"
#include "core/loadingg.h"
#include "core/startmygame.h"
#include "levels/dalgona/Level_5_Control_Dalgona.h"
#include "levels/dalgona/Level_5_boxControl.h"
#include "levels/dalgona/Level_5_cam.h"
#include "levels/dalgona/Level_5_controller.h"
#include "levels/dalgona/Level_5_timer.h"
#include "levels/dalgona/collisionControl.h"
#include "levels/final/barfeedback.h"
#include "levels/final/endcamfollow.h"
#include "levels/final/endplayerctr.h"
#include "levels/final/enemfight.h"
#include "levels/final/instantfood.h"
#include "levels/final/playonshow.h"
#include "levels/glassbridge/BridgeProgress.h"
#include "levels/glassbridge/GlassTapCamera.h"
#include "levels/glassbridge/GlassTapShards.h"
#include "levels/glassbridge/Level_4_Controller.h"
#include "levels/glassbridge/Level_4_Glass.h"
#include "levels/glassbridge/Level_4_GlassBreak.h"
#include "levels/glassbridge/Level_4_Timer.h"
#include "levels/glassbridge/Level_4_Ui.h"
#include "levels/glassbridge/Level_4_cam.h"
#include "levels/glassbridge/PlayerControllerGlass.h"
#include "levels/glassbridge/blinkPath.h"
#include "levels/marbles/MarbleContestant.h"
#include "levels/marbles/MarbleFeedback.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/redlight/PlayerController.h"
#include "levels/redlight/aiplayer.h"
#include "levels/redlight/camfollow.h"
#include "levels/redlight/enemCtr.h"
#include "levels/survival/arenacam.h"
#include "levels/survival/lvl2playerAi.h"
#include "levels/survival/lvl2playerctr.h"
#include "levels/tugofwar/Level_3_Arrow.h"
#include "levels/tugofwar/Level_3_Character.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "levels/tugofwar/Level_3_DeadZone.h"
#include "levels/tugofwar/Level_3_Start.h"
#include "services/ads_manager_new.h"
#include "services/iar_manager.h"
#include "services/mobile_ads_script.h"
#include "services/rewarded_ads_manager.h"
#include "services/rewarded_offer.h"
#include "shop/BuyController.h"
#include "shop/PlayerSelection.h"
#include "shop/SelectionManager.h"

namespace game {

// Ties each type's C++ class to the engine by instantiating one template call per type, so a new
// component needs both its include above and a line here. Within a group the order is by character
// code, capitals before small letters: UiManager comes before gamemanager, and Level_4_Ui before
// Level_4_cam. The class name, not the file name, is what counts here: FirstTimeHints.h supplies
// FirstTimeHintMark, and ads_manager_new.h supplies AdsManagerNew. There is no guard against a
// second call in this function; registerGame holds that guard and calls this before it adds bots
// and modules. The leading :: makes the lookup of ls start at the global namespace.
void registerGameComponents() {
    // bonus
    ::ls::registerComponent<BallPattern>();
    ::ls::registerComponent<Basketball>();
    ::ls::registerComponent<Hoop>();
    ::ls::registerComponent<Shooting>();
    ::ls::registerComponent<Soccer>();
    ::ls::registerComponent<SoccerBall>();
    ::ls::registerComponent<Target>();

    // core
    ::ls::registerComponent<CameraFollowCustom>();
    ::ls::registerComponent<CameraRotateCanvas>();
    ::ls::registerComponent<DestroyParticles>();
    ::ls::registerComponent<DestroyPlayerprefs>();
    ::ls::registerComponent<Face>();
    ::ls::registerComponent<FirstTimeHintMark>();
    ::ls::registerComponent<MenuManage>();
    ::ls::registerComponent<PanelSwitch>();
    ::ls::registerComponent<PropMovementScript>();
    ::ls::registerComponent<SettingsPanel>();
    ::ls::registerComponent<SoundManager>();
    ::ls::registerComponent<SoundManagerGlass>();
    ::ls::registerComponent<Spin>();
    ::ls::registerComponent<UiManager>();
    ::ls::registerComponent<gamemanager>();
    ::ls::registerComponent<livechance>();
    ::ls::registerComponent<loadingg>();
    ::ls::registerComponent<startmygame>();

    // levels/dalgona
    ::ls::registerComponent<Level_5_Control_Dalgona>();
    ::ls::registerComponent<Level_5_boxControl>();
    ::ls::registerComponent<Level_5_cam>();
    ::ls::registerComponent<Level_5_controller>();
    ::ls::registerComponent<Level_5_timer>();
    ::ls::registerComponent<collisionControl>();

    // levels/final
    ::ls::registerComponent<barfeedback>();
    ::ls::registerComponent<endcamfollow>();
    ::ls::registerComponent<endplayerctr>();
    ::ls::registerComponent<enemfight>();
    ::ls::registerComponent<instantfood>();
    ::ls::registerComponent<playonshow>();

    // levels/glassbridge
    ::ls::registerComponent<BridgeProgress>();
    ::ls::registerComponent<GlassTapCamera>();
    ::ls::registerComponent<GlassTapShards>();
    ::ls::registerComponent<Level_4_Controller>();
    ::ls::registerComponent<Level_4_Glass>();
    ::ls::registerComponent<Level_4_GlassBreak>();
    ::ls::registerComponent<Level_4_Timer>();
    ::ls::registerComponent<Level_4_Ui>();
    ::ls::registerComponent<Level_4_cam>();
    ::ls::registerComponent<PlayerControllerGlass>();
    ::ls::registerComponent<blinkPath>();

    // levels/marbles
    ::ls::registerComponent<MarbleContestant>();
    ::ls::registerComponent<MarbleFeedback>();
    ::ls::registerComponent<barpwr>();
    ::ls::registerComponent<lvl5cammove>();
    ::ls::registerComponent<lvl5marblectr>();
    ::ls::registerComponent<lvl5marbleinstant>();

    // levels/redlight
    ::ls::registerComponent<PlayerController>();
    ::ls::registerComponent<aiplayer>();
    ::ls::registerComponent<camfollow>();
    ::ls::registerComponent<enemCtr>();

    // levels/survival
    ::ls::registerComponent<arenacam>();
    ::ls::registerComponent<lvl2playerAi>();
    ::ls::registerComponent<lvl2playerctr>();

    // levels/tugofwar
    ::ls::registerComponent<Level_3_Arrow>();
    ::ls::registerComponent<Level_3_Character>();
    ::ls::registerComponent<Level_3_Conroller>();
    ::ls::registerComponent<Level_3_DeadZone>();
    ::ls::registerComponent<Level_3_Start>();

    // services
    ::ls::registerComponent<AdsManagerNew>();
    ::ls::registerComponent<IARManager>();
    ::ls::registerComponent<MobileAdsScript>();
    ::ls::registerComponent<RewardedAdsManager>();
    ::ls::registerComponent<RewardedOffer>();

    // shop
    ::ls::registerComponent<BuyController>();
    ::ls::registerComponent<PlayerSelection>();
    ::ls::registerComponent<SelectionManager>();
}

} // namespace game
