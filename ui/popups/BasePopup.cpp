/*
 * Takes a popup from its show to its destruction. IE_Show plays the effects, waits a frame, then
 * calls OnShow and binds the listeners; Hide runs the close hook, starts the hide effects,
 * schedules the destruction and unbinds. The two share _hidden, which stops a show that is still
 * waiting when the hide begins. A popup that closes itself goes through its controller.
 */
#include "ui/popups/BasePopup.h"

#include <algorithm>

#include "foundation/Error.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void BasePopup::InitRoot(PopupController& controller) {
    _controller = &controller;
    // Read once: a close button set after this call does not change the back key support.
    _hasSupportBackKey = static_cast<bool>(_closeButton);
}

engine::Routine BasePopup::IE_Show(PopupData data, float delay) {
    // Stored before the animation starts, because OnShowAnimation copies it into the effects.
    _delay = delay;
    Init();
    OnShowAnimation();
    co_await engine::Wait::Frame();
    if (_hidden) {
        co_return;
    }
    OnShow(data);
    AddEvent();
}

void BasePopup::Show(PopupData data, float delay) {
    StartRoutine(IE_Show(std::move(data), delay));
}

PopupController* BasePopup::Controller() const {
    return _controller.Get();
}

void BasePopup::HidePopupSelf() {
    if (PopupController* controller = _controller.Get()) {
        controller->HidePopup(*this);
    }
}

void BasePopup::Hide() {
    OnHide();
    OnHideAnimation();
    RemoveEvent();
}

engine::Routine BasePopup::IE_OpenPopup() {
    // The wait lets IE_Show go on from OnShow to AddEvent, so the open event comes after the
    // listeners are bound.
    co_await engine::Wait::Frame();
    OnOpenPopupHandler.Raise();
}

std::vector<BaseEffect*> BasePopup::Effects() const {
    std::vector<BaseEffect*> effects;
    for (const auto& effect : _effects) {
        // Effects that no longer resolve are left out, so callers can use the pointers without a
        // null test.
        if (BaseEffect* alive = effect.Get()) {
            effects.push_back(alive);
        }
    }
    return effects;
}

const engine::Args* BasePopup::ShowTitleAndContent(const PopupData& data, engine::Text* title,
                                                   engine::Text* content) {
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return nullptr;
    }
    if (title != nullptr) {
        title->SetText(table->GetOr("title", ""));
    }
    if (content != nullptr) {
        content->SetText(table->GetOr("content", ""));
    }
    return table;
}

const engine::Args* BasePopup::Table(const PopupData& data) {
    if (!data.has_value()) {
        return nullptr;
    }
    // The pointer form of any_cast gives null on another type instead of throwing, which lets the
    // error name the type held. The table returned lies inside data and must not be used after
    // data is gone.
    const auto* table = std::any_cast<engine::Args>(&data);
    if (table == nullptr) {
        throw Error("popup data holds " + engine::TypeName(data.type()) +
                    ", not a key/value table");
    }
    return table;
}

void BasePopup::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* button = _closeButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickCloseButtonHandler(); }));
    }
}

void BasePopup::OnClickCloseButtonHandler() {
    HidePopupSelf();
}

void BasePopup::OnValidate() {
    engine::SceneObject* view = Object().FindChild("PopupView");
    _popupView = view != nullptr ? &view->GetTransform() : nullptr;
    // Cleared first, so that running this again does not list an effect twice.
    _effects.clear();
    for (BaseEffect* effect : Object().GetComponents<BaseEffect>()) {
        _effects.emplace_back(effect);
    }
    if (view != nullptr) {
        for (BaseEffect* effect : view->GetComponents<BaseEffect>()) {
            _effects.emplace_back(effect);
        }
    }
}

// An override that neither calls this nor starts IE_OpenPopup raises no open event.
void BasePopup::OnShow(const PopupData& /*data*/) {
    StartRoutine(IE_OpenPopup());
}

void BasePopup::OnHide() {
    _hidden = true;
    OnClosePopupHandler.Raise();
}

void BasePopup::OnShowAnimation() {
    for (BaseEffect* effect : Effects()) {
        effect->TurnOffAuto();
        effect->Delay = _delay;
        effect->ShowEffect();
    }
}

void BasePopup::OnHideAnimation() {
    // Set here as well as in OnHide, so the flag holds even if an override of OnHide leaves out
    // the base version.
    _hidden = true;
    float longest = 0.0f;
    for (BaseEffect* effect : Effects()) {
        effect->HideEffect(true);
        // The hides run side by side, so the longest decides: 0.2 and 0.5 seconds destroy the
        // object after 0.5. With no effects it is destroyed without a delay.
        longest = std::max(longest, effect->FullTimeEffect());
    }
    if (longest > 0.0f) {
        engine::Destroy(Object(), longest);
    } else {
        engine::Destroy(Object());
    }
}

}  // namespace krvo
