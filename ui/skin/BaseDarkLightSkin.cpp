/*
 * Activation pulls the current flag from the manager and the event pushes later changes; both end
 * in the same OnUpdateSkinHandler override. The two subclasses differ in the target they look up
 * in OnConfigure and the colour they set on it. Without a target, recolouring does nothing.
 */
#include "ui/skin/BaseDarkLightSkin.h"

#include "platform/engine/SceneObject.h"
#include "ui/skin/DarkLightSkinManager.h"

namespace krvo {

void BaseDarkLightSkin::OnActive() {
    BaseView::OnActive();
    OnUpdateSkinHandler(DarkLightSkinManager::Instance().IsDark());
}

void BaseDarkLightSkin::OnAddEvent() {
    BaseView::OnAddEvent();
    // The handler holds a Ref instead of a raw this, so a raise that finds the component gone does
    // nothing.
    engine::Ref<BaseDarkLightSkin> self(this);
    _subscriptions.Add(
        DarkLightSkinManager::Instance().UpdateSkinHandler.Subscribe([self](bool isDark) {
            if (BaseDarkLightSkin* skin = self.Get()) {
                skin->OnUpdateSkinHandler(isDark);
            }
        }));
}

void DarkLightSkinGraphic::OnConfigure() {
    // A handle that is already set is kept; the object is searched only when it is empty.
    if (!_graphic) {
        _graphic = Object().GetComponent<engine::Graphic>();
    }
    // The authored preview is the dark skin.
    if (engine::Graphic* graphic = _graphic.Get()) {
        graphic->SetColor(_darkColor);
    }
}

void DarkLightSkinGraphic::OnUpdateSkinHandler(bool isDark) {
    if (engine::Graphic* graphic = _graphic.Get()) {
        graphic->SetColor(isDark ? _darkColor : _lightColor);
    }
}

void DarkLightSkinCamera::OnConfigure() {
    if (!_camera) {
        _camera = Object().GetComponent<engine::Camera>();
    }
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetBackgroundColor(_darkColor);
    }
}

void DarkLightSkinCamera::OnUpdateSkinHandler(bool isDark) {
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetBackgroundColor(isDark ? _darkColor : _lightColor);
    }
}

}  // namespace krvo
