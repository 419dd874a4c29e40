/*
 * The box cycles through check, offer, video and claim. Check hides the button and asks the bonus
 * manager, ShowAvailable shows either the button or the status text, and a confirmed press leads
 * through the video to the claim, which ends in a new Check. The callbacks hold a Ref, because the
 * box can be destroyed while a step is pending.
 */
#include "screens/HelperBox.h"

#include "backend/BonusManager.h"
#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Vector2.h"
#include "screens/Extension.h"
#include "ui/effects/GameEffect.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void HelperBox::OnInit() {
    BaseView::OnInit();
    Check();
}

void HelperBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _helperButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickHelperButton(); }));
    }
}

void HelperBox::Check() {
    if (ChipBox* box = chip.Get()) {
        const auto& app = ConfigManager::Instance().App();
        // Shows 0 until both the app config and its bonus part are there.
        box->UpdateData(app && app->bonus ? app->bonus->help : 0);
    }
    if (engine::Button* button = _helperButton.Get()) {
        // Hidden until the answer arrives, so no claim can be started while it is unknown whether
        // help is available.
        button->Object().SetActive(false);
    }
    if (engine::Text* status = _statusHelperText.Get()) {
        status->SetText(LanguageManager::Get("HELPER_BOX_CHECKING"));
    }
    if (engine::SceneObject* box = _statusHelperBox.Get()) {
        box->SetActive(true);
    }
    engine::Ref<HelperBox> self(this);
    BonusManager::Instance().CheckHelper([self](bool available) {
        if (self) {
            self->ShowAvailable(available);
        }
    });
}

void HelperBox::ShowAvailable(bool available) {
    if (available) {
        if (engine::Button* button = _helperButton.Get()) {
            button->Object().SetActive(true);
            // WatchAndClaim leaves the button blocked after a finished video, so showing it again
            // is not enough; it must be unblocked too.
            button->SetInteractable(true);
        }
        if (engine::SceneObject* box = _statusHelperBox.Get()) {
            box->SetActive(false);
        }
        return;
    }
    if (engine::Text* status = _statusHelperText.Get()) {
        status->SetText(LanguageManager::Get("HELPER_BOX_NO_HELPER"));
    }
    if (engine::SceneObject* box = _statusHelperBox.Get()) {
        box->SetActive(true);
    }
}

void HelperBox::OnClickHelperButton() {
    engine::Ref<HelperBox> self(this);
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("helper_ads_confirm_title"),
        LanguageManager::Get("helper_ads_confirm_content"),
        [self](bool ok) {
            // The box may have gone while the confirm popup was open; then even a yes does
            // nothing.
            if (ok && self) {
                self->WatchAndClaim();
            }
        },
        PopupController::DEFAULT_DELAY);
}

void HelperBox::WatchAndClaim() {
    if (engine::Button* button = _helperButton.Get()) {
        // Blocks a second press while the video and the claim run. A video that is not completed
        // unblocks it directly, a finished claim through Check and ShowAvailable.
        button->SetInteractable(false);
    }
    AppControl* controller = AppControl::Current();
    engine::Ref<HelperBox> self(this);
    auto watched = [self](bool completed) {
        if (!completed) {
            // Only the button depends on the box; the error message below is shown even when the
            // box is gone.
            if (self && self->_helperButton) {
                self->_helperButton->SetInteractable(true);
            }
            Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                               LanguageManager::Get("MESSAGE_POPUP_CONTENT_ERROR_REWARD_ADS"), {},
                               0);
            return;
        }
        // Sent without testing self, so a player who watched to the end gets the claim even if the
        // box was closed during the video.
        BonusManager::Instance().ClaimHelper(
            [self](const std::optional<BonusManager::Packages>& packages) {
                HelperBox* box = self.Get();
                if (box == nullptr) {
                    return;
                }
                // Without packages nothing flies, but the check below still runs and brings the
                // box out of its blocked state.
                if (packages) {
                    GameEffect::AddPackage(
                        *packages, engine::Vector2::From(box->Object().GetTransform().Position()),
                        0);
                }
                // Asks again whether help is available, so the button returns only if the manager
                // says so.
                box->Check();
            });
    };
    // Without a controller no video can play; this is treated like an unfinished video, which
    // unblocks the button and shows the error.
    if (controller == nullptr) {
        watched(false);
        return;
    }
    controller->ShowRewarded(watched);
}

}  // namespace krvo
