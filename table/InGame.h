// The root view of the card table scene: holds the four seat panels the other table views
// look players up in, hands the game manager's events to the card manager, the effects and
// the chip bubbles, plays the table's sounds, opens the waiting notice, warns about
// inactivity and keeps the player's statistics and piggy bank in step with what the server
// confirmed. The scene owns it; Instance() is the newest one, or null. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "rules/HandType.h"
#include "table/GameMessages.h"

namespace krvo {

class CardManager;
class EffectManager;
class InGameChat;
class Player;
class ResultChipMananger;

class InGame : public BaseSceneView {
public:
    // What the table asks of higher layers; set at start-up.
    struct Links {
        // Adds a round's chip change to the piggy bank.
        std::function<void(int64_t chipChange)> addSaveMoney;
        // Shows a message popup with a title and content (already localised).
        std::function<void(const std::string& title, const std::string& content)> message;
        // The not-enough-chips and not-enough-gems messages (each leads to the shop).
        std::function<void()> notEnoughMoney;
        std::function<void()> notEnoughGem;
    };
    [[nodiscard]] static const Links& GetLinks();
    static void SetLinks(Links links);

    [[nodiscard]] static InGame* Instance();

    // What the scene sets.
    struct Parts {
        std::array<Player*, 4> players{};
        InGameChat* chat = nullptr;
        CardManager* cards = nullptr;
        EffectManager* effects = nullptr;
        ResultChipMananger* resultChips = nullptr;
    };
    void SetParts(const Parts& parts);

    engine::Event<bool> UpdateOpenChatHandler;
    [[nodiscard]] bool IsOpenInGameChat() const { return _isOpenInGameChat; }
    virtual void OnUpdateOpenChat(bool open) {
        _isOpenInGameChat = open;
        UpdateOpenChatHandler.Raise(open);
    }

    [[nodiscard]] std::array<Player*, 4> Players() const;
    [[nodiscard]] Player* FindPlayerByPlayerId(int32_t playerId) const;
    [[nodiscard]] Player* FindPlayerByAccountId(const std::string& accountId) const;
    void SendSytemMessage(int32_t playerId, const std::string& text);

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnFirstFrame() override;
    void OnAddEvent() override;
    void OnDestroy() override;

private:
    void ConnectCardManager();
    void OnTurn(const PlayerActiveMessage& message);
    void OnPlay(const PlayerActionMessage& message);
    void OnRoundEnd(const RoundEndMessage& message);
    void OnShowResult(const ShowResultChipMessage& message);
    void CountPlay(HandCardType kind);
    void CountPendingPlay();
    [[nodiscard]] static bool CountsStatistics();
    [[nodiscard]] int32_t GroupOf(int32_t playerId) const;

    std::array<engine::Ref<Player>, 4> _players;
    engine::Ref<InGameChat> _ingameChat;
    engine::Ref<CardManager> _cards;
    engine::Ref<EffectManager> _effects;
    engine::Ref<ResultChipMananger> _resultChips;
    bool _isOpenInGameChat = false;
    // The own play shown at once, counted when the server has confirmed it.
    std::optional<HandCardType> _pendingPlay;
};

}  // namespace krvo
