/*
 * Keeps MyAccount in step with the backend along two paths: replies to the requests sent here, and
 * pushed messages that arrive in OnQorvex_MessageHandler. Where either path changes MyAccount, the
 * write comes before the event, so listeners read the new values. The counters go out through
 * SendStatistics and chip transactions through Transaction. The mute list lives apart from the
 * account: the constructor loads it from device storage, and AddMute and RemoveMute write it back.
 */
#include "backend/AccountManager.h"

#include <algorithm>

#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

AccountManager& AccountManager::Instance() {
    static engine::RunLocal<AccountManager> instance;
    return instance.Get();
}

// The list is read while the instance is being built, so IsMute can answer before any account has
// been loaded.
AccountManager::AccountManager() : _muteList(StorageManager::LoadJson<MuteList>(MUTES_KEY)) {}

// Listeners get a reference to the live MyAccount, not a snapshot; one that needs the old values
// later must copy them.
void AccountManager::OnUpdateMyAccount() {
    UpdateMyAccountHandler.Raise(MyAccount);
}

void AccountManager::GetAccount(const std::string& accountId, AccountCallback callback,
                                ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_account_get request;
    request.set_targetId(accountId.empty() ? "NaN" : accountId);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            std::optional<Account> account;
            // The tests run from left to right: at() is reached only once the key is known to be
            // there, and a null value counts as no account.
            QxData data = ScriptData(response);
            if (!data.IsNothing() && data.ContainsKey("accountData") &&
                !data.Node().at("accountData").is_null())
                account = QorvexHelper::ConvertTo<Account>(data.GetQxData("accountData"));
            if (callback)
                callback(account);
        },
        std::move(errorCallback));
}

void AccountManager::UpdateMyAccount(AccountCallback callback, ErrorCallback errorCallback) {
    GetAccount(
        "",
        [this, callback](const std::optional<Account>& account) {
            // A reply without an account leaves the previous MyAccount in place and raises no
            // event, but the callback still runs and gets the empty optional.
            if (account) {
                MyAccount = *account;
                OnUpdateMyAccount();
            }
            if (callback)
                callback(account);
        },
        std::move(errorCallback));
}

// Reports true as soon as a reply arrives, whether or not it held an account, and false on an
// error. The callback is called without a check, so it must be set.
void AccountManager::InitService(InitCallback callback) {
    UpdateMyAccount([callback](const std::optional<Account>&) { callback(true); },
                    [callback](const std::string&) { callback(false); });
}

// The new name is applied only after the backend accepts it; on an error MyAccount keeps the old
// one. The lambda holds this, which works because the instance lives for the whole run.
void AccountManager::UpdateName(const std::string& newName,
                                std::function<void(const std::string&)> callback,
                                ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_account_update_name request;
    request.set_name(newName);
    SendRequest(
        request,
        [this, newName, callback](const QorvexResponse&) {
            // Runs before MyAccount changes, so the callback must use its argument: MyAccount.name
            // still holds the old name at this point.
            if (callback)
                callback(newName);
            MyAccount.name = newName;
            if (_realtime.updateInfoPlayer)
                _realtime.updateInfoPlayer(MyAccount);
            OnUpdateMyAccount();
        },
        std::move(errorCallback));
}

