// Shows a player id in the localised id text; a click hides the hint, copies the id to the
// clipboard and confirms with a toast. Main thread only.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class IdBox : public BaseView {
public:
    void UpdateData(const std::string& id);

    // What the template sets.
    void SetParts(engine::Button* button, engine::Text* idText, engine::SceneObject* hideObject) {
        _button = button;
        _idText = idText;
        _hideObject = hideObject;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Draw();
    void OnClick();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _idText;
    engine::Ref<engine::SceneObject> _hideObject;
    std::string _id;
};

}  // namespace krvo
