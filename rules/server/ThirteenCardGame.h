// The rule engine of the thirteen-card game, for the offline dealer (five rounds, seat 0 the
// human, seats 1 to 3 bots) and for the local server's tables (any mix of human and bot seats,
// two to four seats in play, the rules of the table's game type). It advances one phase per
// DoStepPhase: deals, finds instant wins, offers the active seat its actions, checks and applies
// them, moves the turn, prices chops, round results and dead hands. One thread at a time (the
// offline dealer's main thread, or the server thread of its table). Plays it returns are shared
// with the game and must not be changed; hands are owned by the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Args.h"
#include "rules/CardHelper.h"
#include "rules/HandType.h"
#include "rules/server/GameRules.h"
#include "rules/server/Hand.h"

namespace krvo::server {

enum class GamePhase : int32_t {
    GameStart = 0,
    RoundStart = 1,
    DealCard = 2,
    PlayerActive = 3,
    PlayerAction = 4,
    RoundEnd = 5,
    GameEnd = 6,
    Suffocate = 7,
    ShowResult = 8,
};

[[nodiscard]] std::string_view NameOfGamePhase(GamePhase phase);

// Also the value of the key "a" and the items of "ap" in the dealer's messages.
enum class PlayerActionType : int32_t {
    Pass = 0,
    Take = 1,
    Skip = 2,  // never offered
};

class ThirteenCardGame {
public:
    static constexpr int32_t NUMBER_OF_CARD = 13;
    static constexpr int32_t NUMBER_MAX_OF_PLAYER = 4;
    static constexpr int32_t NUMBER_OF_ROUND = 5;

    // One scoring event: what each seat gains (positive) or pays, in deal-chip units; the
    // entries sum to zero.
    using ScoreRecord = std::array<float, NUMBER_MAX_OF_PLAYER>;
    using SeatFlags = std::array<bool, NUMBER_MAX_OF_PLAYER>;

    // dealRandom draws the deck's shuffle; empty draws from engine::Random.
    explicit ThirteenCardGame(CardHelper::RandomIndex dealRandom = {});

    // Four hands, seat 0 human, whatever numberPlayer says.
    void InitGame(int32_t numberPlayer);
    // Four hands, the flagged seats bots.
    void InitGame(const SeatFlags& npcs);
    // Before StartGame: the rules (the offline set by default) and the rounds of a game (five
    // by default, at least one).
    void SetRules(const GameRules& rules) { _rules = rules; }
    void SetNumberOfRound(int32_t rounds) { _numberOfRound = rounds < 1 ? 1 : rounds; }
    [[nodiscard]] const GameRules& Rules() const { return _rules; }
    // Takes the seat out of the rounds still to come (it stays in the running one).
    void RemovePlayer(int32_t playerId);
    void ResetData();
    // The seats in the game, deal seat 0, next phase GameStart.
    void StartGame(const SeatFlags& availables);
    void SetPhase(GamePhase phase, std::optional<engine::Args> data);
    // Runs the next phase's step.
    void DoStepPhase();

    void DoGameStart();
    void DoRoundStart();
    void DoDealCard();
    void DoPlayerActive();
    void DoPlayerAction();
    void DoRoundEnd();
    void DoShowResult(GamePhase nextphase);

    // Offers an action of the active seat (gameType 0 pass, 1 take). A human's play must be
    // legal, hold RequiredCard() on the opening play and beat the last take, and a new trick
    // cannot be passed; a bot's is taken as it is. Returns whether it was accepted (the next step
    // applies it).
    bool TakeAction(int32_t gameType, int32_t actionPlayerId, std::shared_ptr<HandType> handType,
                    bool isNPC);
    // The active seat's bot chooses and offers its choice.
    bool TakeActionNPC();
    [[nodiscard]] bool IsNPCActivePlayer() const;

    // The dealer's beat rule: current may answer last (no last play: anything).
    [[nodiscard]] static bool CheckRuleGame(const HandType& currentHandType,
                                            const HandType* lastHandType);
    // The hand's instant win, or null.
    [[nodiscard]] static std::shared_ptr<HandType> GetFirstWin(const Hand& hand,
                                                               bool hasThreeSpadeTurn);

    // The turn goes 0, 3, 2, 1; unless withoutTurn, seats whose turn flag is off are skipped
    // (at most four steps, which come back to current).
    [[nodiscard]] int32_t GetNextActivePlayer(int32_t current, bool withoutTurn) const;
    void NextActivePlayer();
    void ResetAvailablePlayerTurn();
    void SetAvailablePlayerTurn(int32_t playerId);
    void SetUnavailablePlayerTurn(int32_t playerId);
    [[nodiscard]] bool HasEndPlayer(int32_t playerId) const;
    [[nodiscard]] bool CheckEndRound() const;
    void EndRound();
    // When exactly one seat has finished: the other seats, in turn order from playerId, that
    // still hold all their cards.
    [[nodiscard]] std::vector<int32_t> GetSuffocate(int32_t playerId) const;
    // Only the first result of a round stays.
    void SetResultPlayer(int32_t playerId, ResultType result);
    [[nodiscard]] int32_t FindPlayerHasThreeSpace() const;
    [[nodiscard]] bool HasSuffocatePlayer(int32_t playerId) const;
    void DoSuffocate(GamePhase gamePhase, int32_t winPlayerId);

