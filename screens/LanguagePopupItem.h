// One language the language popup offers: its system-language code, a button that raises
// OnSelectHandler, and the selected and unselected looks. Main thread only; its popup's tree
// owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class LanguagePopupItem : public BaseView {
public:
    engine::Event<LanguagePopupItem&> OnSelectHandler;

    [[nodiscard]] int32_t Language() const { return _language; }

    void Selected();
    void Unselected();
    [[nodiscard]] bool IsSelected() const;

    // What the template sets.
    void Configure(int32_t language, engine::Button* button, engine::SceneObject* select,
                   engine::SceneObject* unselect) {
        _language = language;
        _button = button;
        _select = select;
        _unselect = unselect;
    }

protected:
    void OnAddEvent() override;

private:
    int32_t _language = 0;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _select;
    engine::Ref<engine::SceneObject> _unselect;
};

}  // namespace krvo
