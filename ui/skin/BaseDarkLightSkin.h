// Components that take one of two authored colours from the dark/light skin: they recolour on
// every skin change while their events are added and on every activation, so a screen that was
// hidden during a change shows the current skin when it comes back. DarkLightSkinGraphic
// colours the graphic on its object, DarkLightSkinCamera its camera's background. Main thread
// only; the object owns them.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"

namespace krvo {

class BaseDarkLightSkin : public BaseView {
public:
    void SetColors(engine::Color lightColor, engine::Color darkColor) {
        _lightColor = lightColor;
        _darkColor = darkColor;
    }

protected:
    void OnActive() override;
    void OnAddEvent() override;
    virtual void OnUpdateSkinHandler(bool /*isDark*/) {}

    engine::Color _lightColor = engine::Color::White();
    engine::Color _darkColor = engine::Color::Black();

private:
};

class DarkLightSkinGraphic : public BaseDarkLightSkin {
protected:
    void OnConfigure() override;
    void OnUpdateSkinHandler(bool isDark) override;

private:
    engine::Ref<engine::Graphic> _graphic;
};

class DarkLightSkinCamera : public BaseDarkLightSkin {
protected:
    void OnConfigure() override;
    void OnUpdateSkinHandler(bool isDark) override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace krvo