    // Scoring.
    static void AddScore(int32_t fromPlayerId, int32_t toPlayerId, float score,
                         ScoreRecord& scores);
    // What beating this play costs its seat; 0 for none.
    [[nodiscard]] static float CalScoreCut(const HandType* handType);
    void CheckDeadHand();
    [[nodiscard]] static engine::Args BuildShowResultData(GamePhase nextphase);
    // The pending records, oldest first; they are gone from the game afterwards.
    [[nodiscard]] std::vector<ScoreRecord> GetPlayerScore();

    [[nodiscard]] const HandType* LastTakeHandType() const { return _lastTakeHandType.get(); }
    [[nodiscard]] int32_t LastTakePlayerId() const { return _lastTakePlayerId; }
    [[nodiscard]] int32_t ActivePlayerId() const { return _activePlayerId; }
    [[nodiscard]] int32_t ActionPlayerId() const { return _actionPlayerId; }
    [[nodiscard]] const HandType* CurrentHandType() const { return _currentHandType.get(); }
    [[nodiscard]] PlayerActionType CurrentPlayerActionType() const {
        return _currentPlayerActionType;
    }
    [[nodiscard]] bool IsNewTurn() const { return _isNewTurn; }
    // The next play opens the game and must hold RequiredCard().
    [[nodiscard]] bool HasThreeSpade() const { return _hasThreeSpade; }
    // The lowest card dealt to the seats in play (the Three of Spades with four seats) while
    // the opening play is awaited; null otherwise.
    [[nodiscard]] const Card* RequiredCard() const {
        return _hasThreeSpade ? _requiredCard : nullptr;
    }
    [[nodiscard]] int32_t DealPlayerId() const { return _dealPlayerId; }
    [[nodiscard]] int32_t WinPlayerId() const { return _lastWinPlayerId; }
    [[nodiscard]] bool IsEndRound() const { return _isEndRound; }
    [[nodiscard]] const HandType* FirstWinHandType() const { return _firstWinHandType.get(); }
    [[nodiscard]] int32_t NumberGame() const { return _numberGame; }
    [[nodiscard]] const std::vector<std::unique_ptr<Hand>>& GetHands() const { return _hands; }
    // The hand of that seat, or null.
    [[nodiscard]] Hand* GetHandByPlayerId(int32_t playerId) const;
    [[nodiscard]] Hand* FindHandByPlayerId(int32_t playerId) const;
    [[nodiscard]] std::vector<int32_t> GetAvailablePlayers() const;
    [[nodiscard]] int32_t GetNumberAvailablePlayer() const;
    [[nodiscard]] const std::array<ResultType, NUMBER_MAX_OF_PLAYER>& GetPlayerResults() const {
        return _resultPlayer;
    }
    [[nodiscard]] const std::vector<PlayerActionType>& GetAvailablePlayerActions() const {
        return _availablePlayerActions;
    }
    [[nodiscard]] GamePhase GetCurrentPhase() const { return _currentPhase; }
    [[nodiscard]] GamePhase GetNextPhase() const { return _nextPhase; }
    // The seat's special cards (instant win, dead hand), empty for a bad seat.
    [[nodiscard]] const CardList& GetSpecialCards(int32_t playerId) const;
    [[nodiscard]] const std::vector<int32_t>& GetWinPlayers() const { return _winPlayers; }
    [[nodiscard]] float PendingScoreCut() const { return _scoreCut; }

private:
    [[nodiscard]] static bool ValidSeat(int32_t playerId) {
        return playerId >= 0 && playerId < NUMBER_MAX_OF_PLAYER;
    }
    [[nodiscard]] static std::size_t Seat(int32_t playerId) {
        return static_cast<std::size_t>(playerId);
    }
    void AddSpecialCards(int32_t playerId, const CardList& cards);
    [[nodiscard]] const Card* LowestDealtCard() const;
    [[nodiscard]] ResultType PlaceResult(bool leftOver) const;
    void AddScoreCut();

    CardHelper::RandomIndex _dealRandom;
    std::vector<std::unique_ptr<Hand>> _hands;

    GamePhase _currentPhase = GamePhase::GameStart;
    GamePhase _nextPhase = GamePhase::GameStart;
    std::optional<engine::Args> _nextData;

    int32_t _activePlayerId = 0;
    int32_t _actionPlayerId = 0;
    PlayerActionType _currentPlayerActionType = PlayerActionType::Pass;
    std::shared_ptr<HandType> _currentHandType;
    std::shared_ptr<HandType> _lastTakeHandType;
    int32_t _lastTakePlayerId = 0;
    bool _isNewTurn = true;
    bool _hasThreeSpade = false;
    const Card* _requiredCard = nullptr;
    GameRules _rules;
    int32_t _numberOfRound = NUMBER_OF_ROUND;

    SeatFlags _availablePlayers{};
    SeatFlags _availablePlayerTurns{};
    SeatFlags _endPlayers{};
    std::vector<int32_t> _winPlayers;
    int32_t _lastWinPlayerId = -1;
    int32_t _dealPlayerId = 0;
    std::array<ResultType, NUMBER_MAX_OF_PLAYER> _resultPlayer{};
    std::shared_ptr<HandType> _firstWinHandType;
    std::array<CardList, NUMBER_MAX_OF_PLAYER> _specialCards;
    bool _isEndRound = false;
    int32_t _numberGame = 0;
    std::vector<PlayerActionType> _availablePlayerActions;

    std::vector<ScoreRecord> _playerScores;
    float _scoreCut = 0;
    int32_t _loseCutPlayerId = 0;
    int32_t _winCutPlayerId = 0;
};

}  // namespace krvo::server
