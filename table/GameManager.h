// The game channel's message manager (prefix "g"): the four seats of the current table, whose
// turn it is and the last play; it turns the server's game commands into state and events for
// the table scene, and sends the player's own play (g.4), shown at once as an echo that the
// server's answer confirms or takes back. A command naming a seat, a result, a hand type or a
// card that cannot be is dropped with a log line before anything changes. Plain object, one
// process-wide instance made on first use; it owns the seats, which live as long as it.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunScope.h"
#include "rules/CertificateHandType.h"
#include "rules/HandType.h"
#include "rules/server/ServerOffline.h"
#include "table/BaseMananger.h"
#include "table/GameMessages.h"
#include "table/PlayerInfo.h"
#include "table/ResultChipEventData.h"
#include "table/TableMessages.h"

namespace krvo {

class GameManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "g";
    static constexpr int32_t NUMBER_MAX_PLAYER = 4;
    static constexpr int32_t CMD_PLAYER_ACTION = static_cast<int32_t>(GameCommand::PLAYER_ACTION);

    [[nodiscard]] static GameManager& Instance();

    engine::Event<> GameStartHandler, GameEndHandler, WaitingNextRoundHandler;
    engine::Event<const RoundStartMessage&> RoundStartHandler;
    engine::Event<const RoundEndMessage&> RoundEndHandler;
    engine::Event<const DealCardMessage&> DealCardHandler;
    engine::Event<const PlayerActiveMessage&> PlayerActiveHandler;
    engine::Event<const PlayerActionMessage&> PlayerActionHandler;
    // The argument is the echo whose cards the scene takes back.
    engine::Event<const PlayerActionMessage&> BackPlayerActionHandler;
    // The server's play that confirms the echo shown (which stays as it is).
    engine::Event<const PlayerActionMessage&> ConfirmPlayerActionHandler;
    engine::Event<const ResultChipEventData&> ResultChipHandler;
    engine::Event<const ShowResultChipMessage&> ShowResultHandler;
    engine::Event<const SnapshotMessage&> SnapshotHandler;

    // Rounds started since the app started; never reset.
    int32_t NumberGames = 0;

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    // Empties every seat and closes the turn; the player has no seat afterwards. The last play,
    // the last taker, the smallest card and the round count stay.
    void ResetData() override;
    void OnReponseExtension(int32_t cmd, const platform::ParamObject& params) override;

    // Sends the player's play, once per turn: a take only with an OK check, a pass without
    // one. Nothing unless a turn of the player's is open.
    void TakeAction(PlayerActionType actionType, const CertificateHandType* check = nullptr);
    // The check of a selection against the last play, for the player's turn.
    [[nodiscard]] CertificateHandType GetCertificateHandType() const;
    // The twos among the names.
    [[nodiscard]] static int32_t CountPigOnCards(std::span<const std::string> cards);

    // Seat feeding by the table manager.
    void HandlerJoinGame();
    void HandlerLeaveGame() { ResetData(); }
    void HandlerInitPlayer(const std::vector<PlayerJoinMessage>& records);
    void HandlerPlayerJoin(const PlayerJoinMessage& record);
    void HandlerPlayerLeave(const PlayerLeaveMessage& record);
    void HandlerChangeWatching(const PlayerWatchingMessage& record);
    void HandlerSendGifrPlayer(const GiftMessage& record);
    // For a take, its seat, hand type and cards become the last play.
    void SetLastHand(const PlayerActionMessage& play);
    void PlayerJoin(int32_t seat, const std::string& name);
    // Offline mode, for a table against the local dealer (nothing sets it): four named bots of
    // 100,000 chips, the player at seat 0; the dealer's messages are taken and not used.
    void InitOfflineMode(server::ServerOffline& server);

