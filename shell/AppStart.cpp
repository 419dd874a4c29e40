#include "shell/AppStart.h"

#include <functional>
#include <utility>

#include "admin/AdminScenes.h"
#include "admin/AdminTemplates.h"
#include "admin/BO_AppController.h"
#include "backend/Qorvex.h"
#include "backend/RewardManager.h"
#include "economy/AdsController.h"
#include "economy/AppRate.h"
#include "economy/EconomyPopupTemplates.h"
#include "economy/FacebookHelper.h"
#include "economy/IAP.h"
#include "economy/SignInWithAppleHelper.h"
#include "foundation/KRVO_GameSound.h"
#include "minigames/BauCuaScenes.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "screens/ChatLayer.h"
#include "screens/FriendOnlineNotificationController.h"
#include "screens/NotificationMessage.h"
#include "screens/ScreenPopupTemplates.h"
#include "shell/AppScenes.h"
#include "shell/AppServices.h"
#include "shell/KRVO_Controller.h"
#include "table/RealtimeManager.h"
#include "table/TableTemplates.h"
#include "ui/effects/GameEffect.h"
#include "ui/layout/CanvasConvertSetting.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/GameMessage.h"
#include "ui/popups/KRVO_PopupQueue.h"

namespace krvo {

void AppStart::Register(const Options& options) {
    RegisterAppServices();
    RegisterCommonPopupTemplates();
    RegisterScreenPopupTemplates();
    RegisterEconomyPopupTemplates();
    RegisterTableTemplates();
    RegisterBauCuaTemplates();
    RegisterAdminTemplates();
    RegisterAppScenes();
    // The reference sizes of the adapted canvases, a settings asset with its defaults.
    engine::Resources::Register(CanvasConvertSetting::SETTING_PATH, [](engine::SceneObject& root) {
        root.AddComponent<CanvasConvertSetting>();
    });
    engine::Scenes::Register(FIRST_SCENE, [options] { BuildFirstScene(options); });
    RegisterAdminScenes();
    engine::Scenes::Register(CONSOLE_FIRST_SCENE, [options] { BuildConsoleFirstScene(options); });
}

namespace {

void PlaceWebServiceClient(const AppStart::Options& options) {
    Qorvex::Fields fields;
    // Local mode is the loopback address on 3000; any other backend is reached directly.
    fields.isLocal =
        options.backendHost == AppStart::LOCAL_HOST && options.backendPort == AppStart::LOCAL_PORT;
    fields.isPreview = true;
    fields.url = "ws://" + options.backendHost;
    fields.previewPort = options.backendPort;
    engine::CreateObject("Qorvex").AddComponent<Qorvex>(fields);
}

}  // namespace

void AppStart::BuildConsoleFirstScene(const Options& options) {
    PlaceWebServiceClient(options);
    engine::CreateObject("BO_AppController").AddComponent<BO_AppController>();
}

void AppStart::BuildFirstScene(const Options& options) {
    PlaceWebServiceClient(options);
    engine::CreateObject("RealtimeManager").AddComponent<RealtimeManager>();
    // Before the controller, which subscribes to the room events of the live instance.
    engine::CreateObject("RealtimeRoomController").AddComponent<RealtimeRoomController>();
    // The sound list (no clips headless) starts the sound player the popups and buttons use.
    engine::SceneObject& sound = engine::CreateObject("GameSound");
    sound.SetPersistent(true);
    sound.AddComponent<KRVO_GameSound>();
    // Kept across scenes: the queue of popups waiting for the home screen, the toast host, the
    // reward-flight layer and the rewarded-ad cycle, whose ad is the ad controller's.
    engine::CreateObject("PopupQueue").AddComponent<KRVO_PopupQueue>();
    engine::CreateObject("AdsController").AddComponent<AdsController>();
    // The store wrapper waits for the shop service to hand it the products at login.
    engine::CreateObject("KRVO_IAP").AddComponent<KRVO_IAP>();
    engine::CreateObject("FacebookHelper").AddComponent<FacebookHelper>();
    engine::CreateObject("SignInWithAppleHelper").AddComponent<SignInWithAppleHelper>();
    engine::CreateObject("AppRate").AddComponent<AppRate>()._bundleIndentifier = "com.krvo.app";
    GameMessage::Place();
    GameEffect::Place();
    // The social toasts and the world-chat button, above every scene.
    NotificationMessage::Place();
    FriendOnlineNotificationController::Place();
    ChatLayer::Place();
    RewardManager& rewards = engine::CreateObject("RewardManager").AddComponent<RewardManager>();
    rewards.ShowRewarded = [](std::function<void(bool)> callback) {
        AdsController::ShowRewardedOrRefuse(std::move(callback));
    };
    KRVO_Controller& controller =
        engine::CreateObject("KRVO_Controller").AddComponent<KRVO_Controller>();
    controller.RealtimeHost = options.backendHost;
}

}  // namespace krvo
