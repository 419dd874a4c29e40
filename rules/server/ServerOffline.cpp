/*
 * Runs an offline card game as a chain of timed steps and talks to its human seats through
 * messages. A step advances the game by one phase, builds the messages for that phase, lets a bot
 * choose if the turn is its own, sends the messages and then waits for the phase's delay. The
 * chain ends when a human must act or the game is over; an accepted player action starts a new
 * one. The game object has to exist before a start, and both entry points make sure that two
 * chains do not run over the same game.
 */
#include "rules/server/ServerOffline.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "rules/CardHelper.h"
#include "rules/server/GameCommand.h"

namespace krvo::server {

namespace {

// Message arrays carry plain integers, so an action travels as its enumerator's number; order and
// duplicates are kept.
std::vector<int32_t> ToInts(const std::vector<PlayerActionType>& values) {
    std::vector<int32_t> ints;
    ints.reserve(values.size());
    for (PlayerActionType value : values) {
        ints.push_back(static_cast<int32_t>(value));
    }
    return ints;
}

// Takes the list by value, so the caller's order is untouched, and sorts pointers only; the cards
// themselves stay where they are.
CardList Ascending(CardList cards) {
    std::sort(cards.begin(), cards.end(),
              [](const Card* a, const Card* b) { return CardHelper::CompairCard(*a, *b) < 0; });
    return cards;
}

// The names of the cards in ascending order; a play of a dealt hand is sorted on the stack.
std::vector<std::string> AscendingNames(const CardList& cards) {
    std::array<const Card*, ThirteenCardGame::NUMBER_OF_CARD> sorted{};
    // A list longer than a dealt hand would overrun the stack array, so it is sorted in a heap
    // copy instead.
    if (cards.size() > sorted.size()) {
        return ServerOffline::ConvertListCard(Ascending(cards));
    }
    std::copy(cards.begin(), cards.end(), sorted.begin());
    // Only the filled front may be sorted: with 5 cards the remaining slots are still null, and
    // the comparison dereferences what it is given.
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(cards.size());
    std::sort(sorted.begin(), end,
              [](const Card* a, const Card* b) { return CardHelper::CompairCard(*a, *b) < 0; });
    return ServerOffline::ConvertListCard(CardSpan(sorted.data(), cards.size()));
}

// The cards a seat's take names, or none when a name is not a card the seat holds or a card
// is named twice.
std::optional<CardList> HeldCards(const Hand& hand, const std::vector<std::string>& names) {
    CardList cards;
    cards.reserve(names.size());
    for (const std::string& name : names) {
        const Card* card = CardHelper::FindCard(hand.GetHandCards(), name);
        // The second test looks at the cards accepted so far: for 3S, 3S the first name is added
        // and the second ends the call. An empty list of names yields an empty list of cards, not
        // nullopt.
        if (card == nullptr || CardHelper::HasCard(cards, *card)) {
            return std::nullopt;
        }
        cards.push_back(card);
    }
    return cards;
}

// Marks a step as running for as long as it lives.
class StepGuard {
public:
    explicit StepGuard(bool& flag) : _flag(flag) { _flag = true; }
    // Clearing the flag in the destructor covers every way out of a step, an exception included; a
    // flag left set would make StartServer ignore all later calls.
    ~StepGuard() { _flag = false; }
    // A copy would clear the shared flag when it died, while the step was still running.
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

ServerOffline::ServerOffline(CardHelper::RandomIndex dealRandom)
    : _dealRandom(std::move(dealRandom)) {}

// Until this has run there is no game: StartServer and StepByStep throw, and Send drops player
// actions.
void ServerOffline::OnFirstFrame() {
    _game = std::make_unique<ThirteenCardGame>(_dealRandom);
    _dealChip = DEAL_CHIP;
}

void ServerOffline::StartServer() {
    if (_game == nullptr) {
        throw engine::Error("ServerOffline.StartServer before the component's first frame");
    }
    // A call made from inside StepByStep would reset the game while that step is still reading it,
    // so the running game goes on unchanged.
    if (_inStep) {
        engine::Log::Error("ServerOffline.StartServer inside a step is ignored");
        return;
    }
    // The old chain has to stop before the game is reset, or its next step would advance the new
    // game alongside the new chain.
    StopRoutine(_handler);
    _game->InitGame(ThirteenCardGame::NUMBER_MAX_OF_PLAYER);
    _game->StartGame({true, true, true, true});
    StartHandler();
}

// The handle is kept so that StartServer can stop the chain while it waits between steps.
void ServerOffline::StartHandler() {
    _handler = StartRoutine(HandlerGame());
}

engine::Routine ServerOffline::HandlerGame() {
    for (;;) {
        const GameStateData state = StepByStep();
        // Zero means that no further step may run by itself, so the routine ends without waiting
        // and leaves no timer behind.
        if (state.Flag == 0) {
            co_return;
        }
        // Delay is in milliseconds; dividing by 1000.0 keeps the fraction, so 1500 waits 1.5
        // seconds.
        co_await engine::Wait::Seconds(state.Delay / 1000.0);
    }
}

// Takes a human seat's answer to its turn. Every check comes before TakeAction, so a message
// dropped here leaves the game as it was and the seat can send another one.
void ServerOffline::Send(const std::string& cmd, const platform::ParamObject& data) {
    if (cmd != GameCommand::PLAYER_ACTION) {
        engine::Log::Warning("ServerOffline: ignored command " + cmd);
        return;
    }
    // A step in flight or on the timer means the dealer is not waiting for anyone; taking the
    // action now would start a second chain of steps.
    if (_game == nullptr || IsStepScheduled() ||
        _game->GetCurrentPhase() != GamePhase::PlayerActive) {
        engine::Log::Warning("ServerOffline: no action expected now");
        return;
    }
    const int32_t* seat = data.Find<int32_t>(PlayerActionMessage::ACTION_PLAYER_ID);
    // The seat must be both the active one and a human one, so a message cannot play a bot's turn
    // or act out of turn.
    if (seat == nullptr || *seat != _game->ActivePlayerId() ||
        !GameStateData(*_game).IsHuman(*seat)) {
        engine::Log::Warning("ServerOffline: not the turn of this seat");
        return;
    }
    Hand* hand = _game->GetHandByPlayerId(*seat);
    const int32_t* action = data.Find<int32_t>(PlayerActionMessage::PLAYER_ACTION_TYPE);
    if (hand == nullptr || action == nullptr) {
        engine::Log::Warning("ServerOffline: no action type");
        return;
    }
    // Stays null for a pass; only a take fills it.
    std::shared_ptr<HandType> play;
    if (*action == static_cast<int32_t>(PlayerActionType::Take)) {
        const int32_t* kind = data.Find<int32_t>(PlayerActionMessage::HAND_CARD_TYPE);
        const auto* names = data.Find<std::vector<std::string>>(PlayerActionMessage::CARDS);
        if (kind == nullptr || names == nullptr) {
            engine::Log::Warning("ServerOffline: a take without its kind or cards");
            return;
        }
        // Names are resolved to the hand's own card objects, so the play refers to cards the seat
        // holds at this moment.
        std::optional<CardList> cards = HeldCards(*hand, *names);
        if (!cards.has_value()) {
            engine::Log::Warning("ServerOffline: a take of cards the seat does not hold");
            return;
        }
        // The play gets its cards in ascending order however the message listed them: 4D, 3S
        // becomes 3S, 4D.
        play = std::make_shared<HandType>(static_cast<HandCardType>(*kind),
                                          Ascending(std::move(*cards)));
    } else if (*action != static_cast<int32_t>(PlayerActionType::Pass)) {
        engine::Log::Warning("ServerOffline: unknown action " + std::to_string(*action));
        return;
    }
    _game->TakeAction(*action, *seat, std::move(play), false);
    // Refused or not, the next step offers the turn again or moves on.
    StartHandler();
}

void ServerOffline::Response(const std::string& cmd, const platform::ParamObject* data) const {
    ResponseHandler.Raise(cmd, data);
}

// Advances the game by one phase and returns the state that tells HandlerGame whether and how long
// to wait. The order matters: messages are built from the phase just entered, and only then may a
// bot act.
GameStateData ServerOffline::StepByStep() {
    if (_game == nullptr) {
        throw engine::Error("ServerOffline.StepByStep before the component's first frame");
    }
    StepGuard guard(_inStep);
    engine::Log::Debug([] { return std::string(32, '-'); });
    _game->DoStepPhase();
    GameStateData state(*_game);
    // Built before the bot's move, so the messages describe the turn as it was offered and not
    // what the bot made of it.
    BuildMessages(state);
    if (_game->GetCurrentPhase() == GamePhase::PlayerActive) {
        if (_game->IsNPCActivePlayer()) {
            // The bot chooses within this step, so the chain keeps going and the next step follows
            // after the usual delay.
            _game->TakeActionNPC();
        } else {
            // A human turn has no time limit here: the chain stops, and Send starts it again once
            // an action is accepted.
            state.Flag = 0;
        }
    }
    // Sent while the guard is still alive, so a listener that calls StartServer in response is
    // ignored.
    state.Send(*this);
    return state;
}

// Fills the state with the command, the delay and, where the phase has details, one message per
// human seat. It reads the game without advancing it.
void ServerOffline::BuildMessages(GameStateData& state) {
    ThirteenCardGame& game = *_game;
    // The human seats in hand order, without a list made at every step.
    std::array<int32_t, ThirteenCardGame::NUMBER_MAX_OF_PLAYER> humanSeats{};
    std::size_t humanCount = 0;
    for (const auto& hand : game.GetHands()) {
        if (state.IsHuman(hand->PlayerId()) && humanCount < humanSeats.size()) {
            humanSeats[humanCount++] = hand->PlayerId();
        }
    }
    // A view into the local array, valid only within this call; its length leaves out the unused
    // slots, which hold 0 and would read as a seat number.
    const std::span<const int32_t> humans(humanSeats.data(), humanCount);
    switch (game.GetCurrentPhase()) {
        case GamePhase::GameStart:
            state.AddGameCommand(GameCommand::GAME_START);
            state.Delay = DelayGame::GAME_START;
            break;
        case GamePhase::RoundStart:
            state.AddGameCommand(GameCommand::ROUND_START);
            state.Delay = DelayGame::ROUND_START;
            break;
        case GamePhase::DealCard:
            state.AddGameCommand(GameCommand::DEAL_CARD);
            state.Delay = DelayGame::DEAL_CARD;
            // Each message carries only the receiving seat's cards, in deal order, so one player's
            // hand is not sent to another.
            for (int32_t seat : humans) {
                platform::ParamObject message;
                message.PutInt(DealCardMessage::DEAL_PLAYER_ID, game.DealPlayerId());
                message.PutIntArray(DealCardMessage::AVAILABLE_PLAYER_IDS,
                                    game.GetAvailablePlayers());
                message.PutUtfStringArray(
                    DealCardMessage::CARDS,
                    ConvertListCard(game.GetHandByPlayerId(seat)->GetOriginalHandCards()));
                state.AddData(seat, std::move(message));
            }
            break;
        case GamePhase::PlayerActive:
            state.AddGameCommand(GameCommand::PLAYER_ACTIVE);
            state.Delay = DelayGame::PLAYER_ACTIVE;
            for (int32_t seat : humans) {
                platform::ParamObject message;
                message.PutInt(PlayerActiveMessage::ACTIVE_PLAYER_ID, game.ActivePlayerId());
                message.PutBool(PlayerActiveMessage::HAS_THREE_SPADE, game.HasThreeSpade());
                message.PutIntArray(PlayerActiveMessage::AVAILABLE_PLAYER_ACTIONS,
                                    ToInts(game.GetAvailablePlayerActions()));
                state.AddData(seat, std::move(message));
            }
            break;
        case GamePhase::PlayerAction:
            state.AddGameCommand(GameCommand::PLAYER_ACTION);
            // The action that ends a round has a delay of its own before the next phase.
            state.Delay =
                game.IsEndRound() ? DelayGame::PLAYER_ACTION_END : DelayGame::PLAYER_ACTION;
            for (int32_t seat : humans) {
                platform::ParamObject message;
                message.PutInt(PlayerActionMessage::ACTION_PLAYER_ID, game.ActionPlayerId());
                message.PutInt(PlayerActionMessage::PLAYER_ACTION_TYPE,
                               static_cast<int32_t>(game.CurrentPlayerActionType()));
                // A pass carries neither cards nor a kind, so a receiver has to read the action
                // type before looking for them.
                if (game.CurrentPlayerActionType() == PlayerActionType::Take &&
                    game.CurrentHandType() != nullptr) {
                    const HandType& play = *game.CurrentHandType();
                    message.PutUtfStringArray(PlayerActionMessage::CARDS,
                                              AscendingNames(play.GetListCards()));
                    message.PutInt(PlayerActionMessage::HAND_CARD_TYPE,
                                   static_cast<int32_t>(play.Type()));
                }
                state.AddData(seat, std::move(message));
            }
            break;
        case GamePhase::RoundEnd: {
            state.AddGameCommand(GameCommand::ROUND_END);
            state.Delay = DelayGame::ROUND_END;
            platform::ParamArray chips;
            for (const auto& record : game.GetPlayerScore()) {
                chips.AddFloatArray(ConvertScoreToChip(record));
            }
            std::vector<int32_t> results;
            for (ResultType result : game.GetPlayerResults()) {
                results.push_back(static_cast<int32_t>(result));
            }
            platform::ParamArray seats;
            // Covers every hand, bots included, since the round is over and the remaining cards
            // are shown to all human seats.
            for (const auto& hand : game.GetHands()) {
                platform::ParamObject seat;
                seat.PutInt(RoundEndMessage::PLAYER_ID, hand->PlayerId());
                seat.PutUtfStringArray(RoundEndMessage::PLAYER_CARDS,
                                       ConvertListCard(hand->GetHandCards()));
                seat.PutUtfStringArray(RoundEndMessage::PLAYER_DEATH_CARDS,
                                       ConvertListCard(game.GetSpecialCards(hand->PlayerId())));
                seats.AddParamObject(std::move(seat));
            }
            // Each human seat gets its own copy; the last one takes the built values.
            for (std::size_t i = 0; i < humans.size(); ++i) {
                // Comparing i + 1 with the size avoids subtracting from an unsigned zero. With one
                // human seat the first pass is already the last, so nothing is copied; moving any
                // earlier would hand emptied lists to the seats that follow.
                const bool last = i + 1 == humans.size();
                platform::ParamObject message;
                message.PutParamArray(RoundEndMessage::CHIPS,
                                      last ? std::move(chips) : platform::ParamArray(chips));
                message.PutIntArray(RoundEndMessage::RESULTS,
                                    last ? std::move(results) : std::vector<int32_t>(results));
                message.PutParamArray(RoundEndMessage::PLAYER_CARD_OBJECTS,
                                      last ? std::move(seats) : platform::ParamArray(seats));
                state.AddData(humans[i], std::move(message));
            }
            break;
        }
        case GamePhase::ShowResult: {
            state.AddGameCommand(GameCommand::SHOW_RESULT);
            state.Delay = DelayGame::SHOW_RESULT;
            platform::ParamArray chips;
            // The chips are worked out again from the game's scores, because the lists built at
            // the round's end were moved into its messages.
            for (const auto& record : game.GetPlayerScore()) {
                chips.AddFloatArray(ConvertScoreToChip(record));
            }
            for (std::size_t i = 0; i < humans.size(); ++i) {
                platform::ParamObject message;
                message.PutParamArray(ShowResultMessage::CHIPS, i + 1 == humans.size()
                                                                    ? std::move(chips)
                                                                    : platform::ParamArray(chips));
                state.AddData(humans[i], std::move(message));
            }
            break;
        }
        case GamePhase::Suffocate:
            state.AddGameCommand(GameCommand::SUFFOCATE);
            state.Delay = DelayGame::SUFFOCATE;
            break;
        case GamePhase::GameEnd:
            // Adds no command and ends the chain; the next game needs a call to StartServer.
            state.Flag = 0;
            break;
    }
}

std::vector<float> ServerOffline::ConvertScoreToChip(
    const ThirteenCardGame::ScoreRecord& scores) const {
    std::vector<float> chips;
    chips.reserve(scores.size());
    for (float score : scores) {
        chips.push_back(score * static_cast<float>(_dealChip));
    }
    return chips;
}

// Keeps the order of the cards, so a caller that needs them sorted must sort first. Every pointer
// must be non-null; an empty span gives an empty list.
std::vector<std::string> ServerOffline::ConvertListCard(CardSpan cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (const Card* card : cards) {
        names.push_back(card->Name());
    }
    return names;
}

engine::Routine ServerOffline::DelayAction() {
    co_await engine::Wait::Seconds(2);
    if (_game != nullptr && _game->IsNPCActivePlayer()) {
        _game->TakeActionNPC();
    }
}

}  // namespace krvo::server
