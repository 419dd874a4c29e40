/*
 * Runs the start-up as a chain of callbacks in which each step's success starts the next, from
 * ProcessInit through LoadComplete to StartGameLater. _run ties the chain together: ProcessInit
 * raises it, and Guard lets a callback through only while its own number still matches. A failed
 * language, configuration or maintenance request goes to LoadFailed, whose dialog starts over from
 * ProcessInit, while a failed bundle is reported and the chain goes on. The loading bar runs on
 * timed tweens and does not measure these steps.
 */
#include "shell/ConfigView.h"

#include <algorithm>

#include "backend/ConfigManager.h"
#include "backend/KRVO_AssetBundlesManager.h"
#include "backend/Qorvex.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/VersionUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "screens/UpdatePopup.h"
#include "shell/KRVO_Controller.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

// The dialogs of this scene open without a transition delay.
constexpr float DIALOG_DELAY = 0.0f;

}  // namespace

// The view is held by Ref and the run by value, so a late callback finds out on arrival whether it
// still counts. If run 1's configuration arrives after a second ProcessInit, 2 == 1 fails and the
// reply is dropped silently. Two calls within the same run both get through, since nothing here
// marks a callback as used.
template <class Step>
auto ConfigView::Guard(uint64_t run, Step step) {
    return [self = engine::Ref<ConfigView>(this), run, step = std::move(step)](auto&&... args) {
        ConfigView* view = self.Get();
        if (view && view->_run == run) {
            step(*view, std::forward<decltype(args)>(args)...);
        }
    };
}

void ConfigView::OnInit() {
    BaseSceneView::OnInit();
    if (engine::Text* status = _statusText.Get()) {
        status->Object().SetActive(false);
    }
    // Covers a backend that is already available when the view starts; later reports come through
    // the subscription.
    if (Qorvex::IsAvailable()) {
        ProcessInit();
    }
    SetFakeLoading(0.5f, 10.0f);
}

void ConfigView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    const engine::Ref<ConfigView> self(this);
    _subscriptions.Add(Qorvex::OnServerAvailableHandler.Subscribe([self](bool available) {
        if (ConfigView* view = self.Get()) {
            view->QorvexAvailableHandler(available);
        }
    }));
}

// A report of false does not stop the run in progress: _run stays as it is, so its replies still
// count.
void ConfigView::QorvexAvailableHandler(bool available) {
    if (available) {
        ProcessInit();
    }
}

void ConfigView::ProcessInit() {
    // The retry in LoadFailed also lands here, perhaps after the backend has gone; then nothing
    // starts until availability is reported again.
    if (!Qorvex::IsAvailable()) {
        return;
    }
    // Raised before the request goes out, so even a reply given inside the call carries the
    // current number.
    const uint64_t run = ++_run;
    // The language step has no failure of its own in the sequence: a failed fetch is a failed
    // start-up like a failed configuration, so it can be retried.
    LanguageManager::Instance().GetLanguage(
        Guard(run, [run](ConfigView& view) { view.OnLanguageLoaded(run); }),
        Guard(run, [](ConfigView& view, const std::string&) { view.LoadFailed(); }));
}

void ConfigView::OnLanguageLoaded(uint64_t run) {
    engine::Log::Info("[Config] language package loaded");
    SetStatusTextByLanguageKey("config_load_config");
    ConfigManager::Instance().GetConfigs(
        Guard(run, [run](ConfigView& view) { view.OnConfigLoaded(run); }),
        Guard(run, [](ConfigView& view, const std::string&) { view.LoadFailed(); }));
}

void ConfigView::OnConfigLoaded(uint64_t run) {
    engine::Log::Info("[Config] configuration loaded");
    KRVO_AssetBundlesManager::Instance().Load(
        Guard(run, [](ConfigView& view) { view.LoadComplete(); }),
        Guard(run, [run](ConfigView& view, const std::string& message) {
            view.OnBundleFailed(run, message);
        }));
}

