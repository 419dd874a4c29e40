// The table-size toggle of the create-table screen: a full table of four players (0) or a
// two-player table (1). Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class TableTypeBox : public BaseView {
public:
    void UpdateTableType();
    [[nodiscard]] int32_t TableTypeValue() const { return _tableType; }

    // What the template sets.
    void SetButton(engine::Button* button) { _button = button; }
    void SetNumberText(engine::Text* text) { _numberText = text; }
    void SetObjects(engine::SceneObject* full, engine::SceneObject* solo) {
        _fullObject = full;
        _soloObject = solo;
    }
    void SetTableType(int32_t type) { _tableType = type; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClick();

    engine::Ref<engine::Button> _button;
    int32_t _tableType = 0;
    engine::Ref<engine::Text> _numberText;
    engine::Ref<engine::SceneObject> _fullObject;
    engine::Ref<engine::SceneObject> _soloObject;
};

}  // namespace krvo
