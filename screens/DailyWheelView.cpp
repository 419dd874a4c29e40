/*
 * Shows the wheel screen and carries a spin from tap to payout. OnInit draws from the manager's
 * wheel data or requests it first. A spin then runs in a fixed order: the GetResult answer stores
 * the angle and starts the animation, the "Rotate" key applies that angle, and the "End" key sends
 * Accept, whose answer frees the button, starts the chip effect and redraws the countdown. The
 * angle field is the link between the answer and the animation.
 */
#include "screens/DailyWheelView.h"

#include <algorithm>

#include "backend/DailyWheelManager.h"
#include "platform/engine/SceneObject.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

float DailyWheelView::AngleOf(const std::vector<int64_t>& chips, int64_t chipResult) {
    auto it = std::find(chips.begin(), chips.end(), chipResult);
    // A value not in the list, or an empty list, gives index 0; of equal values the first wins. In
    // {100, 200, 300} a result of 300 has index 2 and takes ANGLES[2], or ANGLES[0] if there are
    // fewer angles than that.
    const size_t index = it == chips.end() ? 0 : static_cast<size_t>(it - chips.begin());
    return index < ANGLES.size() ? ANGLES[index] : ANGLES[0];
}

void DailyWheelView::SetParts(const Parts& parts) {
    _spinningButton = parts.spinning;
    _addMoreButton = parts.addMore;
    _chipItemTexts.clear();
    for (engine::Text* text : parts.chipItemTexts) {
        _chipItemTexts.emplace_back(text);
    }
    _wheelAnimatorHandler = parts.wheelAnimatorHandler;
    _rotateAxis = parts.rotateAxis;
    token = parts.token;
    _countdownTimeBox = parts.countdownTimeBox;
}

void DailyWheelView::OnInit() {
    BaseSceneView::OnInit();
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        animator->StopAnimation();
    }
    // Without data this hides the countdown box, so it must run again once the request succeeds.
    UpdateCountdown();
    if (DailyWheelManager::Instance().DailyWheelData) {
        ShowWheelData();
        return;
    }
    // Nothing else loads the wheel: the screen that shows it asks for it.
    engine::Ref<DailyWheelView> self(this);
    DailyWheelManager::Instance().GetDailyWheel([self](const ServiceResponse<DailyWheel>& r) {
        if (self && r.Code == 200) {
            self->ShowWheelData();
            self->UpdateCountdown();
        }
    });
}

void DailyWheelView::ShowWheelData() {
    // AngleOf later searches _chips, so the order of these values has to match that of ANGLES.
    _chips.assign(SEGMENT_VALUES.begin(), SEGMENT_VALUES.end());
    // Stops at the shorter list, so spare texts keep what they had.
    for (size_t i = 0; i < _chipItemTexts.size() && i < _chips.size(); ++i) {
        if (engine::Text* text = _chipItemTexts[i].Get()) {
            text->SetText(std::to_string(_chips[i]));
        }
    }
}

void DailyWheelView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (engine::Button* spin = _spinningButton.Get()) {
        _subscriptions.Add(spin->OnClick.Subscribe([this] { OnClickSpinningButton(); }));
    }
    if (engine::Button* more = _addMoreButton.Get()) {
        // Nothing is bought here: the button is bound and does nothing.
        _subscriptions.Add(more->OnClick.Subscribe([] {}));
    }
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        animator->KeyHandler = [this](const std::string& key) {
            OnAnimationKey(key);
        };
    }
    _subscriptions.Add(
        DailyWheelManager::Instance().FreeTokenHandler.Subscribe([this] { UpdateCountdown(); }));
}

void DailyWheelView::OnRemoveEvent() {
    if (AnimatorHandler* animator = _wheelAnimatorHandler.Get()) {
        // The handler captured the bare this and is not among _subscriptions, so it is emptied
        // here by hand.
        animator->KeyHandler = {};
    }
    BaseSceneView::OnRemoveEvent();
}

void DailyWheelView::UpdateCountdown() {
    TimeBox* box = _countdownTimeBox.Get();
    if (box == nullptr) {
        return;
    }
    const auto& data = DailyWheelManager::Instance().DailyWheelData;
    // Zero or less means that no wait is left, so the box is hidden.
    if (!data || data->remainTimeFreeToken <= 0) {
        box->Object().SetActive(false);
        return;
    }
    box->Object().SetActive(true);
    box->UpdateDataMilliseconds(data->remainTimeFreeToken);
}

void DailyWheelView::SetSpinInteractable(bool interactable) {
    if (engine::Button* spin = _spinningButton.Get()) {
        spin->SetInteractable(interactable);
    }
}

void DailyWheelView::OnClickSpinningButton() {
    SetSpinInteractable(false);
    engine::Ref<DailyWheelView> self(this);
    DailyWheelManager::Instance().GetResult([self](const ServiceResponse<DailyWheelResult>& r) {
        DailyWheelView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        if (r.Code != 200 || !r.Data) {
            // No animation starts on this path, so no "End" key would give the button back.
            view->SetSpinInteractable(true);
            return;
        }
        // Set before PlayAnimation, because the "Rotate" key reads it during the animation.
        view->angle = AngleOf(view->_chips, r.Data->chipResult);
        if (AnimatorHandler* animator = view->_wheelAnimatorHandler.Get()) {
            animator->PlayAnimation(true);
        }
    });
}

void DailyWheelView::OnAnimationKey(const std::string& key) {
    if (key == "Rotate") {
        if (engine::RectTransform* axis = _rotateAxis.Get()) {
            axis->SetLocalEulerAngles({0, 0, angle});
        }
        return;
    }
    if (key != "End") {
        return;
    }
    engine::Ref<DailyWheelView> self(this);
    DailyWheelManager::Instance().Accept([self](const ServiceResponse<DailyWheel>& r) {
        DailyWheelView* view = self.Get();
        if (view == nullptr || r.Code != 200 || !r.Data) {
            return;
        }
        view->SetSpinInteractable(true);
        GameEffect::AddChipEffect(r.Data->chipResult, view->Object().GetTransform().Position(), 0);
        view->UpdateCountdown();
    });
}

}  // namespace krvo
