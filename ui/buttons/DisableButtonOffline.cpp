#include "ui/buttons/DisableButtonOffline.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void DisableButtonOffline::OnValidate() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
    if (_offlineButton) {
        return;
    }
    if (engine::SceneObject* child = Object().FindChild(OFFLINE_BUTTON)) {
        _offlineButton = child->GetComponent<engine::Button>();
        if (_offlineButton) {
            return;
        }
    }
    engine::RectTransform& overlay = engine::CreateUiObject(OFFLINE_BUTTON, &Object());
    overlay.SetLocalScale({1, 1, 1});
    overlay.SetAnchors({0, 0}, {1, 1});
    overlay.SetOffsetMin({0, 0});
    overlay.SetOffsetMax({0, 0});
    // Invisible, but it takes the pointer.
    overlay.Object().AddComponent<engine::Image>().SetAlpha(0);
    _offlineButton = &overlay.Object().AddComponent<engine::Button>();
}

void DisableButtonOffline::OnActive() {
    BaseView::OnActive();
    AppControl* controller = AppControl::Current();
    UpdateButton(controller && controller->IsFullLoggedIn());
}

void DisableButtonOffline::OnAddEvent() {
    BaseView::OnAddEvent();
    // A view added in code after the template was built makes its overlay here.
    OnValidate();
    if (AppControl* controller = AppControl::Current()) {
        _controller = controller;
        _connectSubscription = controller->ConnectHandler.Add(
            [this](ConnectType type) { UpdateButton(type == ConnectType::Connected); });
    }
    if (engine::Button* overlay = _offlineButton.Get()) {
        _clickSubscription = overlay->OnClick.Add([] {
            if (AppControl* controller = AppControl::Current()) {
                controller->ShowMessageOffLine();
            }
        });
    }
}

void DisableButtonOffline::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (AppControl* controller = _controller.Get()) {
        controller->ConnectHandler.Remove(_connectSubscription);
    }
    _controller.Reset();
    _connectSubscription = 0;
    if (engine::Button* overlay = _offlineButton.Get()) {
        overlay->OnClick.Remove(_clickSubscription);
    }
    _clickSubscription = 0;
}

void DisableButtonOffline::UpdateButton(bool isOnline) {
    if (engine::Button* button = _button.Get()) {
        button->SetEnabled(isOnline);
    }
    if (engine::Button* overlay = _offlineButton.Get()) {
        overlay->Object().SetActive(!isOnline);
    }
}

void DisableButtonOffline::OnDestroy() {
    BaseView::OnDestroy();
    if (engine::Button* overlay = _offlineButton.Get()) {
        if (!overlay->Object().IsDestroyed()) {
            engine::Destroy(overlay->Object());
        }
    }
}

}  // namespace krvo