void ConfigView::OnBundleFailed(uint64_t run, const std::string& message) {
    engine::Log::Error(message);
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                            LanguageManager::Get("message_popup_content_assetbundle_load_error"),
                            Guard(run, [](ConfigView& view) { view.LoadComplete(); }),
                            DIALOG_DELAY);
}

void ConfigView::LoadComplete() {
    const uint64_t run = _run;
    SetStatusTextByLanguageKey("config_completed");
    SetFakeLoading(1.0f, 2.0f);
    // Copied before the request, so the check uses the record held now. Without a record it stays
    // empty and the update prompt is skipped.
    std::optional<std::string> storeVersion;
    if (const auto& version = ConfigManager::Instance().Version()) {
        storeVersion = version->Android.version;
    }
    ConfigManager::Instance().CheckMaintenance(
        Guard(run,
              [run, storeVersion](ConfigView& view, const MaintenanceConfig& maintenance) {
                  view.OnMaintenanceChecked(maintenance.isTurnOn, storeVersion, run);
              }),
        Guard(run, [](ConfigView& view, const std::string&) { view.LoadFailed(); }));
}

void ConfigView::OnMaintenanceChecked(bool isTurnOn, const std::optional<std::string>& storeVersion,
                                      uint64_t run) {
    // Maintenance ends this run: the dialog gets an empty callback and StartGameLater is not
    // reached, so it takes another ProcessInit to move on.
    if (isTurnOn) {
        engine::Log::Info("[Config] the backend is under maintenance");
        MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                                LanguageManager::Get("MESSAGE_POPUP_CONTENT_MAINTENANCE"), {},
                                DIALOG_DELAY);
        return;
    }
    LoadingPopup::HidePopup();
    if (storeVersion && VersionUtils::NewVersion(*storeVersion, KRVO_Model::APP_VERSION)) {
        UpdatePopup::ShowPopup(Guard(run, [run](ConfigView& view) { view.StartGameLater(run); }));
        return;
    }
    StartGameLater(run);
}

void ConfigView::StartGameLater(uint64_t run) {
    // The guard is checked when the delay ends. If the backend is reported available again 2 s
    // into the 3 s, _run has moved on and this timer does nothing; the new run sets its own.
    EngineUtils::RunDelay(*this,
                          Guard(run,
                                [](ConfigView&) {
                                    if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                        controller->StartGame();
                                    }
                                }),
                          START_GAME_DELAY);
}

void ConfigView::LoadFailed() {
    // Hides what is open before the error dialog appears; the other way round, the dialog itself
    // could be hidden.
    if (PopupController* popups = PopupController::Instance()) {
        popups->HideAnyPopup();
    }
    const uint64_t run = _run;
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                            LanguageManager::Get("MESSAGE_POPUP_CONTENT_CONFIG_ERROR"),
                            Guard(run, [](ConfigView& view) { view.ProcessInit(); }), DIALOG_DELAY);
}

void ConfigView::SetStatusTextByLanguageKey(const std::string& key) {
    if (engine::Text* status = _statusText.Get()) {
        status->Object().SetActive(true);
        status->SetText(LanguageManager::Get(key));
    }
}

void ConfigView::SetFakeLoading(float percent, float time) {
    // Killed first so that one tween drives the bar: otherwise the 10 s climb to 0.5 and the 2 s
    // climb to 1.0 could both write the fill.
    engine::Tweens::KillById(FAKE_LOADING_TWEEN_ID);
    engine::Image* bar = _loadingBar.Get();
    if (!bar) {
        return;
    }
    const engine::Ref<engine::Image> target(bar);
    engine::Tweens::To<float>(
        *bar, [target] { return target ? target->FillAmount() : 0.0f; },
        [target](float value) {
            if (engine::Image* image = target.Get()) {
                image->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
            }
        },
        percent, time)
        .SetId(FAKE_LOADING_TWEEN_ID);
}

}  // namespace krvo
