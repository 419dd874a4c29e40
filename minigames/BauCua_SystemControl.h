// The dice table's toolbar: leave (after a confirmation), history, shop, world chat and table
// chat. Lives in "BauCuaInGame". Main thread only.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BauCua_SystemControl : public BaseComponent {
public:
    static constexpr float CONFIRM_DELAY = 0.3f;

    struct Parts {
        engine::Button* exitButton = nullptr;
        engine::Button* historyButton = nullptr;
        engine::Button* shopButton = nullptr;
        engine::Button* worldChatButton = nullptr;
        engine::Button* ingameChatButton = nullptr;
    };

    void OnExit();

    // What the scene sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _exitButton, _historyButton, _shopButton, _worldChatButton,
        _ingameChatButton;
};

}  // namespace krvo
