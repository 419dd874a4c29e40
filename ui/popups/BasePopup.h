// Base of every popup class: a template under "Popups/" opened by name through the popup
// controller, shown with its effects, closed by the controller and destroyed after its longest
// hide. Subclasses read their arguments in OnShow and bind their buttons in OnAddEvent.
// Main thread only; the controller's object owns open popups (they are its children).
#pragma once

#include <any>
#include <string>
#include <vector>

#include "foundation/BaseComponent.h"
#include "platform/engine/Args.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class PopupController;

// What ShowPopup hands to OnShow: nothing, a key/value table (engine::Args) or one boxed value.
using PopupData = std::any;

class BasePopup : public BaseComponent {
public:
    // The transition delay of the current show; copied into each effect before it plays.
    [[nodiscard]] float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    [[nodiscard]] bool HasSupportBackKey() const { return _hasSupportBackKey; }
    std::string PopupName;

    engine::Event<> OnOpenPopupHandler;
    engine::Event<> OnClosePopupHandler;

    void InitRoot(PopupController& controller);
    // The show routine the controller starts: set-up and show animation now, OnShow and the
    // listeners one frame later.
    engine::Routine IE_Show(PopupData data, float delay);
    void Show(PopupData data, float delay);
    void HidePopupSelf();
    // True once a hide has started: the popup is closing or closed, even while its hide
    // animation still plays.
    [[nodiscard]] bool IsHidden() const { return _hidden; }
    // The close steps without touching the controller's stack.
    void Hide();
    engine::Routine IE_OpenPopup();

    [[nodiscard]] engine::Transform* PopupView() const { return _popupView.Get(); }
    [[nodiscard]] std::vector<BaseEffect*> Effects() const;
    // The table in data; null when data is empty. Throws krvo::Error when data holds another
    // kind of value.
    [[nodiscard]] static const engine::Args* Table(const PopupData& data);
    // A dialog's table, after its "title" and "content" were shown in the labels given (either
    // may be null); null when data is empty.
    static const engine::Args* ShowTitleAndContent(const PopupData& data, engine::Text* title,
                                                   engine::Text* content);

    // What the template sets.
    void SetCloseButton(engine::Button* button) { _closeButton = button; }

protected:
    friend class PopupController;

    void OnConfigure() override { OnValidate(); }
    void OnAddEvent() override;

    virtual void OnClickCloseButtonHandler();
    // Captures the "PopupView" child and the effects on the popup's own object and on that
    // child (its components only); run once when the template is built.
    virtual void OnValidate();
    virtual void OnShow(const PopupData& data);
    virtual void OnHide();
    virtual void OnShowAnimation();
    virtual void OnHideAnimation();

    [[nodiscard]] PopupController* Controller() const;

private:
    float _delay = 0.0f;
    bool _hasSupportBackKey = false;
    // Set once a hide started: a show step still waiting must not bind listeners again.
    bool _hidden = false;
    engine::Ref<engine::Transform> _popupView;
    std::vector<engine::Ref<BaseEffect>> _effects;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<PopupController> _controller;
};

}  // namespace krvo
