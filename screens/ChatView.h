// The world chat: joins the chat and shows its last lines, oldest at the top, at most 30 rows
// with the view held steady as the oldest goes; sends the typed line (a gift code typed as a
// line claims the code instead), with bad words masked and one line per cool-down; offers the
// emoticons and, once per installation, a greeting. Runs in the scene "Chat" and inside the
// world-chat popup. Main thread only; the scene or popup owns the view, its list content owns
// the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/GlobalChatService.h"
#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/ChatViewItem.h"
#include "screens/EmotionBox.h"
#include "screens/KRVO_LobbyTabItem.h"
#include "ui/buttons/TabGroup.h"
#include "ui/effects/CoundownTime.h"

namespace krvo {

class ChatView : public BaseSceneView {
public:
    static constexpr int32_t MAX_CHARACTERS = 300;
    static constexpr size_t MAX_ROWS = 30;
    static constexpr size_t MAX_GIFT_CODE = 15;

    [[nodiscard]] std::vector<ChatViewItem*> Rows() const;
    [[nodiscard]] const std::string& RoomId() const { return _roomId; }
    // The code a typed line claims with these prefixes, or none: a line holding prefix + ":"
    // (case, spaces and surrounding white space aside) with a code of at most 15 characters.
    [[nodiscard]] static std::optional<std::string> GiftCodeOf(
        const std::string& line, const std::vector<std::string>& prefixes);

    struct Parts {
        ChatViewItem* baseItem = nullptr;
        ChatViewItem* baseSystemItem = nullptr;
        KRVO_LobbyTabItem* baseTab = nullptr;
        TabGroup* tabGroup = nullptr;
        engine::SceneObject* load = nullptr;
        engine::Button* send = nullptr;
        engine::InputField* input = nullptr;
        engine::ScrollView* scroll = nullptr;
        CoundownTime* countdown = nullptr;
        engine::Button* emotion = nullptr;
        EmotionBox* emotionBox = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnApplicationPause(bool paused) override;

private:
    void Join();
    engine::Routine LoadHistory(uint64_t join);
    void SayHello();
    ChatViewItem* AddChat(const GlobalChatService::MessageChatData& message, bool addLast);
    void DestroyRows();
    void Send();
    void OnReceive(const GlobalChatService::MessageChatData& message);
    void ScrollToNewest();

    engine::Ref<ChatViewItem> _baseChatViewItem;
    engine::Ref<ChatViewItem> _baseSystemChatViewItem;
    engine::Ref<KRVO_LobbyTabItem> _baseTabItem;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::SceneObject> _loadObject;
    engine::Ref<engine::Button> _sendButton;
    engine::Ref<engine::InputField> _chatInputField;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<CoundownTime> _coundownTime;
    engine::Ref<engine::Button> _emotionButton;
    engine::Ref<EmotionBox> _emotionBox;
    std::vector<engine::Ref<ChatViewItem>> _chats;
    std::vector<std::string> _roomIds;
    std::string _roomId;
    // Each join counts; the answer or history load of an older join touches nothing.
    uint64_t _joins = 0;
    engine::RoutineHandle _loading;
};

}  // namespace krvo
