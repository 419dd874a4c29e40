// The table the server placed the player at (t.1), read from the command's parameters; an
// absent key reads as 0, false or empty, and an absent spectator list stays absent.
// A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"

namespace krvo {

struct JoinTableMessage {
    bool IsTrain = false;
    int64_t Bets = 0;
    int32_t VariantId = 0;
    int32_t TableId = 0;
    bool IsOut = false;  // registered to leave after the game
    std::string Title;
    int32_t TableType = 0;
    int32_t GameType = 0;
    bool IsSpectator = false;
    std::vector<bool> AvailableSeat;
    int32_t NumberSpectator = 0;
    std::optional<std::vector<std::string>> Spectators;

    JoinTableMessage() = default;
    explicit JoinTableMessage(const platform::ParamObject& params)
        : IsTrain(params.GetBool("t")),
          Bets(params.GetLong("b")),
          VariantId(params.GetInt("v")),
          TableId(params.GetInt("ti")),
          IsOut(params.GetBool("o")),
          Title(params.GetUtfString("tit")),
          TableType(params.GetInt("tableType")),
          GameType(params.GetInt("gameType")),
          IsSpectator(params.GetBool("isSpectator")),
          AvailableSeat(params.GetBoolArray("availableSeat")),
          NumberSpectator(params.GetInt("numberSpectator")) {
        if (params.ContainsKey("spectators")) {
            Spectators = params.GetUtfStringArray("spectators");
        }
    }
};

}  // namespace krvo