void AccountManager::SendStatistics(const char* statisticsId, int32_t count, DoneCallback callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_account_statistics_count request;
    // The count travels as a float, which holds every whole number exactly only up to 16777216.
    request.set_statisticsId(statisticsId).set_count(static_cast<float>(count));
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void AccountManager::CounGames(const std::string&, DoneCallback callback,
                               ErrorCallback errorCallback) {
    // Sends a fixed step of 1 and leaves MyAccount.statistics alone, unlike the Add methods below.
    SendStatistics("games", 1, std::move(callback), std::move(errorCallback));
}

void AccountManager::CounWon(DoneCallback callback, ErrorCallback errorCallback) {
    SendStatistics("gamesWon", 1, std::move(callback), std::move(errorCallback));
}

// Like the four Add methods after it, this raises no UpdateMyAccountHandler, so a screen showing
// the counter has to read it again by itself.
void AccountManager::AddChopPig(int32_t count, DoneCallback callback, ErrorCallback errorCallback) {
    MyAccount.statistics.chopPig += count;
    SendStatistics("chopPig", count, std::move(callback), std::move(errorCallback));
}

void AccountManager::AddKeepPig(int32_t count, DoneCallback callback, ErrorCallback errorCallback) {
    MyAccount.statistics.keepPig += count;
    SendStatistics("keepPig", count, std::move(callback), std::move(errorCallback));
}

void AccountManager::AddWhiteWin(int32_t count, DoneCallback callback,
                                 ErrorCallback errorCallback) {
    MyAccount.statistics.whiteWin += count;
    SendStatistics("whiteWin", count, std::move(callback), std::move(errorCallback));
}

void AccountManager::AddFourOfKind(int32_t count, DoneCallback callback,
                                   ErrorCallback errorCallback) {
    MyAccount.statistics.fourOfKind += count;
    SendStatistics("fourOfKind", count, std::move(callback), std::move(errorCallback));
}

void AccountManager::AddCombStraight(int32_t count, DoneCallback callback,
                                     ErrorCallback errorCallback) {
    MyAccount.statistics.combStraight += count;
    SendStatistics("combStraight", count, std::move(callback), std::move(errorCallback));
}

// Sends the whole batch as one request, in the order given. MyAccount.chip is not touched here;
// the balance changes when "currency_update_chip_msg" arrives or the account is reloaded.
void AccountManager::Transaction(const std::vector<TransactionMessage>& transactions,
                                 std::function<void(const NewChangeChipDetal&)> callback,
                                 ErrorCallback errorCallback) {
    std::vector<QxDataRequest> items;
    items.reserve(transactions.size());
    for (const TransactionMessage& t : transactions) {
        QxDataRequest item;
        item.AddString("transactionId", t.transactionId);
        item.AddString("type", t.type);
        item.AddNumber("change", t.change);
        item.AddString("log", t.log);
        items.push_back(std::move(item));
    }
    QxDataRequest jsonData;
    jsonData.AddQxDataRequestList("transactions", items);
    MyQorvex::LogEventRequest_account_transaction request;
    request.set_jsonData(jsonData);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            // Starts out empty, so a reply without script data still reaches the callback, with no
            // transactions in it.
            NewChangeChipDetal detail;
            if (!data.IsNothing())
                detail = QorvexHelper::ConvertTo<NewChangeChipDetal>(data);
            if (callback)
                callback(detail);
        },
        std::move(errorCallback));
}

void AccountManager::Transaction(const TransactionMessage& transaction,
                                 std::function<void(const NewChangeChipDetal&)> callback,
                                 ErrorCallback errorCallback) {
    // Naming the vector type picks the list overload; passing the single record on would call this
    // method again.
    Transaction(std::vector<TransactionMessage>{transaction}, std::move(callback),
                std::move(errorCallback));
}

// Changes only the local account and sends no backend request. The realtime layer is told before
// the local listeners.
void AccountManager::SetMyBorder(const std::string& borderId) {
    MyAccount.borderId = borderId;
    if (_realtime.updateInfoPlayer)
        _realtime.updateInfoPlayer(MyAccount);
    OnUpdateMyAccount();
}

// Unlike SetMyBorder, this does not tell the realtime layer; only local listeners hear of it.
void AccountManager::SetSkin(const Account::Skin& skin) {
    MyAccount.skin = skin;
    OnUpdateMyAccount();
}

void AccountManager::CounAgencyNumber() {
    MyAccount.agency.numberTransferAgency += 1;
    OnUpdateMyAccount();
}

