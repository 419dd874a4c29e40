// One card face style to pick, in the set-up's card-style step and the options' card-style
// popup: its style id, a button that raises SelectItemHandler, and the mark shown while it is
// selected. Main thread only; its view's tree owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class CardStyleItem : public BaseView {
public:
    // The card face style id (the engine's object id takes the name Id).
    int32_t StyleId = 0;
    engine::Event<CardStyleItem&> SelectItemHandler;

    void Select();
    void UnSelect();
    [[nodiscard]] bool IsSelected() const;

    // What the template sets.
    void Configure(int32_t id, engine::Button* button, engine::SceneObject* selection) {
        StyleId = id;
        _button = button;
        _selectionObject = selection;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::SceneObject> _selectionObject;
    engine::Ref<engine::Button> _button;
};

}  // namespace krvo
