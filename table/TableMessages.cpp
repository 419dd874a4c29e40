/*
 * Reads the larger table records out of a command's parameters and checks those that carry seats
 * or lists. Lists go through ReadRecords, which hands each object element to the record's own
 * constructor, so t.5 and t.15 reuse the readers of t.3 and t.16. Construction rejects nothing: a
 * bad record is still built, and IsValid must be asked before its seat numbers are used.
 */
#include "table/TableMessages.h"

#include <array>

#include "platform/realtime/ParamArray.h"

namespace krvo {

namespace {

// Each object element of the array; an element of another type is skipped.
template <class Record>
std::vector<Record> ReadRecords(const platform::ParamObject& params, std::string_view key) {
    std::vector<Record> records;
    const platform::ParamArray& items = params.GetParamArray(key);
    // The array length is only an upper bound. Skipped elements leave no gap: if the second of 3
    // elements is a number, the third becomes records[1].
    records.reserve(items.Size());
    for (size_t i = 0; i < items.Size(); ++i) {
        if (const auto* item = items.Find<platform::ParamObject>(i)) {
            records.emplace_back(*item);
        }
    }
    return records;
}

}  // namespace

PlayerJoinMessage::PlayerJoinMessage(const platform::ParamObject& params)
    : PlayerId(ReadNumber(params, "p")),
      AccountId(params.GetUtfString("i")),
      Name(params.GetUtfString("n")),
      Chip(params.GetLong("c")),
      IsNPC(params.GetBool("npc")),
      Myself(params.GetBool("m")),
      Watching(params.GetBool("w")) {
    if (params.ContainsKey("Skin.BorderId")) {
        SkinBorderId = params.GetUtfString("Skin.BorderId");
    }
}

PlayerInitMessage::PlayerInitMessage(const platform::ParamObject& params)
    : PlayerMessages(ReadRecords<PlayerJoinMessage>(params, "ps")) {}

bool PlayerInitMessage::IsValid() const {
    if (PlayerMessages.size() > 4) {
        return false;
    }
    std::array<bool, 4> seen{};
    for (const PlayerJoinMessage& player : PlayerMessages) {
        // The range test must come first because PlayerId indexes the array: -1 cast to size_t
        // would land far outside it. Seats 0, 2, 2 fail at the third player, who finds seen[2]
        // already set.
        if (!player.IsValid() || seen[static_cast<size_t>(player.PlayerId)]) {
            return false;
        }
        seen[static_cast<size_t>(player.PlayerId)] = true;
    }
    return true;
}

TableInfoMessage::TableInfoMessage(const platform::ParamObject& params)
    : Id(params.GetInt("t")),
      Seats(params.GetBoolArray("s")),
      Bets(params.GetLong("b")),
      Title(params.GetUtfString("tit")),
      VariantId(params.GetInt("v")),
      TableType(params.GetInt("tableType")),
      GameType(params.GetInt("gameType")) {}

SubscribeTableMessage::SubscribeTableMessage(const platform::ParamObject& params)
    : VariantId(params.GetInt("v")), Tables(ReadRecords<TableInfoMessage>(params, "ts")) {}

bool SubscribeTableMessage::IsValid() const {
    // One table with more than four seat flags rejects the whole list; an empty list passes.
    for (const TableInfoMessage& table : Tables) {
        if (!table.IsValid()) {
            return false;
        }
    }
    return true;
}

SpectatorMessage::SpectatorMessage(const platform::ParamObject& params)
    : NumberSpectator(params.GetInt("numberSpectator")),
      AccountId(params.GetUtfString("accountId")) {
    if (params.ContainsKey("spectators")) {
        Spectators = params.GetUtfStringArray("spectators");
    }
}

// Writes the same four keys the GiftMessage constructor reads, so the two must change together.
platform::ParamObject GiftMessage::BuildParams(int32_t fromPlayerId, int32_t toPlayerId,
                                               const std::string& giftId, int64_t chip) {
    platform::ParamObject params;
    params.PutInt("p", fromPlayerId)
        .PutInt("rp", toPlayerId)
        .PutUtfString("gi", giftId)
        .PutLong("c", chip);
    return params;
}

}  // namespace krvo
