/*
 * Connects the home buttons to popups, scenes and tables. The scene passes in the buttons and the
 * menu first; OnInit then decides whether the rating and gift buttons show, and OnAddEvent
 * subscribes the clicks. Widgets are reached through Refs and skipped when empty, so a scene
 * without one of them still opens.
 */
#include "screens/Home.h"

#include <functional>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/KRVO_FanPageFacebookHelper.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "screens/CreateTablePopup.h"
#include "screens/Extension.h"
#include "screens/GiftCodePopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "table/TableManager.h"

namespace krvo {

void Home::SetButtons(const Buttons& buttons) {
    _ratingButton = buttons.rating;
    _suportButton = buttons.support;
    _lobbyButton = buttons.lobby;
    _createButton = buttons.create;
    _storeButton = buttons.store;
    _checkinButton = buttons.checkin;
    _giftButton = buttons.gift;
}

// Gives 0 when no menu is set; the create and lobby clicks pass that 0 on as it is.
int32_t Home::VariantIdSelected() const {
    const GameMenu* menu = _gameMenu.Get();
    return menu ? menu->VariantIdSelected : 0;
}

void Home::OnInit() {
    BaseSceneView::OnInit();
    if (engine::Button* rating = _ratingButton.Get())
        rating->Object().SetActive(!KRVO_Model::Instance().ClickRating());
    // Without a configuration the gift button is hidden. Otherwise the threshold itself counts:
    // with gamesUnlockGift at 10, 9 games hide the button and 10 show it.
    if (engine::Button* gift = _giftButton.Get()) {
        const auto& app = ConfigManager::Instance().App();
        int32_t games = AccountManager::Instance().MyAccount.statistics.games;
        gift->Object().SetActive(app && games >= app->gamesUnlockGift);
    }
}

void Home::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    // Takes the Ref rather than the button, so one null check here covers all the bindings below.
    auto bind = [this](const engine::Ref<engine::Button>& ref, std::function<void()> action) {
        if (engine::Button* button = ref.Get())
            _subscriptions.Add(button->OnClick.Subscribe(std::move(action)));
    };
    bind(_ratingButton, [] { Extension::ShowRateApp(); });
    bind(_suportButton, [] {
        Extension::Confirm(
            LanguageManager::Get("CONFIRM_POPUP_TITLE"),
            LanguageManager::Get("CONFIRM_POPUP_CONTENT_SUPORT"),
            [](bool ok) {
                if (!ok)
                    return;
                if (auto* helper = KRVO_FanPageFacebookHelper::Instance())
                    helper->OpenFanPage();
            },
            0.0f);
    });
    // The variant is read inside the click, not while binding, so it follows the carousel as the
    // player moves it.
    bind(_createButton, [this] { CreateTablePopup::ShowPopup(VariantIdSelected()); });
    bind(_lobbyButton,
         [this] { TableManager::Instance().EnterSubscribeTable(VariantIdSelected()); });
    bind(_storeButton, [] {
        if (AppControl* control = AppControl::Current())
            control->GotoScene(SceneConfig::BORDER_SHOP);
    });
    bind(_checkinButton, [] { NewDailyBonusPopup::ShowPopup(); });
    bind(_giftButton, [] { GiftCodePopup::ShowPopup(); });
}

}  // namespace krvo
