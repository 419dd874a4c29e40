/*
 * Runs the rounds of a four-seat card game as a state machine that the caller advances one phase
 * per DoStepPhase. The handlers share the hands and the per-seat flags and leave the follow-up in
 * _nextPhase; PlayerActive sets none, so the game stays there until TakeAction or TakeActionNPC
 * supplies a move. InitGame must build the hands and StartGame choose the seats before the first
 * step. Money moves between seats as zero-sum records that pile up until GetPlayerScore collects
 * them, while the price of a chop grows in _scoreCut during a trick and is paid in ShowResult.
 */
#include "rules/server/ThirteenCardGame.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"
#include "rules/server/ScoreHelper.h"
#include "rules/server/ThirteenCardAI.h"

namespace krvo::server {

namespace {

constexpr std::size_t SEATS = ThirteenCardGame::NUMBER_MAX_OF_PLAYER;

bool IsRed(const Card& card) {
    return card.Suit() == CardSuit::Diamond || card.Suit() == CardSuit::Heart;
}

// Price of one Two before the chop factor. CalScoreCut and CheckDeadHand both use it, so a chopped
// Two and one left in the hand start from the same price.
float TwoPrice(const Card& two) {
    return ScoreHelper::GetScore(IsRed(two) ? ScoreType::RedTwo : ScoreType::BlackTwo);
}

// A comb window counts only while every group still holds the two cards the comb takes from
// it: the windows are found at the deal and not revised as cards are played.
const HandTypeList* IntactComb(const Hand& hand, int32_t groups) {
    const HandTypeList* window = hand.GetCombStraight(groups);
    if (window == nullptr || window->empty() || !HandTypeHelper::IsComb(*window)) {
        return nullptr;
    }
    return window;
}

}  // namespace

std::string_view NameOfGamePhase(GamePhase phase) {
    switch (phase) {
        case GamePhase::GameStart:
            return "GameStart";
        case GamePhase::RoundStart:
            return "RoundStart";
        case GamePhase::DealCard:
            return "DealCard";
        case GamePhase::PlayerActive:
            return "PlayerActive";
        case GamePhase::PlayerAction:
            return "PlayerAction";
        case GamePhase::RoundEnd:
            return "RoundEnd";
        case GamePhase::GameEnd:
            return "GameEnd";
        case GamePhase::Suffocate:
            return "Suffocate";
        case GamePhase::ShowResult:
            return "ShowResult";
    }
    // Reached only by a value outside the enumerators. The switch has no default so that compilers
    // can warn when a new phase is left without a name.
    return "Unknown";
}

ThirteenCardGame::ThirteenCardGame(CardHelper::RandomIndex dealRandom)
    : _dealRandom(std::move(dealRandom)) {}

// The player count is ignored: seat 0 is the human and seats 1 to 3 are bots.
void ThirteenCardGame::InitGame(int32_t /*numberPlayer*/) {
    InitGame(SeatFlags{false, true, true, true});
}

// Every seat gets a Hand, even one that StartGame later leaves out; such a seat is simply dealt no
// cards. The round counter is cleared through ResetData here and not in StartGame, so a fresh game
// needs both calls, this one first.
void ThirteenCardGame::InitGame(const SeatFlags& npcs) {
    ResetData();
    _hands.clear();
    for (int32_t seat = 0; seat < NUMBER_MAX_OF_PLAYER; ++seat) {
        _hands.push_back(std::make_unique<Hand>(seat, npcs[Seat(seat)]));
    }
}

// Clears only the seat's availability. Its turn flag stays as it is until ResetAvailablePlayerTurn
// next runs, while the next deal, CheckEndRound and the scoring see the change directly.
void ThirteenCardGame::RemovePlayer(int32_t playerId) {
    if (ValidSeat(playerId)) {
        _availablePlayers[Seat(playerId)] = false;
    }
}

void ThirteenCardGame::ResetData() {
    _activePlayerId = 0;
    _numberGame = 0;
    // -1 means no winner yet. It fails ValidSeat, which is how the deal and the scoring recognise
    // the case.
    _lastWinPlayerId = -1;
    _currentHandType = nullptr;
    _currentPlayerActionType = PlayerActionType::Pass;
    for (CardList& cards : _specialCards) {
        cards.clear();
    }
}

void ThirteenCardGame::StartGame(const SeatFlags& availables) {
    _availablePlayers = availables;
    _dealPlayerId = 0;
    _nextPhase = GamePhase::GameStart;
    _nextData.reset();
}

// The data is for the phase being entered, and ShowResult is the one phase that reads it. Handlers
// that need no data assign _nextPhase directly.
void ThirteenCardGame::SetPhase(GamePhase phase, std::optional<engine::Args> data) {
    _nextPhase = phase;
    _nextData = std::move(data);
}

void ThirteenCardGame::DoStepPhase() {
    // _currentPhase keeps this value after the handler returns. TakeAction relies on that to tell
    // whether the game is waiting for a move.
    _currentPhase = _nextPhase;
    engine::Log::Debug(
        [&] { return "*** " + std::string(NameOfGamePhase(_currentPhase)) + " ***"; });
    switch (_currentPhase) {
        case GamePhase::GameStart:
            DoGameStart();
            break;
        case GamePhase::RoundStart:
            DoRoundStart();
            break;
        case GamePhase::DealCard:
            DoDealCard();
            break;
        case GamePhase::PlayerActive:
            DoPlayerActive();
            break;
        case GamePhase::PlayerAction:
            DoPlayerAction();
            break;
        case GamePhase::RoundEnd:
            DoRoundEnd();
            break;
        // The follow-up phase is copied out before the data is cleared. Without the clearing, a
        // later ShowResult that brings no data would inherit this one's target instead of the
        // PlayerActive default.
        case GamePhase::ShowResult: {
            const GamePhase next = _nextData.has_value()
                                       ? _nextData->GetOr("gamePhase", GamePhase::PlayerActive)
                                       : GamePhase::PlayerActive;
            _nextData.reset();
            DoShowResult(next);
            break;
        }
        // Nothing sets a new _nextPhase here, so further steps repeat the same phase until
        // StartGame or SetPhase changes it.
        case GamePhase::GameEnd:
        case GamePhase::Suffocate:
            break;
    }
}

void ThirteenCardGame::DoGameStart() {
    // Marks the first play of the game as one that must hold the required card. The flag survives
    // the deal and is dropped by the first action in DoPlayerAction.
    _hasThreeSpade = true;
    _nextPhase = GamePhase::RoundStart;
}

void ThirteenCardGame::DoRoundStart() {
    _isEndRound = false;
    _requiredCard = nullptr;
    _firstWinHandType = nullptr;
    ++_numberGame;
    _isNewTurn = true;
    _winPlayers.clear();
    // Must be cleared before ResetAvailablePlayerTurn below, which gives no turn to a seat still
    // marked as finished in the previous round.
    _endPlayers = {};
    _resultPlayer.fill(ResultType::None);
    for (CardList& cards : _specialCards) {
        cards.clear();
    }
    // Records not collected with GetPlayerScore by now are lost.
    _playerScores.clear();
    // A chop still pending when the last round ended on it must not be paid in this one.
    _scoreCut = 0;
    for (const auto& hand : _hands) {
        hand->ResetAll();
    }
    ResetAvailablePlayerTurn();
    _nextPhase = GamePhase::DealCard;
}

void ThirteenCardGame::DoDealCard() {
    CardStorage& deck = CardStorage::Instance();
    const CardList& shuffled =
        _dealRandom ? deck.GetShuffleCard(_dealRandom) : deck.GetShuffleCard();
    // Only the seats in play are dealt; with all four in, every seat gets the same cards as
    // before seats could sit out.
    std::array<CardList, SEATS> deals;
    for (CardList& deal : deals) {
        deal.reserve(static_cast<std::size_t>(NUMBER_OF_CARD));
    }
    // Cards are taken from the back of the shuffled deck, one per available seat in each round.
    // With 52 cards and four seats, seat 0 gets index 51, seat 1 index 50, and so on down to index
    // 0. A round needs at least SEATS cards left, so the index cannot run below zero.
    std::size_t next = shuffled.size();
    for (int32_t round = 0; round < NUMBER_OF_CARD && next >= SEATS; ++round) {
        for (std::size_t seat = 0; seat < SEATS; ++seat) {
            if (_availablePlayers[seat]) {
                deals[seat].push_back(shuffled[--next]);
            }
        }
    }
    // A round after the last winner left opens like the first one.
    if (!_hasThreeSpade &&
        (!ValidSeat(_lastWinPlayerId) || !_availablePlayers[Seat(_lastWinPlayerId)])) {
        _hasThreeSpade = true;
    }
    for (const auto& hand : _hands) {
        hand->AddHand(std::move(deals[Seat(hand->PlayerId())]));
        engine::Log::Debug([&] { return hand->ToString(); });
    }

    // Instant wins are searched from seat 0 in an opening round, otherwise from the last winner,
    // and then in turn order. The first seat found takes the round, so the starting seat decides
    // between two such hands. An unavailable seat yields null and is passed over.
    int32_t seat = _hasThreeSpade || !ValidSeat(_lastWinPlayerId) ? 0 : _lastWinPlayerId;
    for (int32_t looked = 0; looked < NUMBER_MAX_OF_PLAYER; ++looked) {
        Hand* hand = GetHandByPlayerId(seat);
        std::shared_ptr<HandType> win = hand != nullptr && _availablePlayers[Seat(seat)]
                                            ? GetFirstWin(*hand, _hasThreeSpade)
                                            : nullptr;
        if (win != nullptr) {
            engine::Log::Debug(
                [&] { return "White win: " + std::to_string(seat) + " " + win->ToString(); });
            _firstWinHandType = win;
            AddSpecialCards(seat, win->GetListCards());
            // Must come before EndRound, which takes the round's winner from the front of
            // _winPlayers.
            _winPlayers.push_back(seat);
            for (int32_t other = 0; other < NUMBER_MAX_OF_PLAYER; ++other) {
                if (_availablePlayers[Seat(other)]) {
                    SetResultPlayer(other,
                                    other == seat ? ResultType::WhiteWin : _rules.whiteWinLoser);
                }
            }
            EndRound();
            // No card was played, so the next round opens with the lowest dealt card again instead
            // of with the winner's free lead.
            _hasThreeSpade = true;
            return;
        }
        seat = GetNextActivePlayer(seat, false);
    }

    if (_hasThreeSpade) {
        // Has to precede the search on the next line, which looks for the holder of _requiredCard.
        // With seats left out, the three of spades may not have been dealt, so the lowest card
        // actually in a hand takes its place. If no holder is found, the -1 becomes seat 0.
        _requiredCard = LowestDealtCard();
        _activePlayerId = std::max(FindPlayerHasThreeSpace(), 0);
        engine::Log::Debug([&] { return "Player Has 3S: " + std::to_string(_activePlayerId); });
    } else {
        _activePlayerId = ValidSeat(_lastWinPlayerId) ? _lastWinPlayerId : 0;
    }
    _nextPhase = GamePhase::PlayerActive;
}

// Sets no next phase, so stepping again without an accepted action repeats this phase. The leader
// of a trick is offered no pass, because there is nothing on the table to pass on.
void ThirteenCardGame::DoPlayerActive() {
    if (_isNewTurn) {
        _availablePlayerActions = {PlayerActionType::Take};
    } else {
        _availablePlayerActions = {PlayerActionType::Pass, PlayerActionType::Take};
    }
}

// Records a move without carrying it out: cards and turn flags change only when DoPlayerAction
// runs in the next step. False means the move was refused and the game still waits for the same
// seat.
bool ThirteenCardGame::TakeAction(int32_t gameType, int32_t actionPlayerId,
                                  std::shared_ptr<HandType> handType, bool isNPC) {
    if (_currentPhase != GamePhase::PlayerActive || actionPlayerId != _activePlayerId) {
        engine::Log::Warning("Bug take action");
        return false;
    }
    const auto type = static_cast<PlayerActionType>(gameType);
    if (type != PlayerActionType::Pass && type != PlayerActionType::Take) {
        engine::Log::Warning("Bug take action: action " + std::to_string(gameType));
        return false;
    }
    if (type == PlayerActionType::Take && handType == nullptr) {
        engine::Log::Warning("Bug take action: a take without a play");
        return false;
    }
    // The rule checks cover human moves only. A bot's choice is recorded as it comes, so a change
    // to ThirteenCardAI has to keep to these rules by itself.
    if (!isNPC) {
        if (type == PlayerActionType::Take && !handType->CheckHand()) {
            engine::Log::Debug([&] { return "Refused: not a play " + handType->ToString(); });
            return false;
        }
        if (_isNewTurn && type == PlayerActionType::Pass) {
            engine::Log::Debug("Refused: a pass on a new trick");
            return false;
        }
        // A null _requiredCard drops the demand for a particular card but still insists on a take.
        if (_hasThreeSpade &&
            (type != PlayerActionType::Take ||
             (_requiredCard != nullptr && !handType->ContainsCard(*_requiredCard)))) {
            engine::Log::Debug([&] {
                return "Refused: the opening play must hold " +
                       (_requiredCard != nullptr ? _requiredCard->Name() : std::string("3S"));
            });
            return false;
        }
        if (!_isNewTurn && type == PlayerActionType::Take &&
            !CheckRuleGame(*handType, _lastTakeHandType.get())) {
            engine::Log::Debug(
                [&] { return "Refused: does not beat the last play " + handType->ToString(); });
            return false;
        }
    }
    _currentPlayerActionType = type;
    _currentHandType = type == PlayerActionType::Take ? std::move(handType) : nullptr;
    _nextPhase = GamePhase::PlayerAction;
    return true;
}

// Asks the bot for the active seat's play and submits it through TakeAction, a null play becoming
// a pass. The caller has to check IsNPCActivePlayer first, since nothing here tests whether the
// seat is a bot.
bool ThirteenCardGame::TakeActionNPC() {
    Hand* hand = GetHandByPlayerId(_activePlayerId);
    if (hand == nullptr) {
        return false;
    }
    std::shared_ptr<HandType> play = ThirteenCardAI::NextStep(*hand, *this);
    const auto type = play != nullptr ? PlayerActionType::Take : PlayerActionType::Pass;
    return TakeAction(static_cast<int32_t>(type), _activePlayerId, std::move(play), true);
}

bool ThirteenCardGame::IsNPCActivePlayer() const {
    const Hand* hand = GetHandByPlayerId(_activePlayerId);
    return hand != nullptr && hand->IsNPC();
}

void ThirteenCardGame::DoPlayerAction() {
    _actionPlayerId = _activePlayerId;
    _hasThreeSpade = false;
    const int32_t seat = _actionPlayerId;
    Hand* hand = GetHandByPlayerId(seat);
    if (hand == nullptr) {
        return;
    }

    if (_currentPlayerActionType == PlayerActionType::Take && _currentHandType != nullptr) {
        // Must run before _lastTakeHandType and _lastTakePlayerId are overwritten below, as it
        // prices the beaten play and charges the seat that made it. On a new trick those fields
        // still describe the finished one, which nobody has beaten, so the step is skipped.
        if (!_isNewTurn) {
            AddScoreCut();
        }
        // The taker keeps its turn flag even if this play empties its hand. The walk further down
        // has to arrive at this seat again to notice that everyone else has passed.
        SetAvailablePlayerTurn(seat);
        _lastTakeHandType = _currentHandType;
        _lastTakePlayerId = seat;
        hand->RemoveHandType(*_currentHandType);
        engine::Log::Debug([&] {
            return "Player " + std::to_string(seat) + " take " + _currentHandType->ToString() +
                   " | " + hand->ToString();
        });
    } else {
        SetUnavailablePlayerTurn(seat);
        engine::Log::Debug(
            [&] { return "Player " + std::to_string(seat) + " pass | " + hand->ToString(); });
    }

    // The seat is marked finished and added to _winPlayers first, because GetSuffocate expects
    // exactly one finished seat and PlaceResult reads the place from the size of _winPlayers.
    // Suffocated seats are marked finished too, so CheckEndRound no longer counts them as playing.
    if (hand->GetNumberCard() == 0 && !_endPlayers[Seat(seat)]) {
        _endPlayers[Seat(seat)] = true;
        _winPlayers.push_back(seat);
        if (_winPlayers.size() == 1) {
            for (int32_t suffocated : GetSuffocate(seat)) {
                _endPlayers[Seat(suffocated)] = true;
                SetResultPlayer(suffocated, ResultType::Suffocate);
                engine::Log::Debug("suffocate");
            }
        }
        SetResultPlayer(seat, _winPlayers.front() == seat ? ResultType::Win : PlaceResult(false));
    }

    // Seats still holding cards get their leftover result here. SetResultPlayer keeps the first
    // result given, so a seat already marked as suffocated is not changed.
    if (CheckEndRound() || (_rules.endAtFirstOut && !_winPlayers.empty())) {
        for (int32_t other = 0; other < NUMBER_MAX_OF_PLAYER; ++other) {
            if (_availablePlayers[Seat(other)] && !_endPlayers[Seat(other)]) {
                SetResultPlayer(other, PlaceResult(true));
            }
        }
        EndRound();
        return;
    }

    _isNewTurn = false;
    // Arriving at the last taker means all others have passed: the trick is over and the turn
    // flags are rebuilt. If that seat has gone out, the loop moves on and the lead falls to the
    // next seat in turn order. For example, seat 2 goes out and the rest pass: the walk reaches 2,
    // opens a new trick, then stops at seat 1 if it is still playing.
    for (int32_t moves = 0; moves < NUMBER_MAX_OF_PLAYER; ++moves) {
        _activePlayerId = GetNextActivePlayer(_activePlayerId, false);
        if (_activePlayerId == _lastTakePlayerId) {
            ResetAvailablePlayerTurn();
            _isNewTurn = true;
        }
        if (!_endPlayers[Seat(_activePlayerId)]) {
            break;
        }
    }

    if (_isNewTurn) {
        // A Two beaten by a higher Two also adds to _scoreCut, yet nothing is owed unless a bomb
        // ends up holding the trick. A Single or Pair on top therefore means the amount is dropped
        // below.
        const bool bombWon = _lastTakeHandType != nullptr &&
                             _lastTakeHandType->Type() != HandCardType::Single &&
                             _lastTakeHandType->Type() != HandCardType::Pair;
        if (_scoreCut > 0 && bombWon) {
            SetPhase(GamePhase::ShowResult, BuildShowResultData(GamePhase::PlayerActive));
            return;
        }
        _scoreCut = 0;
    }
    _nextPhase = GamePhase::PlayerActive;
}

// Every available seat that did not win pays the winner the price of its own result. With three
// losers at price p the record reads -p for each of them and +3p for the winner.
void ThirteenCardGame::DoRoundEnd() {
    engine::Log::Debug([&] { return "Player win : " + std::to_string(_lastWinPlayerId); });
    for (int32_t seat = 0; seat < NUMBER_MAX_OF_PLAYER; ++seat) {
        engine::Log::Debug([&] {
            return "Player " + std::to_string(seat) + " result " +
                   std::to_string(static_cast<int32_t>(_resultPlayer[Seat(seat)]));
        });
    }
    ScoreRecord results{};
    if (ValidSeat(_lastWinPlayerId)) {
        for (int32_t seat = 0; seat < NUMBER_MAX_OF_PLAYER; ++seat) {
            const ResultType result = _resultPlayer[Seat(seat)];
            if (_availablePlayers[Seat(seat)] && result != ResultType::Win &&
                result != ResultType::WhiteWin) {
                AddScore(seat, _lastWinPlayerId, _rules.Price(result), results);
            }
        }
    }
    _playerScores.push_back(results);
    // An instant win ends the round before any card is played, so there is no last taker to be
    // paid for the cards left in the hands.
    if (_firstWinHandType == nullptr) {
        CheckDeadHand();
    }
    // _numberGame was already raised in DoRoundStart. With five rounds, 1 to 4 lead to another
    // RoundStart and 5 to GameEnd.
    _nextPhase = _numberGame < _numberOfRound ? GamePhase::RoundStart : GamePhase::GameEnd;
}

// Charges seats for Twos, Fours and combs still in their hands. The payee is the seat that made
// the last play, which need not be the winner of the round. The charges add up within one record,
// kept apart from the record of the round result.
void ThirteenCardGame::CheckDeadHand() {
    ScoreRecord record{};
    const int32_t to = _lastTakePlayerId;
    for (const auto& hand : _hands) {
        const int32_t seat = hand->PlayerId();
        if (hand->GetNumberCard() == 0 || !_availablePlayers[Seat(seat)]) {
            continue;
        }
        if (const std::optional<CardList> twos = hand->GetTwos()) {
            for (const Card* two : *twos) {
                AddScore(seat, to, TwoPrice(*two) * _rules.chopFactor, record);
            }
            AddSpecialCards(seat, *twos);
        }
        for (const auto& four : hand->GetFourOfAKindCards()) {
            AddScore(seat, to, ScoreHelper::GetScore(ScoreType::FourOfAKind) * _rules.chopFactor,
                     record);
            AddSpecialCards(seat, four->GetListCards());
        }
        // Only the longest intact comb is charged, so a run of four pairs does not also pay as a
        // run of three. Five groups cost the same as four; the lower price applies only when
        // neither is found.
        const HandTypeList* comb = IntactComb(*hand, 5);
        if (comb == nullptr) {
            comb = IntactComb(*hand, 4);
        }
        float price = ScoreHelper::GetScore(ScoreType::FourOfComboStraight);
        if (comb == nullptr) {
            comb = IntactComb(*hand, 3);
            price = ScoreHelper::GetScore(ScoreType::ThreeOfComboStraight);
        }
        if (comb != nullptr) {
            AddScore(seat, to, price * _rules.chopFactor, record);
            AddSpecialCards(
                seat, HandTypeHelper::GetCombStraightHandTypeByComboStraight(*comb).GetListCards());
        }
    }
    _playerScores.push_back(record);
}

// Turns the pending chop into a score record, then zeroes it so that it is paid once.
void ThirteenCardGame::DoShowResult(GamePhase nextphase) {
    ScoreRecord record{};
    AddScore(_loseCutPlayerId, _winCutPlayerId, _scoreCut, record);
    _playerScores.push_back(record);
    _scoreCut = 0;
    _nextPhase = nextphase;
}

engine::Args ThirteenCardGame::BuildShowResultData(GamePhase nextphase) {
    engine::Args data;
    data.Set("gamePhase", nextphase);
    return data;
}

// Hands over the records and leaves the list empty, so a second call in the same step returns
// nothing.
std::vector<ThirteenCardGame::ScoreRecord> ThirteenCardGame::GetPlayerScore() {
    std::vector<ScoreRecord> taken;
    taken.swap(_playerScores);
    return taken;
}

// Takes from one seat exactly what it gives to the other, so each record sums to zero. An invalid
// seat on either side, such as -1, cancels the whole payment and not just half of it.
void ThirteenCardGame::AddScore(int32_t fromPlayerId, int32_t toPlayerId, float score,
                                ScoreRecord& scores) {
    if (!ValidSeat(fromPlayerId) || !ValidSeat(toPlayerId)) {
        return;
    }
    scores[Seat(fromPlayerId)] -= score;
    scores[Seat(toPlayerId)] += score;
}

// Price of a beaten play, 0 for an ordinary one, which is why AddScoreCut can run on every beat.
// Twos are looked at first and summed card by card: a pair of one red and one black Two costs both
// prices.
float ThirteenCardGame::CalScoreCut(const HandType* handType) {
    if (handType == nullptr) {
        return 0;
    }
    if (HandTypeHelper::HasTwo(*handType)) {
        float value = 0;
        for (const Card* card : handType->GetListCards()) {
            if (card->Rank() == CardRank::Two) {
                value += TwoPrice(*card);
            }
        }
        return value;
    }
    if (handType->Type() == HandCardType::FourOfAKind) {
        return ScoreHelper::GetScore(ScoreType::FourOfAKind);
    }
    if (handType->IsThreeCombStraight()) {
        return ScoreHelper::GetScore(ScoreType::ThreeOfComboStraight);
    }
    if (handType->IsFourCombStraight()) {
        return ScoreHelper::GetScore(ScoreType::FourOfComboStraight);
    }
    return 0;
}

// The chop is owed by the seat of the beaten play to the acting seat whether or not either
// has already finished the round: scores are a ledger between seats, and a seat that went out
// on a Two still pays when that Two is chopped and the bomb holds the trick.
void ThirteenCardGame::AddScoreCut() {
    // The amount accumulates, while payer and payee are replaced on each beat. If seat 0 plays a
    // Two, seat 3 chops it with a Four and seat 2 beats that with a higher Four, seat 3 owes seat
    // 2 the price of the Two plus that of the Four, and seat 0 owes nothing.
    _scoreCut += CalScoreCut(_lastTakeHandType.get()) * _rules.chopFactor;
    _loseCutPlayerId = _lastTakePlayerId;
    _winCutPlayerId = _actionPlayerId;
}

// Decides whether a play may go on top of the last one; with no last play anything may. Normally
// the type must match and the play must compare higher. The exceptions are bombs: a Four or a
// three-group comb on a single Two, a Four or a four-group comb on a pair with a Two, and a
// four-group comb on a Four.
bool ThirteenCardGame::CheckRuleGame(const HandType& currentHandType,
                                     const HandType* lastHandType) {
    if (lastHandType == nullptr) {
        return true;
    }
    const HandType& current = currentHandType;
    const HandType& last = *lastHandType;
    const bool higher = HandTypeHelper::CompairHandType(current, last) == 1;
    const bool lastHasTwo = HandTypeHelper::HasTwo(last);
    switch (last.Type()) {
        case HandCardType::Single:
            if (current.Type() == HandCardType::Single) {
                return higher;
            }
            return lastHasTwo &&
                   (current.Type() == HandCardType::FourOfAKind || current.IsThreeCombStraight());
        case HandCardType::Pair:
            if (current.Type() == HandCardType::Pair) {
                return higher;
            }
            return lastHasTwo &&
                   (current.Type() == HandCardType::FourOfAKind || current.IsFourCombStraight());
        case HandCardType::Triple:
            return current.Type() == HandCardType::Triple && higher;
        case HandCardType::FourOfAKind:
            if (current.Type() == HandCardType::FourOfAKind) {
                return higher;
            }
            return current.IsFourCombStraight();
        case HandCardType::Straight:
            // Straights must also match in length: a run of 6 does not beat a run of 5.
            return current.Type() == HandCardType::Straight &&
                   current.NumberCard() == last.NumberCard() && higher;
        case HandCardType::CombStraight:
            return current.Type() == HandCardType::CombStraight && higher;
        default:
            return false;
    }
}

// Finds a hand that wins on the deal, or null. The checks run in a fixed order and the first match
// becomes the play that is shown, so reordering them changes the result for a hand that fits
// several. Four Threes and the three-group comb with the three of spades count only in an opening
// round.
std::shared_ptr<HandType> ThirteenCardGame::GetFirstWin(const Hand& hand, bool hasThreeSpadeTurn) {
    const HandTypeList& fours = hand.GetFourOfAKindCards();
    if (!fours.empty()) {
        if (hasThreeSpadeTurn) {
            if (auto threes = Hand::FindHandTypeByCardRank(fours, CardRank::Three)) {
                return threes;
            }
        }
        if (auto twos = Hand::FindHandTypeByCardRank(fours, CardRank::Two)) {
            return twos;
        }
    }
    if (hasThreeSpadeTurn) {
        if (const HandTypeList* three = hand.GetCombStraight(3)) {
            auto comb = std::make_shared<HandType>(
                HandTypeHelper::GetCombStraightHandTypeByComboStraight(*three));
            if (HandTypeHelper::HasThreeSpade(*comb)) {
                return comb;
            }
        }
    }
    if (const HandTypeList* five = hand.GetCombStraight(5)) {
        return std::make_shared<HandType>(
            HandTypeHelper::GetCombStraightHandTypeByComboStraight(*five));
    }
    if (auto pairs = hand.GetSixNonDuplicatePair()) {
        return pairs;
    }
    if (const std::vector<HandTypeList>* twelve = hand.GetStraights(12);
        twelve != nullptr && !twelve->empty()) {
        return std::make_shared<HandType>(
            HandTypeHelper::GetStraightByComboStraight(twelve->front()));
    }
    return nullptr;
}

// Turns run downwards: 0, 3, 2, 1, then 0 again. Seats without a turn flag are skipped unless
// withoutTurn is set, in which case the direct neighbour is returned. If no seat has a flag, the
// walk goes full circle and ends at the seat it started from.
int32_t ThirteenCardGame::GetNextActivePlayer(int32_t current, bool withoutTurn) const {
    int32_t seat = ValidSeat(current) ? current : 0;
    for (int32_t steps = 0; steps < NUMBER_MAX_OF_PLAYER; ++steps) {
        seat = (seat + NUMBER_MAX_OF_PLAYER - 1) % NUMBER_MAX_OF_PLAYER;
        if (withoutTurn || _availablePlayerTurns[Seat(seat)]) {
            break;
        }
    }
    return seat;
}

void ThirteenCardGame::NextActivePlayer() {
    _activePlayerId = GetNextActivePlayer(_activePlayerId, false);
}

// Gives a turn back to everyone who passed in the last trick, but not to seats that are out of the
// game or have finished the round.
void ThirteenCardGame::ResetAvailablePlayerTurn() {
    for (std::size_t seat = 0; seat < SEATS; ++seat) {
        _availablePlayerTurns[seat] = _availablePlayers[seat] && !_endPlayers[seat];
    }
}

void ThirteenCardGame::SetAvailablePlayerTurn(int32_t playerId) {
    if (ValidSeat(playerId)) {
        _availablePlayerTurns[Seat(playerId)] = true;
    }
}

void ThirteenCardGame::SetUnavailablePlayerTurn(int32_t playerId) {
    if (ValidSeat(playerId)) {
        _availablePlayerTurns[Seat(playerId)] = false;
    }
}

bool ThirteenCardGame::HasEndPlayer(int32_t playerId) const {
    return ValidSeat(playerId) && _endPlayers[Seat(playerId)];
}

bool ThirteenCardGame::CheckEndRound() const {
    int32_t playing = 0;
    for (std::size_t seat = 0; seat < SEATS; ++seat) {
        if (_availablePlayers[seat] && !_endPlayers[seat]) {
            ++playing;
        }
    }
    return playing < 2;
}

// Without a winner, the ids of the previous round stay in place.
void ThirteenCardGame::EndRound() {
    _isEndRound = true;
    if (!_winPlayers.empty()) {
        _lastWinPlayerId = _winPlayers.front();
        _dealPlayerId = _winPlayers.front();
    }
    _nextPhase = GamePhase::RoundEnd;
}

// Lists the seats that have not played a single card when the first seat goes out, recognised by a
// hand still at its full NUMBER_OF_CARD. Once a second seat is marked finished the list is always
// empty, so DoPlayerAction has to ask before it marks the suffocated seats.
std::vector<int32_t> ThirteenCardGame::GetSuffocate(int32_t playerId) const {
    std::vector<int32_t> seats;
    const auto finished = std::count(_endPlayers.begin(), _endPlayers.end(), true);
    if (finished != 1 || !ValidSeat(playerId)) {
        return seats;
    }
    for (int32_t back = 1; back < NUMBER_MAX_OF_PLAYER; ++back) {
        const int32_t seat = (playerId - back + NUMBER_MAX_OF_PLAYER) % NUMBER_MAX_OF_PLAYER;
        const Hand* hand = GetHandByPlayerId(seat);
        if (_availablePlayers[Seat(seat)] && hand != nullptr &&
            hand->GetNumberCard() == NUMBER_OF_CARD) {
            seats.push_back(seat);
        }
    }
    return seats;
}

void ThirteenCardGame::SetResultPlayer(int32_t playerId, ResultType result) {
    // The first result wins; later calls for the same seat are ignored until DoRoundStart sets it
    // back to None.
    if (ValidSeat(playerId) && _resultPlayer[Seat(playerId)] == ResultType::None) {
        _resultPlayer[Seat(playerId)] = result;
    }
}

int32_t ThirteenCardGame::FindPlayerHasThreeSpace() const {
    if (_requiredCard == nullptr) {
        return -1;
    }
    for (const auto& hand : _hands) {
        if (CardHelper::HasCard(hand->GetHandCards(), *_requiredCard)) {
            return hand->PlayerId();
        }
    }
    return -1;
}

// Compares only the first card of each hand, which gives the lowest card as long as hands are
// sorted in ascending order. Null when no hand holds a card.
const Card* ThirteenCardGame::LowestDealtCard() const {
    const Card* lowest = nullptr;
    for (const auto& hand : _hands) {
        const CardList& cards = hand->GetHandCards();
        if (!cards.empty() &&
            (lowest == nullptr || CardHelper::CompairCard(*cards.front(), *lowest) < 0)) {
            lowest = cards.front();
        }
    }
    return lowest;
}

// The result of a seat that went out after the winner (leftOver false), or of one still holding
// cards when the round ends.
ResultType ThirteenCardGame::PlaceResult(bool leftOver) const {
    if (!_rules.ranked) {
        return ResultType::Lose;
    }
    // With four seats and ranking on, the second seat out gets Second, the third Lose_1 and the
    // one left holding cards Lose_2. With two seats there is no middle place, so the one left over
    // gets plain Lose.
    const int32_t inPlay = GetNumberAvailablePlayer();
    if (leftOver) {
        return inPlay <= 2 ? ResultType::Lose : ResultType::Lose_2;
    }
    const auto place = static_cast<int32_t>(_winPlayers.size());  // 2 for the second seat out
    return place == 2 ? ResultType::Second : ResultType::Lose_1;
}

bool ThirteenCardGame::HasSuffocatePlayer(int32_t playerId) const {
    return !GetSuffocate(playerId).empty();
}

void ThirteenCardGame::DoSuffocate(GamePhase gamePhase, int32_t /*winPlayerId*/) {
    if (gamePhase == GamePhase::RoundEnd) {
        EndRound();
    } else if (gamePhase == GamePhase::PlayerActive) {
        _nextPhase = GamePhase::PlayerActive;
    }
}

Hand* ThirteenCardGame::GetHandByPlayerId(int32_t playerId) const {
    return FindHandByPlayerId(playerId);
}

Hand* ThirteenCardGame::FindHandByPlayerId(int32_t playerId) const {
    for (const auto& hand : _hands) {
        if (hand->PlayerId() == playerId) {
            return hand.get();
        }
    }
    return nullptr;
}

std::vector<int32_t> ThirteenCardGame::GetAvailablePlayers() const {
    std::vector<int32_t> seats;
    for (int32_t seat = 0; seat < NUMBER_MAX_OF_PLAYER; ++seat) {
        if (_availablePlayers[Seat(seat)]) {
            seats.push_back(seat);
        }
    }
    return seats;
}

int32_t ThirteenCardGame::GetNumberAvailablePlayer() const {
    return static_cast<int32_t>(
        std::count(_availablePlayers.begin(), _availablePlayers.end(), true));
}

const CardList& ThirteenCardGame::GetSpecialCards(int32_t playerId) const {
    // A static list gives invalid seats something to refer to, since the function returns a
    // reference. For a valid seat the contents change as the game goes on and are emptied at the
    // next RoundStart, so copy them if they must last.
    static const CardList EMPTY;
    return ValidSeat(playerId) ? _specialCards[Seat(playerId)] : EMPTY;
}

// Each card once: a Four of a comb's rank is shown with the comb, not twice.
void ThirteenCardGame::AddSpecialCards(int32_t playerId, const CardList& cards) {
    if (!ValidSeat(playerId)) {
        return;
    }
    CardList& special = _specialCards[Seat(playerId)];
    for (const Card* card : cards) {
        if (!CardHelper::HasCard(special, *card)) {
            special.push_back(card);
        }
    }
}

}  // namespace krvo::server