void AccountManager::AddMute(const std::string& id) {
    // An id already on the list is neither moved nor saved again, and no event is raised for it.
    if (IsMute(id))
        return;
    _muteList.mutes.push_back(id);
    // New ids go to the back, so the front is the oldest. With 100 stored, adding one makes 101
    // and the oldest is dropped; the event names only the added id.
    if (_muteList.mutes.size() > MAX_MUTES)
        _muteList.mutes.erase(_muteList.mutes.begin());
    SaveMutes();
    UpdateMuteHandler.Raise(id);
}

// Saves and raises the event even when the id was not on the list. The event carries just the id,
// so listeners ask IsMute for the new state.
void AccountManager::RemoveMute(const std::string& id) {
    std::erase(_muteList.mutes, id);
    SaveMutes();
    UpdateMuteHandler.Raise(id);
}

bool AccountManager::IsMute(const std::string& id) const {
    return std::find(_muteList.mutes.begin(), _muteList.mutes.end(), id) != _muteList.mutes.end();
}

void AccountManager::SaveMutes() {
    StorageManager::SaveJson(_muteList, MUTES_KEY);
}

std::string AccountManager::FormatLevel(int32_t level) const {
    const auto& config = ConfigManager::Instance().LevelConfig();
    if (!config || config->levels.empty())
        return "";
    const auto& levels = config->levels;
    // Walks from the last tier to the first and takes the first one whose level_max is not above
    // the level, so the tiers must be in rising order. With level_max 10, 20 and 30, level 25
    // skips 30 and gives the tier of 20.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->level_max <= level)
            return "[" + it->name + "]";
    // Reached when the level is below every level_max, such as level 5 in tiers starting at 10.
    return "[" + levels.front().name + "]";
}

void AccountManager::ApplyExperience(const Experience& next) {
    // A copy is needed because the next line overwrites the values the gain is worked out from.
    Experience old = MyAccount.experience;
    MyAccount.experience = next;
    if (next.level > old.level) {
        // The gain is what was left of the old level plus what is already earned in the new one:
        // from 80 of 100 to 30 in the next level gives 100 - 80 + 30 = 50. Listeners hear of the
        // gain before the new level.
        ExperienceUpHandler.Raise(old.full - old.current + next.current, next);
        LevelUpHandler.Raise(next.level);
    } else {
        // Within one level the gain is the plain difference: from 40 to 65 gives 25.
        ExperienceUpHandler.Raise(next.current - old.current, next);
    }
}

void AccountManager::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    // Data that is not a JSON object counts as missing, so the conversions below get only objects.
    const bool hasData = !message.data.IsNothing() && message.data.Node().is_object();
    if (key == "account_update_experience_msg") {
        if (hasData)
            ApplyExperience(QorvexHelper::ConvertTo<Experience>(message.data));
    } else if (key == "currency_update_chip_msg") {
        if (!hasData)
            return;
        auto data = QorvexHelper::ConvertTo<ChipChangeData>(message.data);
        // The pushed balance replaces the local one instead of being added to it. MyAccount is set
        // first because the realtime link and both events follow from it.
        MyAccount.chip = data.chip;
        if (_realtime.updateChip)
            _realtime.updateChip(MyAccount.Id(), data.chip);
        ChipUpdateHandler.Raise(data);
        OnUpdateMyAccount();
    } else if (key == "currency_update_gem_msg") {
        if (!hasData)
            return;
        auto data = QorvexHelper::ConvertTo<GemChangeData>(message.data);
        MyAccount.gem = data.gem;
        if (_realtime.updateGem)
            _realtime.updateGem(MyAccount.Id(), data.gem);
        GemUpdateHandler.Raise(data);
        OnUpdateMyAccount();
    } else if (key == "system_player_ban_msg") {
        // A ban is announced even without data; listeners then get empty texts and a remaining
        // time of 0.
        BanDetail detail;
        if (hasData)
            detail = QorvexHelper::ConvertTo<BanDetail>(message.data);
        BanPlayerHandler.Raise(detail);
    }
}

}  // namespace krvo
