/*
 * Shows the piggy bank's state and runs its two paid steps, the level step and the break-open.
 * OnShow draws the state the service already holds or requests it, and UpdateContent writes the
 * widgets in either case. Both buttons ask for confirmation, check the player's gems or the banked
 * chips locally, then call SaveMoneyService, whose answer redraws the popup. An answer may come
 * after the popup is gone, so the callbacks hold a Ref to it and test that before touching a
 * widget.
 */
#include "economy/SaveMoneyPopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "economy/GameHelper.h"
#include "economy/IAP.h"
#include "economy/SaveMoneyWidgets.h"
#include "economy/ShopPopup.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "ui/effects/GameEffect.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

std::string T(const char* key) {
    return LanguageManager::Get(key);
}

void Message(const char* title, const char* content) {
    MessagePopup::ShowPopup(T(title), T(content), {}, 0.3f);
}

}  // namespace

SaveMoneyPopup* SaveMoneyPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr)
        return nullptr;
    // The cast gives null when the controller returns nothing or a popup of another type, so
    // callers must be ready for null.
    return dynamic_cast<SaveMoneyPopup*>(controller->ShowPopup(
        std::string(NAME_POPUP), engine::Args(), PopupController::DEFAULT_DELAY));
}

void SaveMoneyPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance())
        controller->HidePopup(NAME_POPUP);
}

void SaveMoneyPopup::SetParts(SaveMoneyPopupParts parts) {
    _chipBox = parts.chipBox;
    _levelUpGameBox = parts.levelUpGameBox;
    _percentText = parts.percentText;
    _levelText = parts.levelText;
    _priceText = parts.priceText;
    _updateLevelButton = parts.updateLevelButton;
    _claimButton = parts.claimButton;
    _pigTransform = parts.pigTransform;
    _saveMoneyPercentBox = parts.saveMoneyPercentBox;
    _vipPointBox = parts.vipPointBox;
}

void SaveMoneyPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    SaveMoneyService& bank = SaveMoneyService::Instance();
    // A state kept from an earlier reply is drawn at once without a request. Otherwise the widgets
    // wait for the reply, and a failed request leaves them as they were because no error handler
    // is passed.
    if (bank.SaveMoneyData) {
        UpdateContent(*bank.SaveMoneyData);
        return;
    }
    engine::Ref<SaveMoneyPopup> self(this);
    bank.Get(
        [self](const SaveMoneyService::SaveMoney& answer) {
            if (SaveMoneyPopup* popup = self.Get())
                popup->UpdateContent(answer);
        },
        {});
}

// Draws from two sources: chips, level and bar come from data, while the gem price, percentage and
// button states come from the service. The service must therefore already hold the same state,
// which it does here because it stores a reply before calling back. Each widget is optional and
// skipped when unset.
void SaveMoneyPopup::UpdateContent(const SaveMoneyService::SaveMoney& data) {
    SaveMoneyService& bank = SaveMoneyService::Instance();
    if (GemBox* gems = _levelUpGameBox.Get())
        gems->UpdateData(bank.GetGemUnlockNextVersion());
    if (ValueBox* chips = _chipBox.Get())
        chips->UpdateValue(data.current, 0.5f);
    if (SaveMoneyPercentBox* bar = _saveMoneyPercentBox.Get())
        bar->SetData(data);
    if (engine::Text* level = _levelText.Get())
        level->SetText(
            engine::text::ReplaceAll(T("save_money_level"), "[LEVEL]", std::to_string(data.level)));
    if (engine::Text* percent = _percentText.Get())
        percent->SetText(GameHelper::RoundPercent(bank.GetCurrentPercent()));
    // Without a store wrapper the label reads "N/A" instead of a price.
    if (engine::Text* price = _priceText.Get()) {
        IAP* iap = KRVO_IAP::GetInstance();
        price->SetText(iap != nullptr ? iap->GetPrice(SaveMoneyService::GetProductId()) : "N/A");
    }
    if (ValueBox* vip = _vipPointBox.Get()) {
        const auto& config = ConfigManager::Instance().saveMoneyConfig();
        vip->UpdateValue(config ? config->vipPoint : 0, 0.5f);
    }
    // Hidden, not just disabled, when there is no further level to buy.
    if (engine::Button* up = _updateLevelButton.Get())
        up->Object().SetActive(!bank.IsLevelMax());
    // Without a usable threshold there is nothing to break open.
    if (engine::Button* claim = _claimButton.Get())
        claim->SetInteractable(bank.GetChipMin() > 0);
}

void SaveMoneyPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* up = _updateLevelButton.Get())
        _subscriptions.Add(up->OnClick.Subscribe([this] { OnClickLevelUp(); }));
    if (engine::Button* claim = _claimButton.Get())
        _subscriptions.Add(claim->OnClick.Subscribe([this] { OnClickClaim(); }));
}

void SaveMoneyPopup::OnClickLevelUp() {
    engine::Ref<SaveMoneyPopup> self(this);
    ConfirmPopup::ShowPopup(
        T("save_money_update_level_confirm_title"), T("save_money_update_level_confirm_content"),
        [self](bool yes) {
            if (!yes)
                return;
            SaveMoneyService& bank = SaveMoneyService::Instance();
            // The balance and price are read after the player says yes, so they are current even
            // if the dialog stayed open for a while. A balance equal to the price is enough: 50
            // gems pass at a price of 50.
            if (AccountManager::Instance().MyAccount.gem < bank.GetGemUnlockNextVersion()) {
                MessagePopup::ShowPopup(T("MESSAGE_POPUP_TITLE_MESSAGE"),
                                        T("message_error_not_enough_gem"),
                                        [] { ShopPopup::ShowPopup(ShopPopup::GEM_INDEX); });
                return;
            }
            bank.LevelUp(
                [self](const SaveMoneyService::SaveMoney& data) {
                    // Shown before the Ref is tested, so the player learns of the new level even
                    // when this popup has been closed meanwhile.
                    Message("save_money_update_level_title", "save_money_update_level_content");
                    if (SaveMoneyPopup* popup = self.Get())
                        popup->UpdateContent(data);
                },
                {});
        },
        0.3f);
}

void SaveMoneyPopup::OnClickClaim() {
    engine::Ref<SaveMoneyPopup> self(this);
    ConfirmPopup::ShowPopup(
        T("save_money_update_claim_confirm_title"), T("save_money_update_claim_confirm_content"),
        [self](bool yes) {
            if (!yes)
                return;
            SaveMoneyService& bank = SaveMoneyService::Instance();
            // Tested before the store is involved, so a bank below its threshold ends in a message
            // and not in a purchase.
            if (!bank.CanClaim()) {
                Message("save_money_claim_not_enough_error_title",
                        "save_money_claim_not_enough_error_content");
                return;
            }
            // Stays up across both the store purchase and the backend's validation. The two
            // callbacks below hide it as their first step, ahead of any early return.
            LoadingPopup::ShowPopup(true);
            bank.ClaimValid(
                [self](const std::vector<PackageData>& packages) {
                    LoadingPopup::HidePopup();
                    SaveMoneyPopup* popup = self.Get();
                    // With the popup gone only the effect and the redraw are skipped; the service
                    // has already confirmed the purchase and emptied its bank.
                    if (popup == nullptr)
                        return;
                    if (engine::Transform* pig = popup->_pigTransform.Get()) {
                        // The effect works in two dimensions, so the pig's z is dropped.
                        engine::Vector3 at = pig->Position();
                        GameEffect::AddPackage(packages, engine::Vector2{at.x, at.y}, 0.0f);
                    }
                    // The service sets current to 0 before it calls back, so this draws the
                    // emptied bank without another request.
                    if (SaveMoneyService::Instance().SaveMoneyData)
                        popup->UpdateContent(*SaveMoneyService::Instance().SaveMoneyData);
                },
                [](const std::string& error) {
                    LoadingPopup::HidePopup();
                    // Three outcomes share this one string: PURCHASE_FAIL is a store failure, an
                    // empty string means the player cancelled and gets no message, and anything
                    // else is the backend's refusal or a failed request.
                    if (error == SaveMoneyService::PURCHASE_FAIL)
                        Message("save_money_purchase_fail_title",
                                "save_money_purchase_fail_content");
                    else if (!error.empty())
                        Message("save_money_claim_fail_title", "save_money_claim_fail_content");
                });
        },
        0.3f);
}

}  // namespace krvo
