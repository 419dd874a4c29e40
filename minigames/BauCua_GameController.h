// The client's mirror of one dice table: the seats' players, the round's phase, whether a bet
// may be sent, the balances shown per seat, the last dice and the last 10 results; raises one
// event per round message for the screens and sends the one command the player has, a bet.
// Lives in the scene "BauCuaInGame"; each load makes a fresh one, reached through Instance().
// Main thread only; the seat entries belong to it and last until the next room initialisation.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backend/AccountRecords.h"
#include "foundation/BaseComponent.h"
#include "minigames/BauCuaMessages.h"
#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_PlayerData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace krvo {

class BauCua_GameController : public BaseComponent {
public:
    static constexpr const char* PREFIX = "gn";
    static constexpr size_t HISTORY_MAX = 10;
    // The web service's tags of the dice table's own settlements, already shown from gn.7.
    static constexpr const char* LOG_WIN = "api_rtv_baucua_win";
    static constexpr const char* LOG_LOSE = "api_rtv_baucua_lose";

    [[nodiscard]] static BauCua_GameController* Instance() { return _instance.Get(); }

    // Index = the server's playerId.
    std::vector<std::unique_ptr<BauCua_PlayerData>> Players;
    BauCua_PlayerData* MyPlayer = nullptr;  // one of Players, or null
    GamePhase CurrentGamePhase = GamePhase::None;
    bool CanAction = false;
    std::vector<int32_t> OldBetResults;
    std::deque<History> Histories;  // oldest first
    std::array<int32_t, FACE_COUNT> CountBets{};

    engine::Event<> OnPlayerInitHandler;
    engine::Event<BauCua_PlayerData&> OnPlayerJoinHandler, OnPlayerLeaveHandler;
    engine::Event<const GameStartMessage&> OnGameStartHandler;
    engine::Event<> OnRoundStartHandler, OnShuffleHandler, OnBetTimeHandler, OnReadyHandler,
        OnRoundEndHandler;
    engine::Event<const OpenMessage&> OnOpenHandler;
    engine::Event<const ShowResultMessage&> OnShowResultHandler;
    engine::Event<const ActionMessage&> OnActionHandler;
    engine::Event<const History&> OnUpdateHistoriesHandler;

    // The room plays in chips (else in gems).
    [[nodiscard]] static bool IsChipMode();
    // The seat entry of a server seat, or null.
    [[nodiscard]] BauCua_PlayerData* PlayerAt(int32_t playerId) const;

    // gn.10 {"betType", "bet", "currencyType"} on the room; nothing for BetType::None or while
    // betting is closed.
    void TakeAction(int32_t betType, const std::string& currencyType, int64_t bet);

    // What the subscriptions call; public so the round can be driven directly.
    void OnInitRoom();
    void OnPlayerEnter(const RealtimeRoomController::Player& player);
    void OnPlayerLeave(const RealtimeRoomController::Player& player);
    void OnRoundCommand(int32_t cmd, const platform::ParamObject& params);
    void OnChipUpdate(const ChipChangeData& data);
    void OnGemUpdate(const GemChangeData& data);

protected:
    void OnCreate() override;
    void OnAddEvent() override;

private:
    void ShowResult(const ShowResultMessage& message);
    void ResetBets();
    static void UpdateBalance(BauCua_PlayerData& entry, const std::string& currencyType,
                              int64_t balance);

    static inline engine::Ref<BauCua_GameController> _instance;
};

}  // namespace krvo
