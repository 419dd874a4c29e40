// One line of the world chat: sender name, text and time; for a player's line also the level,
// avatar and VIP mark once the account is read, and the button that opens the sender's
// profile. Main thread only; the chat list's content owns the row.
#pragma once

#include "backend/GlobalChatService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/ChatVipBox.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class ChatViewItem : public BaseComponent {
public:
    static constexpr const char* SYSTEM_ID = "system";

    void SetData(const GlobalChatService::MessageChatData& message);
    [[nodiscard]] const GlobalChatService::MessageChatData& Data() const { return data; }

    struct Parts {
        AvatarBox* avatar = nullptr;
        engine::Text* chat = nullptr;
        engine::Text* name = nullptr;
        engine::Text* date = nullptr;
        engine::Button* viewProfile = nullptr;
        LevelBox* level = nullptr;
        engine::SceneObject* ranking = nullptr;
        ChatVipBox* vip = nullptr;
    };
    // What the template sets; a system line's template has only the texts.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _chatText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _dateText;
    engine::Ref<engine::Button> _viewProfile;
    engine::Ref<LevelBox> _levelContent;
    engine::Ref<engine::SceneObject> _rankingBox;
    engine::Ref<ChatVipBox> _vipBox;
    GlobalChatService::MessageChatData data;
};

}  // namespace krvo
