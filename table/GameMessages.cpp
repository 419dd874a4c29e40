/*
 * Builds the game channel's records from raw command parameters and judges whether each one can be
 * used. Constructors reject nothing: enum fields may hold numbers without an enumerator until
 * IsValid has been asked. The checks share the helpers below for seats, results, hand types and
 * card names. They look at form only, meaning sizes, ranges and known cards, not whether a play is
 * legal or a per-seat array is complete.
 */
#include "table/GameMessages.h"

#include "platform/realtime/ParamArray.h"
#include "rules/CardStorage.h"
#include "table/TableMessages.h"

namespace krvo {

namespace {

// Seat numbers where "none yet" travels as -1.
bool IsSeatOrNone(int32_t seat) {
    return seat == -1 || IsSeat(seat);
}

// Compares as a number because a cast enum can carry any int32_t. Lose_WhiteWin is the highest
// result, so 0 to 8 pass while -1 and 9 fail; a result added above it needs this bound moved.
bool IsResult(ResultType result) {
    const auto n = static_cast<int32_t>(result);
    return n >= 0 && n <= static_cast<int32_t>(ResultType::Lose_WhiteWin);
}

// The bound takes Combine as the highest hand type; a type numbered above it would have its
// messages refused.
bool IsHandType(HandCardType type) {
    const auto n = static_cast<int32_t>(type);
    return n >= 0 && n <= static_cast<int32_t>(HandCardType::Combine);
}

// Four is only the upper limit. An empty or shorter list passes, so code that indexes by seat must
// look at the size first.
bool AreResults(const std::vector<ResultType>& results) {
    if (results.size() > 4) {
        return false;
    }
    for (ResultType result : results) {
        if (!IsResult(result)) {
            return false;
        }
    }
    return true;
}

template <class Enum>
std::vector<Enum> ReadEnums(const platform::ParamObject& params, std::string_view key) {
    const std::vector<int32_t>& numbers = params.GetIntArray(key);
    std::vector<Enum> out;
    out.reserve(numbers.size());
    for (int32_t n : numbers) {
        // Both enums read this way have int32_t as their fixed underlying type, so the cast keeps
        // any number, say 42, unchanged for a later check to judge.
        out.push_back(static_cast<Enum>(n));
    }
    return out;
}

}  // namespace

// One unknown name refuses the whole list; an empty list passes, and repeated names are not looked
// for.
bool AreDeckCards(std::span<const std::string> cards) {
    const CardStorage& deck = CardStorage::Instance();
    for (const std::string& name : cards) {
        if (deck.GetCard(name) == nullptr) {
            return false;
        }
    }
    return true;
}

bool DealCardMessage::IsValid() const {
    if (!IsSeat(DealPlayerId) || AvailablePlayerIds.size() > 4 || Cards.size() > 13) {
        return false;
    }
    for (int32_t seat : AvailablePlayerIds) {
        if (!IsSeat(seat)) {
            return false;
        }
    }
    return AreDeckCards(Cards);
}

PlayerActiveMessage::PlayerActiveMessage(const platform::ParamObject& params)
    : ActivePlayer(ReadNumber(params, "p")),
      HasThreeSpade(params.GetBool("ts")),
      AvailablePlayerActions(ReadEnums<PlayerActionType>(params, "ap")),
      Results(ReadEnums<ResultType>(params, "r")),
      IsNewTurn(params.GetBool("isNewTurn")) {
    // The key's presence decides, not its value: a key with an empty string still gives an engaged
    // optional, which IsValid accepts.
    if (params.ContainsKey("sc")) {
        SmallestCard = params.GetUtfString("sc");
    }
}

bool PlayerActiveMessage::IsValid() const {
    if (!IsSeat(ActivePlayer) || !AreResults(Results) || AvailablePlayerActions.size() > 2) {
        return false;
    }
    // An empty name counts as no card named, so it skips the deck lookup instead of failing it.
    if (SmallestCard && !SmallestCard->empty() &&
        CardStorage::Instance().GetCard(*SmallestCard) == nullptr) {
        return false;
    }
    return true;
}

// Inside the struct the member PlayerActionType hides the enum of that name, so the cast must say
// "enum PlayerActionType" to reach the type.
PlayerActionMessage::PlayerActionMessage(const platform::ParamObject& params)
    : ActionPlayerId(ReadNumber(params, "p")),
      PlayerActionType(static_cast<enum PlayerActionType>(ReadNumber(params, "a"))),
      TypeHand(static_cast<HandCardType>(ReadNumber(params, "th"))) {
    if (params.ContainsKey("c")) {
        Cards = params.GetUtfStringArray("c");
    }
}

// Each field is judged alone: a pass also needs a hand type in range, and a take without cards
// passes, so readers must test Cards before using it.
bool PlayerActionMessage::IsValid() const {
    const auto action = static_cast<int32_t>(PlayerActionType);
    if (!IsSeat(ActionPlayerId) || action < 0 || action > 1 || !IsHandType(TypeHand)) {
        return false;
    }
    return !Cards || (Cards->size() <= 13 && AreDeckCards(*Cards));
}

RoundEndMessage::RoundEndMessage(const platform::ParamObject& params)
    : Chips(params.GetLongArray("c")),
      ChipChanges(params.GetLongArray("chc")),
      Results(ReadEnums<ResultType>(params, "r")) {
    const platform::ParamArray& history = params.GetParamArray("cc");
    HistoryChipChanges.reserve(history.Size());
    for (size_t i = 0; i < history.Size(); ++i) {
        HistoryChipChanges.push_back(history.GetLongArray(i));
    }
    const platform::ParamArray& players = params.GetParamArray("o");
    PlayerCards.reserve(players.Size());
    for (size_t i = 0; i < players.Size(); ++i) {
        // An element that is not an object is skipped, so PlayerCards can be shorter than "o" and
        // its index is no seat number; use PlayerId.
        if (const auto* player = players.Find<platform::ParamObject>(i)) {
            PlayerCards.emplace_back(*player);
        }
    }
}

bool RoundEndMessage::IsValid() const {
    if (Chips.size() > 4 || ChipChanges.size() > 4 || !AreResults(Results) ||
        PlayerCards.size() > 4) {
        return false;
    }
    for (const std::vector<int64_t>& changes : HistoryChipChanges) {
        if (changes.size() > 4) {
            return false;
        }
    }
    // Limits are per player: 13 cards in hand and 52 dead ones. Two entries for the same seat both
    // pass.
    for (const PlayerCardMessage& player : PlayerCards) {
        if (!IsSeat(player.PlayerId) || player.Cards.size() > 13 || player.DeathCards.size() > 52 ||
            !AreDeckCards(player.Cards) || !AreDeckCards(player.DeathCards)) {
            return false;
        }
    }
    return true;
}

bool ShowResultChipMessage::IsValid() const {
    return Chips.size() <= 4 && ChipChanges.size() <= 4 && Cards.size() <= 52 &&
           AreDeckCards(Cards);
}

SnapshotMessage::SnapshotMessage(const platform::ParamObject& params)
    : NumberCards(params.GetIntArray("nc")),
      Cards(params.GetUtfStringArray("c")),
      ActivePlayer(params.GetInt("ap")),
      ActionPlayer(params.GetInt("acp")),
      HasRequireThreeSpade(params.GetBool("hs")) {
    // Type and cards of the last hand are read together: without "lht" the type stays None and the
    // cards stay empty, even if "lhc" was sent.
    if (params.ContainsKey("lht")) {
        LastHandCardType = static_cast<HandCardType>(params.GetInt("lht"));
        LastHandCard = params.GetUtfStringArray("lhc");
    }
    if (params.ContainsKey("resultTypes")) {
        ResultTypes = ReadEnums<ResultType>(params, "resultTypes");
    }
}

// Unlike a turn or a play, a snapshot may have no active or last player, sent as -1. An absent key
// reads as 0, which is seat 0 and not "none".
bool SnapshotMessage::IsValid() const {
    if (NumberCards.size() > 4 || Cards.size() > 13 || LastHandCard.size() > 13 ||
        !IsSeatOrNone(ActivePlayer) || !IsSeatOrNone(ActionPlayer) ||
        !IsHandType(LastHandCardType) || (ResultTypes && !AreResults(*ResultTypes))) {
        return false;
    }
    for (int32_t count : NumberCards) {
        if (count < 0 || count > 13) {
            return false;
        }
    }
    return AreDeckCards(Cards) && AreDeckCards(LastHandCard);
}

}  // namespace krvo
