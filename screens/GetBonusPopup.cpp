/*
 * OnShow fills the popup from the Bonus carried in the popup data; accepting then blocks the
 * button and starts the delayed hide.
 */
#include "screens/GetBonusPopup.h"

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"

namespace krvo {

void GetBonusPopup::OnInit() {
    KRVO_BasePopup::OnInit();
    if (engine::SceneObject* stamp = _stamp.Get()) {
        stamp->SetActive(false);
    }
}

void GetBonusPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    // any_cast on a pointer returns null instead of throwing when the data holds another type; the
    // popup then opens with its chips and text untouched.
    const auto* given = std::any_cast<Bonus>(&data);
    if (given == nullptr) {
        return;
    }
    bonus = *given;
    if (ChipBox* chips = _chipBox.Get()) {
        chips->UpdateData(bonus.chip);
    }
    engine::Text* content = _contentText.Get();
    if (content == nullptr) {
        return;
    }
    // The kinds are tested one by one, and a kind outside these three leaves the text as it was.
    if (bonus.type == BonusType::FACEBOOK_LOGIN_BONUS_TYPE) {
        content->SetText(LanguageManager::Get("GET_BONUS_POPUP_CONTENT_FACEBOOK"));
    } else if (bonus.type == BonusType::DAILY_LOGIN_BONUS_TYPE) {
        content->SetText(LanguageManager::Get("GET_BONUS_POPUP_CONTENT_DAILY"));
    } else if (bonus.type == BonusType::FIRST_TIME_BONUS_TYPE) {
        content->SetText(LanguageManager::Get("GET_BONUS_POPUP_CONTENT_FIRST"));
    }
}

void GetBonusPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] {
            if (engine::Button* button = _acceptButton.Get()) {
                // The popup stays visible during the delay, so the button is blocked first to keep
                // further presses from starting more delayed hides.
                button->SetInteractable(false);
            }
            HideLater(ACCEPT_CLOSE_DELAY);
        }));
    }
}

void GetBonusPopup::HideLater(float seconds) {
    EngineUtils::RunDelay(
        *this, [this] { HidePopupSelf(); }, seconds);
}

}  // namespace krvo
