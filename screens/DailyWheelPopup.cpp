/*
 * Runs a spin of the popup wheel as a chain of requests and animation keys. A tap on spin disables
 * the button and asks DailyWheelManager for a result; a good answer starts the animation, whose
 * "Rotate" key sets the axis and whose "End" key sends Accept. The button comes back when Accept
 * answers 200, or straight away if the result request is refused. The free-token button has its
 * own request and is enabled again through FreeTokenHandler.
 */
#include "screens/DailyWheelPopup.h"

#include "backend/DailyWheelManager.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void DailyWheelPopup::SetParts(const Parts& parts) {
    _spinningButton = parts.spinning;
    _getFreeTokenButton = parts.getFreeToken;
    // Cleared so that a second call replaces the texts and does not append to them.
    _chipItemTexts.clear();
    for (engine::Text* text : parts.chipItemTexts) {
        _chipItemTexts.emplace_back(text);
    }
    _wheelAnimatorHandler = parts.wheelAnimatorHandler;
    _rotateAxis = parts.rotateAxis;
    token = parts.token;
    _countdownTimeBox = parts.countdownTimeBox;
}

void DailyWheelPopup::SetInteractable(const engine::Ref<engine::Button>& button,
                                      bool interactable) {
    if (engine::Button* b = button.Get()) {
        b->SetInteractable(interactable);
    }
}

void DailyWheelPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const auto& wheel = DailyWheelManager::Instance().DailyWheelData;
    // Without loaded wheel data the button is disabled, as no free token can be known.
    SetInteractable(_getFreeTokenButton, wheel && wheel->FreeToken());
    if (TimeBox* box = _countdownTimeBox.Get(); box != nullptr && wheel) {
        box->UpdateDataMilliseconds(wheel->remainTimeFreeToken);
    }
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        animator->StopAnimation();
    }
    if (wheel) {
        if (!_chipItemTexts.empty() && _chipItemTexts[0]) {
            _chipItemTexts[0]->SetText("0");
        }
        if (ValueBox* box = token.Get()) {
            box->UpdateValue(wheel->tokenQuantity, 0.5f);
        }
    }
}

void DailyWheelPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* spin = _spinningButton.Get()) {
        _subscriptions.Add(spin->OnClick.Subscribe([this] {
            // Disabled before the request, so a second tap cannot ask for another result while
            // this spin runs.
            SetInteractable(_spinningButton, false);
            // The answer may arrive after the popup is gone; the callback tests the Ref before it
            // touches a part.
            engine::Ref<DailyWheelPopup> self(this);
            DailyWheelManager::Instance().GetResult(
                [self](const ServiceResponse<DailyWheelResult>& r) {
                    if (!self) {
                        return;
                    }
                    if (r.Code != 200) {
                        SetInteractable(self->_spinningButton, true);
                        return;
                    }
                    if (AnimatorHandler* animator = self->_wheelAnimatorHandler.Get()) {
                        animator->PlayAnimation(true);
                    }
                });
        }));
    }
    if (engine::Button* free = _getFreeTokenButton.Get()) {
        _subscriptions.Add(free->OnClick.Subscribe([this] {
            SetInteractable(_getFreeTokenButton, false);
            engine::Ref<DailyWheelPopup> self(this);
            DailyWheelManager::Instance().GetFreeToken(
                [self](const ServiceResponse<DailyWheel>& r) {
                    if (!self || r.Code != 200 || !r.Data) {
                        return;
                    }
                    if (TimeBox* box = self->_countdownTimeBox.Get()) {
                        box->UpdateDataMilliseconds(r.Data->remainTimeFreeToken);
                    }
                });
        }));
    }
    _subscriptions.Add(DailyWheelManager::Instance().FreeTokenHandler.Subscribe(
        [this] { SetInteractable(_getFreeTokenButton, true); }));
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        // This is a plain function slot, not an entry in _subscriptions, and it holds the bare
        // this, so OnRemoveEvent has to empty it.
        animator->KeyHandler = [this](const std::string& key) {
            OnAnimationKey(key);
        };
    }
}

void DailyWheelPopup::OnRemoveEvent() {
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        animator->KeyHandler = {};
    }
    KRVO_BasePopup::OnRemoveEvent();
}

void DailyWheelPopup::OnAnimationKey(const std::string& key) {
    if (key == "Rotate") {
        if (engine::RectTransform* axis = _rotateAxis.Get()) {
            // The angle is set, not added, so a second spin also ends at 90 degrees about z.
            axis->SetLocalEulerAngles({0, 0, 90});
        }
    } else if (key == "End") {
        engine::Ref<DailyWheelPopup> self(this);
        DailyWheelManager::Instance().Accept([self](const ServiceResponse<DailyWheel>& r) {
            if (self && r.Code == 200) {
                SetInteractable(self->_spinningButton, true);
            }
        });
    }
}

}  // namespace krvo
