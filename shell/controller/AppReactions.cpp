/*
 * Answers each event with a popup, a scene change or both, and reaches the scenes, the logout and
 * the settings through the controller. It keeps no state of its own: whether the rating prompt has
 * been shown is stored in the persisted settings. Where a reaction combines steps, their order
 * matters, as with the logout that comes before the ban popup.
 */
#include "shell/controller/AppReactions.h"

#include <string>

#include "backend/AccountManager.h"
#include "economy/BuyCompletePopup.h"
#include "economy/VipPopup.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_Model.h"
#include "foundation/Sound2D.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "screens/BanPopup.h"
#include "screens/Extension.h"
#include "screens/LevelUpPopup.h"
#include "shell/KRVO_Controller.h"
#include "shell/controller/SharedMessages.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

namespace {

constexpr int64_t DAY_MS = 24LL * 60 * 60 * 1000;
constexpr float VIP_POPUP_DELAY = 3.0f;
// A player who has won more games than this is asked once to rate the app.
constexpr int32_t RATE_APP_AFTER_WINS = 9;

}  // namespace

void AppReactions::OnLeaveTable() {
    SharedMessages::HideAnyPopup();
    Sound2D::StopAll();
    // The prompt reads the record as it is now, before the reload answers.
    const int32_t gamesWon = AccountManager::Instance().MyAccount.statistics.gamesWon;
    AccountManager::Instance().UpdateMyAccount({}, {});
    _controller.GotoHome();
    krvo::AppData& appData = _controller.AppData();
    // The first prompt needs a tenth win. The mark is saved before the prompt opens, so it is not
    // shown again even if the app ends while it is open.
    if (!appData.rateApp && gamesWon > RATE_APP_AFTER_WINS) {
        appData.rateApp = true;
        _controller.SaveAppData();
        KRVO_Model::Instance().SetRatingApp();
        Extension::ShowRateApp();
    }
}

void AppReactions::OnEnterSubscribeTable() {
    if (_controller.IsInitService()) {
        _controller.GotoLobby();
    } else {
        _controller.ShowMessageOffLine();
    }
}

void AppReactions::OnBuyComplete(const std::vector<PackageData>* packages) {
    // A null list stands for a failed purchase.
    if (packages != nullptr) {
        BuyCompletePopup::ShowPopup(*packages);
        return;
    }
    MessagePopup::ShowPopup(SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                            SharedMessages::Text("MESSAGE_POPUP_CONTENT_SHOP_FAIL"), {}, 0.5f);
}

void AppReactions::OnBanPlayer(const BanDetail& detail) {
    // A ban with no time left causes neither a logout nor a popup.
    if (detail.remainTime <= 0) {
        return;
    }
    // The logout hides open popups, so it has to come before the ban popup is shown.
    _controller.Logout();
    BanPopup::ShowPopup(detail.id, detail.remainTime);
}

void AppReactions::OnVipUpdate() {
    EngineUtils::RunDelay(
        _controller, [] { VipPopup::ShowPopup(); }, VIP_POPUP_DELAY);
}

void AppReactions::OnLevelUp() {
    // A level-up that arrives before the services are ready is dropped, not shown later.
    if (_controller.IsInitService()) {
        LevelUpPopup::ShowPopup();
    }
}

void AppReactions::OnBanChat(const GlobalChatService::BanChatData& data) {
    // The division drops the part of a day: 60 hours left are shown as 2 days.
    const int64_t days = DateTimeHelper::RemainTime(data.banTime).count() / DAY_MS;
    MessagePopup::ShowPopup(
        SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
        engine::text::ReplaceAll(SharedMessages::Text("message_error_ban_chat_day"), "[DAY]",
                                 std::to_string(days)),
        {}, 0.5f);
}

void AppReactions::OnSystemMessage(const SystemService::SystemMessage& message) {
    // The popup's callback can run after the controller is gone, hence the Ref. The logout flag is
    // copied because the message is only borrowed for this call.
    engine::Ref<KRVO_Controller> self(&_controller);
    const bool needLogout = message.needLogout;
    MessagePopup::ShowPopup(
        SharedMessages::Text("system_message_title"), message.message.value_or(""),
        [self, needLogout] {
            if (needLogout && self) {
                self->Logout();
            }
        },
        0.3f);
}

}  // namespace krvo
