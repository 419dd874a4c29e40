// The world chat's unread dot: shown while the chat service has unread lines. Main thread only;
// the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class ChatNotification : public BaseComponent {
public:
    // What the template sets.
    void SetRoot(engine::SceneObject* dot) { root = dot; }

protected:
    void OnAddEvent() override;

private:
    void Show(bool unread);

    engine::Ref<engine::SceneObject> root;
};

}  // namespace krvo
