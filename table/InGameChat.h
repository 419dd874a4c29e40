// The table scene's bubble layer: each chat line (the player's own at once) as a bubble beside
// the sender's seat, and the table's own short notices at a seat; a seat's newer bubble pushes
// its previous one aside. Bubbles are the layer's children and destroy themselves. The scene
// owns the layer. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "backend/TableService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "table/InGameChatItem.h"

namespace krvo {

class InGameChatItem;
class Player;

class InGameChat : public BaseView {
public:
    // The longest text a bubble shows, in characters; longer ones end in "...".
    static constexpr size_t MAX_CHAT = 50;
    // The table canvas counts in pixels; the scatter and the stacking step are in world units of
    // this many pixels.
    static constexpr float WORLD_UNIT = 100.0f;
    static constexpr float STACK_STEP = 0.7f;
    static constexpr float STACK_SECONDS = 0.5f;

    // The random scatter of a player's bubble, in world units.
    float offset = 0.5f;

    // What the scene sets: the bubble template of each seat index (0 bottom, 1 left, 2 top,
    // 3 right).
    void SetBaseInGameChats(std::array<std::string, 4> templates) {
        _baseInGameChats = std::move(templates);
    }

    // A notice at the seat of a server seat number, placed exactly at its chat anchor.
    void SendSytemMessage(int32_t playerId, const std::string& text);
    // The text as a bubble shows it: at most MAX_CHAT characters, then "...".
    [[nodiscard]] static std::string Cut(const std::string& text);
    // The newest bubble of a seat index while it exists, else null.
    [[nodiscard]] InGameChatItem* Newest(int32_t seatIndex) const;

protected:
    void OnAddEvent() override;

private:
    void OnReceived(const TableService::MessageInGameChatData& line);
    void Show(const Player& panel, const std::string& text, bool scatter);

    std::array<std::string, 4> _baseInGameChats;
    std::array<engine::Ref<InGameChatItem>, 4> _chats;
};

}  // namespace krvo
