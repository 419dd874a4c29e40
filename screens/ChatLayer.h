// The floating world-chat button, on its own canvas above every scene: a press opens the
// world-chat popup. The first instance is kept across scene loads; a later copy destroys
// itself. Main thread only.
#pragma once

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class ChatLayer : public SingletonTemplateBaseView<ChatLayer> {
public:
    // Above the scenes, below the popups.
    static constexpr int SORTING_ORDER = 5;

    // The app's chat button on a persistent canvas, with its unread dot; the existing instance
    // when there is one.
    static ChatLayer* Place();

    // Does nothing: the button stays for the whole run.
    void Close() {}

    // What the template sets.
    void SetOpenButton(engine::Button* button) { _openChatButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _openChatButton;
};

}  // namespace krvo