    [[nodiscard]] std::array<PlayerInfo*, NUMBER_MAX_PLAYER> Players() const;
    [[nodiscard]] PlayerInfo& Player(int32_t seat) const;
    // The player's seat, or null without one.
    [[nodiscard]] PlayerInfo* MyPlayer() const;
    [[nodiscard]] int32_t NumberPlayer() const;
    [[nodiscard]] int32_t MyPlayerId() const { return _myPlayerId; }
    [[nodiscard]] int32_t LastTakeActionPlayerId() const { return _lastTakeActionPlayerId; }
    [[nodiscard]] HandCardType LastHandCardType() const { return _lastHandCardType; }
    [[nodiscard]] const std::vector<std::string>& LastActionCards() const {
        return _lastActionCards;
    }
    [[nodiscard]] bool IsNewTurn() const { return _isNewTurn; }
    [[nodiscard]] bool IsMyTurn() const { return _myTurn; }
    // A turn of the player's is open and no play of it was sent.
    [[nodiscard]] bool CanSendAction() const { return _canAction && _myTurn && !_actionSent; }
    [[nodiscard]] const std::optional<std::string>& SmallestCard() const { return _smallestCard; }
    [[nodiscard]] bool HasThreeSpade() const { return _hasThreeSpade; }
    [[nodiscard]] const std::optional<PlayerActionMessage>& InstantlyActionMessage() const {
        return _instantlyActionMessage;
    }

    [[nodiscard]] static bool EqualActionMessage(const PlayerActionMessage& a,
                                                 const PlayerActionMessage& b);

    virtual void OnGameStart() { GameStartHandler.Raise(); }
    virtual void OnGameEnd() { GameEndHandler.Raise(); }
    virtual void OnRoundStart(const RoundStartMessage& m) { RoundStartHandler.Raise(m); }
    virtual void OnRoundEnd(const RoundEndMessage& m) { RoundEndHandler.Raise(m); }
    virtual void OnDealCard(const DealCardMessage& m) { DealCardHandler.Raise(m); }
    virtual void OnPlayerActive(const PlayerActiveMessage& m) { PlayerActiveHandler.Raise(m); }
    virtual void OnPlayerAction(const PlayerActionMessage& m) { PlayerActionHandler.Raise(m); }
    virtual void OnBackPlayerAction(const PlayerActionMessage& m) {
        BackPlayerActionHandler.Raise(m);
    }
    virtual void OnConfirmPlayerAction(const PlayerActionMessage& m) {
        ConfirmPlayerActionHandler.Raise(m);
    }
    virtual void OnResultChip(const ResultChipEventData& d) { ResultChipHandler.Raise(d); }
    virtual void OnShowResult(const ShowResultChipMessage& m) { ShowResultHandler.Raise(m); }
    virtual void OnSnapshot(const SnapshotMessage& m) { SnapshotHandler.Raise(m); }
    virtual void OnWaitingNextRound() { WaitingNextRoundHandler.Raise(); }

protected:
    friend class engine::RunLocal<GameManager>;
    GameManager();

private:
    // The last play on the table, kept to be put back when an echo is taken back.
    struct LastPlay {
        int32_t takerId = -1;
        HandCardType type = HandCardType::None;
        std::vector<std::string> cards;
    };

    void HandleTurn(const PlayerActiveMessage& message);
    void HandlePlay(const PlayerActionMessage& play);
    void HandleRoundEnd(const RoundEndMessage& message);
    void HandleShowResult(const ShowResultChipMessage& message);
    void HandleSnapshot(const SnapshotMessage& message);
    void UpdateChipChange(std::span<const int64_t> changes);
    void UpdateChips(std::span<const int64_t> chips);
    void SetResults(std::span<const ResultType> results);
    void RestoreLastPlay();

    std::array<std::unique_ptr<PlayerInfo>, NUMBER_MAX_PLAYER> _players;
    int32_t _myPlayerId = -1;
    int32_t _lastTakeActionPlayerId = -1;
    HandCardType _lastHandCardType = HandCardType::None;
    std::vector<std::string> _lastActionCards;
    bool _isNewTurn = false;
    bool _myTurn = false;
    bool _canAction = false;
    // A play was sent for the open turn: the next goes only after the next turn opens.
    bool _actionSent = false;
    std::optional<std::string> _smallestCard;
    bool _hasThreeSpade = false;
    std::optional<PlayerActionMessage> _instantlyActionMessage;
    LastPlay _beforeEcho;
    engine::Ref<server::ServerOffline> _serverOffline;
    engine::ScopedSubscription _offlineResponses;
};

}  // namespace krvo
