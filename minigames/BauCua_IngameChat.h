// The dice table's chat bubbles: each line of the table chat from a seated player shows over
// that player's screen seat (the player's own seat is screen seat 0), cut to 50 characters; a
// bubble still shown at that seat moves up out of the way. Lives in "BauCuaInGame"; the
// bubbles are its children and end after a few seconds. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/TableService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace krvo {

class BauCua_IngameChat : public BaseComponent {
public:
    static constexpr size_t MAX_CHAT = 50;
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr double BUBBLE_SECONDS = 3.0;
    static constexpr float offset = 0.5f;  // kept from the scene's settings; nothing reads it

    // The first 50 code points and "..." when longer.
    [[nodiscard]] static std::string CutMessage(const std::string& message);
    // The screen seat of a room seat as seen from the player's own.
    [[nodiscard]] static int32_t ScreenSeat(int32_t playerId, int32_t myPlayerId,
                                            int32_t maxPlayers);

    // The bubble now shown at a screen seat, or null.
    [[nodiscard]] engine::SceneObject* BubbleAt(size_t screenSeat) const;

    void OnChat(const TableService::MessageInGameChatData& line);
    void OnInitRoom();

    // What the scene sets: a bubble template and an anchor per screen seat.
    void SetParts(std::vector<std::string> bubbleTemplates,
                  const std::vector<engine::Transform*>& places);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    std::vector<std::string> _baseInGameChats;
    std::vector<engine::Ref<engine::Transform>> _chatPlace;
    std::vector<engine::Ref<engine::SceneObject>> _chats;
    int32_t _myPlayerId = 0;
};

}  // namespace krvo
