/*
 * Pairs a guarded button with an overlay button and switches them in opposite directions through
 * UpdateButton. The login check drives it on activation, and the connection event drives it in
 * between. OnValidate has to run before the clicks are subscribed, since it supplies the overlay.
 */
#include "ui/buttons/DisableButtonOffline.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void DisableButtonOffline::OnValidate() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
    // An overlay already set comes first, then a child of that name that has a button, and only
    // then a new one. Repeated calls therefore add no second overlay.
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
    // Anchors at the parent's corners with zero offsets stretch the overlay over this object's
    // whole rectangle, whatever its size.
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
    // No controller counts as offline.
    UpdateButton(controller && controller->IsFullLoggedIn());
}

void DisableButtonOffline::OnAddEvent() {
    BaseView::OnAddEvent();
    // A view added in code after the template was built makes its overlay here.
    OnValidate();
    if (AppControl* controller = AppControl::Current()) {
        // Only Connected counts as online; each other type brings up the overlay.
        _subscriptions.Add(controller->ConnectHandler.Subscribe(
            [this](ConnectType type) { UpdateButton(type == ConnectType::Connected); }));
    }
    if (engine::Button* overlay = _offlineButton.Get()) {
        _subscriptions.Add(overlay->OnClick.Subscribe([] {
            // Looked up at click time, so the handler keeps no pointer to a controller that may be
            // gone.
            if (AppControl* controller = AppControl::Current()) {
                controller->ShowMessageOffLine();
            }
        }));
    }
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
