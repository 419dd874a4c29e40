/*
 * Shows a spoken line as a bubble at the speaker's panel. Chat from the table service is matched
 * by account id and system messages by player id, both through the current InGame scene; a line
 * with no matching panel is dropped. Both ways end in Show, which builds the bubble from the
 * seat's template and remembers it in _chats, so that the seat's next bubble can push it aside.
 */
#include "table/InGameChat.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RichText.h"
#include "table/InGame.h"
#include "table/InGameChatItem.h"
#include "table/Player.h"
#include "table/Seat.h"

namespace krvo {

std::string InGameChat::Cut(const std::string& text) {
    // Counted in code points, not bytes, so a multi-byte letter is not split. A text exactly at
    // the limit stays whole; one code point more and it is cut to the limit, with three dots added
    // beyond it.
    if (engine::text::CodePointCount(text) <= MAX_CHAT) {
        return text;
    }
    return engine::text::Left(text, MAX_CHAT) + "...";
}

InGameChatItem* InGameChat::Newest(int32_t seatIndex) const {
    if (seatIndex < 0 || seatIndex >= static_cast<int32_t>(_chats.size())) {
        return nullptr;
    }
    return _chats[static_cast<size_t>(seatIndex)].Get();
}

void InGameChat::OnAddEvent() {
    BaseView::OnAddEvent();
    const engine::Ref<InGameChat> self(this);
    _subscriptions.Add(TableService::Instance().ReceivedInGameChatHandler.Subscribe(
        [self](const TableService::MessageInGameChatData& line) {
            if (InGameChat* chat = self.Get()) {
                chat->OnReceived(line);
            }
        }));
}

void InGameChat::OnReceived(const TableService::MessageInGameChatData& line) {
    const InGame* scene = InGame::Instance();
    const Player* panel = scene != nullptr ? scene->FindPlayerByAccountId(line.fromId) : nullptr;
    if (panel != nullptr) {
        Show(*panel, line.message, true);
    }
}

void InGameChat::SendSytemMessage(int32_t playerId, const std::string& text) {
    const InGame* scene = InGame::Instance();
    const Player* panel = scene != nullptr ? scene->FindPlayerByPlayerId(playerId) : nullptr;
    // An empty seat's panel keeps its record; nobody there says anything.
    if (panel != nullptr && panel->HasData()) {
        Show(*panel, text, false);
    }
}

void InGameChat::Show(const Player& panel, const std::string& text, bool scatter) {
    const Seat* seat = panel.GetSeat();
    const engine::RectTransform* anchor = panel.ChatPlace();
    if (seat == nullptr || anchor == nullptr || seat->Index() < 0 ||
        seat->Index() >= static_cast<int32_t>(_baseInGameChats.size())) {
        return;
    }
    const auto index = static_cast<size_t>(seat->Index());
    const auto source = engine::Resources::Load(_baseInGameChats[index]);
    if (!source) {
        engine::Log::Error("[InGameChat] no bubble template " + _baseInGameChats[index]);
        return;
    }
    engine::SceneObject& bubble = engine::Instantiate(*source, &Object());
    auto* item = bubble.GetComponent<InGameChatItem>();
    if (item == nullptr) {
        // Without the item component there is nothing to hold the text, so the new instance is
        // removed instead of staying on the table empty.
        engine::Destroy(bubble);
        return;
    }
    bubble.GetTransform().SetLocalScale({1, 1, 1});
    // Cut first, then escaped: the other way round, the escape characters would count towards the
    // limit and the cut could fall inside one.
    item->SetText(engine::RichText::Escape(Cut(text)));
    engine::Vector3 at = anchor->Position();
    // Player chat lands up to offset units away on each axis, so quick lines seldom cover each
    // other exactly; system messages sit right on the anchor.
    if (scatter) {
        at.x += engine::Random::Range(-offset, offset) * WORLD_UNIT;
        at.y += engine::Random::Range(-offset, offset) * WORLD_UNIT;
    }
    bubble.GetTransform().SetPosition(at);
    // Only the newest earlier bubble moves: up, or down at the top seat.
    if (InGameChatItem* previous = _chats[index].Get()) {
        engine::Transform& moved = previous->GetTransform();
        engine::Vector3 to = moved.Position();
        to.y = at.y + (index == 2 ? -STACK_STEP : STACK_STEP) * WORLD_UNIT;
        engine::Tweens::Move(moved, to, STACK_SECONDS);
    }
    _chats[index] = item;
    item->Play();
}

}  // namespace krvo
