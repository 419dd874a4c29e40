/*
 * Shows the chip bonus for sharing and leads from the button press to the reward: the share sheet
 * first, then the claim through BonusManager, then the effect and a redraw. Refresh reads
 * everything from the managers, so the box keeps no copy of the state. Answers may arrive after
 * the box is gone, hence the Ref in the callbacks.
 */
#include "screens/ShareBox.h"

#include "backend/BonusManager.h"
#include "backend/ConfigManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Vector2.h"
#include "platform/services/Services.h"
#include "screens/Extension.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void ShareBox::OnInit() {
    BaseView::OnInit();
    // Draws what is known now, so the box is filled before the answer comes.
    Refresh();
    engine::Ref<ShareBox> self(this);
    // The answer's value is ignored, because Refresh reads SharingAvailable itself.
    BonusManager::Instance().CheckShare(
        [self](bool) {
            if (self) {
                self->Refresh();
            }
        },
        {});
}

void ShareBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _shareButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickShareButton(); }));
    }
}

void ShareBox::Refresh() {
    if (ChipBox* chips = _chipBox.Get()) {
        const auto& app = ConfigManager::Instance().App();
        // Shows 0 while the app configuration or its bonus part is missing.
        chips->UpdateData(app && app->bonus ? app->bonus->share : 0);
    }
    const bool available = BonusManager::Instance().SharingAvailable;
    if (engine::Button* button = _shareButton.Get()) {
        // Exactly one of the button and the "shared" object is active at a time.
        button->Object().SetActive(available);
    }
    if (engine::SceneObject* shared = _sharedObject.Get()) {
        shared->SetActive(!available);
    }
}

void ShareBox::OnClickShareButton() {
    engine::Ref<ShareBox> self(this);
    platform::Services::ShareSheet().ShareText(
        LanguageManager::Get("shop_popup_share_content"), [self](bool shared) {
            // Without a completed share no bonus is claimed. The message does not use the box, so
            // it appears even if the box has closed.
            if (!shared) {
                Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                                   LanguageManager::Get("shop_popup_share_error_content"), {}, 0);
                return;
            }
            BonusManager::Instance().Share(
                [self](const BonusManager::Packages& packages) {
                    ShareBox* box = self.Get();
                    if (box == nullptr) {
                        return;
                    }
                    // The effect starts from the box's place on screen, so it is skipped when the
                    // box no longer exists.
                    GameEffect::AddPackage(
                        packages, engine::Vector2::From(box->Object().GetTransform().Position()),
                        0);
                    box->Refresh();
                },
                {});
        });
}

}  // namespace krvo
