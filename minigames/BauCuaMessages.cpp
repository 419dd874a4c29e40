/*
 * Turns raw parameter objects into typed messages, or refuses them whole. Each Read copies the
 * fields out, passes the dice through AreDice and the seats through IsSeat, and returns nullopt
 * once Drop has logged the command and the cause. A message that is returned can therefore be
 * indexed by its faces and seats, and its per-face lists have exactly FACE_COUNT entries.
 */
#include "minigames/BauCuaMessages.h"

#include "minigames/BauCuaTypes.h"
#include "platform/engine/Log.h"

namespace krvo {

namespace {

void Drop(int32_t cmd, const std::string& why) {
    engine::Log::Warning("[BauCua] dropped gn." + std::to_string(cmd) + ": " + why);
}

// With 7 seats the ids 0 to 6 pass; 7 or -1 is logged and refused.
bool IsSeat(int32_t playerId, size_t seats, int32_t cmd) {
    if (playerId >= 0 && static_cast<size_t>(playerId) < seats) {
        return true;
    }
    Drop(cmd, "seat " + std::to_string(playerId) + " of " + std::to_string(seats));
    return false;
}

}  // namespace

// The count is checked first, then each face. The first bad value ends the check, so a refused
// list logs one line.
bool AreDice(const std::vector<int32_t>& dice, int32_t cmd) {
    if (dice.size() != static_cast<size_t>(DICE_COUNT)) {
        Drop(cmd, std::to_string(dice.size()) + " dice");
        return false;
    }
    for (int32_t face : dice) {
        if (!IsFace(face)) {
            Drop(cmd, "face " + std::to_string(face));
            return false;
        }
    }
    return true;
}

std::optional<GameStartMessage> GameStartMessage::Read(const platform::ParamObject& p) {
    GameStartMessage message{p.GetIntArray("betResults")};
    if (!AreDice(message.betResults, static_cast<int32_t>(GamePhase::GameStart))) {
        return std::nullopt;
    }
    return message;
}

std::optional<OpenMessage> OpenMessage::Read(const platform::ParamObject& p) {
    OpenMessage message{p.GetIntArray("betResults")};
    if (!AreDice(message.betResults, static_cast<int32_t>(GamePhase::Open))) {
        return std::nullopt;
    }
    return message;
}

std::optional<ShowResultMessage> ShowResultMessage::Read(const platform::ParamObject& p,
                                                         size_t seats) {
    constexpr int32_t CMD = static_cast<int32_t>(GamePhase::ShowResult);
    ShowResultMessage message;
    message.betResults = p.GetIntArray("betResults");
    if (!AreDice(message.betResults, CMD)) {
        return std::nullopt;
    }
    const platform::ParamArray& results = p.GetParamArray("results");
    for (size_t i = 0; i < results.Size(); ++i) {
        const platform::ParamObject* r = results.Find<platform::ParamObject>(i);
        if (r == nullptr) {
            Drop(CMD, "a result that is not an object");
            return std::nullopt;
        }
        // The braces fill HandResult in the order its fields are declared, so these reads must
        // keep that order.
        HandResult hand{r->GetInt("playerId"), r->GetLong("win"), r->GetUtfString("currencyType"),
                        r->GetLong("currency"), r->GetIntArray("winBetTimes")};
        // One bad seat refuses the whole message, results already read included, so a caller never
        // gets part of the payouts.
        if (!IsSeat(hand.playerId, seats, CMD)) {
            return std::nullopt;
        }
        // Faces missing at the end won nothing.
        hand.winBetTimes.resize(static_cast<size_t>(FACE_COUNT), 0);
        message.results.push_back(std::move(hand));
    }
    return message;
}

std::optional<ActionMessage> ActionMessage::Read(const platform::ParamObject& p, size_t seats) {
    constexpr int32_t CMD = static_cast<int32_t>(GamePhase::Action);
    ActionMessage message{
        p.GetInt("playerId"),  p.GetInt("betType"), p.GetUtfString("currencyType"),
        p.GetLong("currency"), p.GetLong("bet"),    p.GetLongArray("totalBets")};
    if (!IsSeat(message.playerId, seats, CMD)) {
        return std::nullopt;
    }
    if (!IsFace(message.betType)) {
        Drop(CMD, "face " + std::to_string(message.betType));
        return std::nullopt;
    }
    // Gives one stake per face: {5, 0, 3} becomes {5, 0, 3, 0, 0, 0}, and a longer list is cut.
    message.totalBets.resize(static_cast<size_t>(FACE_COUNT), 0);
    return message;
}

}  // namespace krvo
