// The records of the table channel's server commands (t.3 to t.25), each read from the
// command's parameters by its constructor: an absent key, or one of another type, reads as 0,
// false or empty, and an optional one stays absent. IsValid tells a record whose seat numbers
// or per-seat arrays could not belong to a table of four; the managers drop such a record with
// a log line. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/realtime/ParamObject.h"

namespace krvo {

// Seats are numbered 0 to 3; per-seat arrays hold at most four entries.
[[nodiscard]] constexpr bool IsSeat(int32_t seat) {
    return seat >= 0 && seat < 4;
}

// A seat, action or kind number. Present with another type it reads as -1, which no record's
// check accepts, rather than as seat 0.
[[nodiscard]] inline int32_t ReadNumber(const platform::ParamObject& params, std::string_view key) {
    if (params.ContainsKey(key) && params.Find<int32_t>(key) == nullptr) {
        return -1;
    }
    return params.GetInt(key);
}

// t.3, and each element of t.5.
struct PlayerJoinMessage {
    int32_t PlayerId = 0;
    std::string AccountId;
    std::string Name;
    int64_t Chip = 0;
    bool IsNPC = false;
    bool Myself = false;
    bool Watching = false;
    std::optional<std::string> SkinBorderId;

    PlayerJoinMessage() = default;
    explicit PlayerJoinMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const { return IsSeat(PlayerId); }
};

// t.5: the seated players, in array order.
struct PlayerInitMessage {
    std::vector<PlayerJoinMessage> PlayerMessages;

    PlayerInitMessage() = default;
    explicit PlayerInitMessage(const platform::ParamObject& params);
    // Every element names a seat, no seat twice, at most four.
    [[nodiscard]] bool IsValid() const;
};

// t.4.
struct PlayerLeaveMessage {
    int32_t PlayerId = 0;

    PlayerLeaveMessage() = default;
    explicit PlayerLeaveMessage(const platform::ParamObject& params)
        : PlayerId(ReadNumber(params, "p")) {}
    [[nodiscard]] bool IsValid() const { return IsSeat(PlayerId); }
};

// t.8: the key player's seat.
struct PlayerKeyMessage {
    int32_t PlayerId = 0;

    PlayerKeyMessage() = default;
    explicit PlayerKeyMessage(const platform::ParamObject& params)
        : PlayerId(ReadNumber(params, "p")) {}
    [[nodiscard]] bool IsValid() const { return IsSeat(PlayerId); }
};

// t.13: one watching flag per seat.
struct PlayerWatchingMessage {
    std::vector<bool> Watching;

    PlayerWatchingMessage() = default;
    explicit PlayerWatchingMessage(const platform::ParamObject& params)
        : Watching(params.GetBoolArray("w")) {}
    [[nodiscard]] bool IsValid() const { return Watching.size() <= 4; }
};

// t.14: registered to leave after the game.
struct StatusOutTableMessage {
    bool IsOut = false;

    StatusOutTableMessage() = default;
    explicit StatusOutTableMessage(const platform::ParamObject& params)
        : IsOut(params.GetBool("o")) {}
};

// t.16, and each element of t.15's "ts".
struct TableInfoMessage {
    int32_t Id = 0;
    std::vector<bool> Seats;  // true = free
    int64_t Bets = 0;
    std::string Title;
    int32_t VariantId = 0;
    int32_t TableType = 0;
    int32_t GameType = 0;

    TableInfoMessage() = default;
    explicit TableInfoMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const { return Seats.size() <= 4; }
};

// t.15: a variant's table list.
struct SubscribeTableMessage {
    int32_t VariantId = 0;
    std::vector<TableInfoMessage> Tables;

    SubscribeTableMessage() = default;
    explicit SubscribeTableMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const;
};

// t.23: how many inactivity warnings the player has had.
struct InactiveMessage {
    int32_t NumberInactive = 0;

    InactiveMessage() = default;
    explicit InactiveMessage(const platform::ParamObject& params)
        : NumberInactive(params.GetInt("inactive")) {}
};

// t.24 and t.25: a spectator came or went.
struct SpectatorMessage {
    int32_t NumberSpectator = 0;
    std::string AccountId;
    std::optional<std::vector<std::string>> Spectators;

    SpectatorMessage() = default;
    explicit SpectatorMessage(const platform::ParamObject& params);
};

// A line of table chat; the chat itself travels through the web service, so nothing builds
// one from the realtime connection.
struct ChatMessage {
    int32_t PlayerId = 0;
    std::string Message;
    std::string Name;
    bool IsSystem = false;

    ChatMessage() = default;
    // The table id is taken for the callers' sake and not kept.
    ChatMessage(int32_t /*tableId*/, int32_t playerId, std::string message, std::string name,
                bool isSystem)
        : PlayerId(playerId),
          Message(std::move(message)),
          Name(std::move(name)),
          IsSystem(isSystem) {}
    explicit ChatMessage(const platform::ParamObject& params)
        : PlayerId(params.GetInt("p")),
          Message(params.GetUtfString("m")),
          Name(params.GetUtfString("n")) {}
};

// A gift from one seat to another; gifts travel through the web service.
struct GiftMessage {
    int32_t PlayerId = 0;         // sender seat
    int32_t ReceivePlayerId = 0;  // receiver seat
    std::string GiftId;
    int64_t Chip = 0;

    GiftMessage() = default;
    explicit GiftMessage(const platform::ParamObject& params)
        : PlayerId(params.GetInt("p")),
          ReceivePlayerId(params.GetInt("rp")),
          GiftId(params.GetUtfString("gi")),
          Chip(params.GetLong("c")) {}

    [[nodiscard]] static platform::ParamObject BuildParams(int32_t fromPlayerId, int32_t toPlayerId,
                                                           const std::string& giftId, int64_t chip);
};

}  // namespace krvo
