// An on/off button: a click flips its value; every set raises ValueChangeHandler (also with the
// same value) and shows the on or the off object. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class KButton : public BaseView {
public:
    engine::Event<bool> ValueChangeHandler;

    [[nodiscard]] bool Value() const { return _value; }
    void SetData(bool value);

    // What the template sets; each may be absent.
    void SetParts(engine::Button* button, engine::SceneObject* on, engine::SceneObject* off) {
        _button = button;
        _onGameObject = on;
        _offGameObject = off;
    }

protected:
    void OnConfigure() override;
    void OnActive() override;
    void OnAddEvent() override;

private:
    void ShowObjects();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _onGameObject;
    engine::Ref<engine::SceneObject> _offGameObject;
    bool _value = false;
};

}  // namespace krvo
