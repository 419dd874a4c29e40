// The signed-in player's account: reloads it, applies the balance, experience and ban messages
// the backend pushes, sends the statistics counters, name changes and chip transactions, tells
// the realtime layer of balance and profile changes, and keeps the device's list of muted
// players. The first required service loaded after login. Single instance made on first use,
// kept for the whole run; MyAccount belongs to it and is replaced by each reload.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/Account.h"
#include "backend/AccountRecords.h"
#include "backend/BaseServiceManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class AccountManager : public BaseServiceManager, public IRequireService {
public:
    static constexpr const char* MUTES_KEY = "AccountManager.Mutes";
    static constexpr size_t MAX_MUTES = 100;

    using AccountCallback = std::function<void(const std::optional<Account>&)>;
    using DoneCallback = std::function<void()>;
    using TransactionMessage = TransactionRecord;

    // How the account tells the realtime layer (above this folder) of profile and balance
    // changes; the app layer sets it at start-up. An unset part tells nothing.
    struct RealtimeLink {
        std::function<void(const Account&)> updateInfoPlayer;
        std::function<void(const std::string& accountId, int64_t chip)> updateChip;
        std::function<void(const std::string& accountId, int64_t gem)> updateGem;
    };
    static void SetRealtimeLink(RealtimeLink link) { _realtime = std::move(link); }

    [[nodiscard]] static AccountManager& Instance();

    Account MyAccount;
    std::optional<Account> BotAccount;
    std::optional<Level> CurrentLevel;

    engine::Event<const Account&> UpdateMyAccountHandler;
    engine::Event<const ChipChangeData&> ChipUpdateHandler;
    engine::Event<const GemChangeData&> GemUpdateHandler;
    engine::Event<int64_t, const Experience&> ExperienceUpHandler;
    engine::Event<int32_t> LevelUpHandler;
    engine::Event<const std::string&> UpdateMuteHandler;
    engine::Event<const BanDetail&> BanPlayerHandler;
    engine::Event<> OnVipUpdateHandler;

    // "account_get"; an empty id asks for the own account ("NaN"). The callback gets none
    // when the reply carries no account.
    void GetAccount(const std::string& accountId, AccountCallback callback,
                    ErrorCallback errorCallback);
    void UpdateMyAccount(AccountCallback callback, ErrorCallback errorCallback);
    void InitService(InitCallback callback) override;
    // MyAccount survives a logout until the next reload.
    void ResetService() override {}
    void UpdateService() override {}

    void UpdateName(const std::string& newName, std::function<void(const std::string&)> callback,
                    ErrorCallback errorCallback);
    // Counts one game for the signed-in player; the id of the message that triggers it is not
    // sent.
    void CounGames(const std::string& targetId, DoneCallback callback, ErrorCallback errorCallback);
    void CounWon(DoneCallback callback, ErrorCallback errorCallback);
    // Each adds count to the local counter first (kept on failure), then sends.
    void AddChopPig(int32_t count, DoneCallback callback = {}, ErrorCallback errorCallback = {});
    void AddKeepPig(int32_t count, DoneCallback callback = {}, ErrorCallback errorCallback = {});
    void AddWhiteWin(int32_t count, DoneCallback callback = {}, ErrorCallback errorCallback = {});
    void AddFourOfKind(int32_t count, DoneCallback callback = {}, ErrorCallback errorCallback = {});
    void AddCombStraight(int32_t count, DoneCallback callback = {},
                         ErrorCallback errorCallback = {});
    void Transaction(const std::vector<TransactionMessage>& transactions,
                     std::function<void(const NewChangeChipDetal&)> callback = {},
                     ErrorCallback errorCallback = {});
    void Transaction(const TransactionMessage& transaction,
                     std::function<void(const NewChangeChipDetal&)> callback = {},
                     ErrorCallback errorCallback = {});

    void SetMyBorder(const std::string& borderId);
    void SetSkin(const Account::Skin& skin);
    void CounAgencyNumber();

    void AddMute(const std::string& id);
    void RemoveMute(const std::string& id);
    [[nodiscard]] bool IsMute(const std::string& id) const;
    [[nodiscard]] const MuteList& Mutes() const { return _muteList; }

    // "[" + name + "]" of the last level tier reached, the first tier below all, "" without
    // tiers.
    [[nodiscard]] std::string FormatLevel(int32_t level) const;

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;

protected:
    friend class engine::RunLocal<AccountManager>;
    AccountManager();
    virtual void OnUpdateMyAccount();

private:
    void SendStatistics(const char* statisticsId, int32_t count, DoneCallback callback,
                        ErrorCallback errorCallback);
    void ApplyExperience(const Experience& next);
    void SaveMutes();

    MuteList _muteList;
    static inline RealtimeLink _realtime;
};

}  // namespace krvo
