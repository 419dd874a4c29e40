// One seat of the current card table: who sits there, their chips, whether they are a bot,
// watching or in play, their round result and avatar border, and for a bot a made-up profile.
// The game manager owns the four seats for the whole run; views subscribe to the events.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/Account.h"
#include "platform/engine/Event.h"
#include "table/GameMessages.h"
#include "table/TableMessages.h"

namespace krvo {

class PlayerInfo {
public:
    // The account id the lists of the table give a bot.
    static constexpr const char* FAKE_ID = "fakeId";

    explicit PlayerInfo(int32_t playerId) : PlayerId(playerId) {}
    virtual ~PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    const int32_t PlayerId;
    std::string Name;
    bool HasData = false;
    int64_t Chip = 0;
    bool IsNPC = false;
    bool Myself = false;
    std::string AccountId;
    bool IsWatching = false;
    ResultType resultType = ResultType::None;
    bool Available = false;
    std::optional<std::string> SkinBorderId;
    std::optional<Account> FakeAccount;

    engine::Event<> UpdateInfoHandler;
    engine::Event<int64_t, int64_t> UpdateChipHandler;  // new chips, change
    engine::Event<ResultType> ChangeResultHandler;
    engine::Event<bool> ChangeWatchingHandler;

    // Empties the seat; the last occupant's account id, bot and own flags and border stay, so
    // readers test HasData first.
    void ResetData();
    void SetAvailable(bool available) { Available = available; }
    void UpdateData(const std::string& name, int64_t chip);
    void UpdateData(const PlayerJoinMessage& record);
    void UpdateChip(int64_t newChip);
    void UpdateWatching(bool watching);
    void SetResult(ResultType result);

protected:
    virtual void OnUpdateInfo() { UpdateInfoHandler.Raise(); }
    virtual void OnUpdateChip(int64_t chip, int64_t change) {
        UpdateChipHandler.Raise(chip, change);
    }
    virtual void OnChangeResult(ResultType result) { ChangeResultHandler.Raise(result); }
    virtual void OnChangeWatching(bool watching) { ChangeWatchingHandler.Raise(watching); }

private:
    [[nodiscard]] Account MakeFakeAccount() const;
};

}  // namespace krvo
