/*
 * Loads and claims bonuses through SendRequest and answers queries from the state the replies
 * leave behind. GetDailyBonus fills the daily record, ClaimDaily marks today's flag in it without
 * a new load, and the can-claim and received queries read it through Flag, which does the bounds
 * check for them. CheckShare and Share maintain one availability flag, while the helper calls keep
 * nothing. Several reply handlers capture this, so the manager must outlive its pending requests.
 */
#include "backend/BonusManager.h"

#include <algorithm>

#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

BonusManager& BonusManager::Instance() {
    static engine::RunLocal<BonusManager> instance;
    return instance.Get();
}

void BonusManager::GetDailyBonus(std::function<void(const DailyBonus&)> callback,
                                 ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_bonus_daily_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            // A read that throws leaves the previous daily record in place, since the assignment
            // comes after it; SendRequest then answers the error callback.
            DailyBonusData = ReplyReader::Read<DailyBonus>(ScriptData(response), "dailyBonus");
            OnUpdateStatusDailyBonusHandler.Raise();
            // Listeners of the event have already seen the new state. The callback gets a
            // reference into the manager's own record, so the content behind it changes with the
            // next load.
            if (callback)
                callback(*DailyBonusData);
        },
        std::move(errorCallback));
}

void BonusManager::ClaimDaily(bool isAds, std::function<void()> callback,
                              ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_bonus_daily_claim request;
    request.set_isAds(isAds);
    SendRequest(
        request,
        [this, isAds, callback](const QorvexResponse&) {
            // The claim's reply is not read; the claim is recorded by setting the flag here. With
            // no daily record loaded there is nothing to mark, but the event and the callback
            // still run.
            if (DailyBonusData) {
                auto& flags = isAds ? DailyBonusData->ads : DailyBonusData->normal;
                int32_t day = DailyBonusData->currentDay;
                // With seven flags, day 6 sets the last one; day 7 or -1 only logs, and the caller
                // still hears success because the backend accepted the claim.
                if (day >= 0 && static_cast<size_t>(day) < flags.size())
                    flags[static_cast<size_t>(day)] = true;
                else
                    engine::Log::Error("[BonusManager] current day out of the daily lists: " +
                                       std::to_string(day));
            }
            OnUpdateStatusDailyBonusHandler.Raise();
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void BonusManager::CheckHelper(std::function<void(bool)> callback) {
    MyQorvex::LogEventRequest_bonus_helper_check request;
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            bool available = ReplyReader::Read<bool>(ScriptData(response), "available");
            if (callback)
                callback(available);
        },
        [callback](const std::string&) {
            // SendRequest brings unreadable replies here as well as failed ones, so a false answer
            // can mean either no helper or an error.
            if (callback)
                callback(false);
        });
}

void BonusManager::ClaimHelper(std::function<void(const std::optional<Packages>&)> callback) {
    MyQorvex::LogEventRequest_bonus_helper_claim request;
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            auto packages = ReplyReader::Read<Packages>(ScriptData(response), "packages");
            if (callback)
                callback(packages);
        },
        [callback](const std::string&) {
            if (callback)
                callback(std::nullopt);
        });
}

void BonusManager::CheckShare(std::function<void(bool)> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_bonus_share_check request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            SharingAvailable = ReplyReader::Read<bool>(ScriptData(response), "available");
            if (callback)
                callback(SharingAvailable);
        },
        std::move(errorCallback));
}

void BonusManager::Share(std::function<void(const Packages&)> callback,
                         ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_bonus_share_claim request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            auto packages = ReplyReader::Read<Packages>(ScriptData(response), "packages");
            // Cleared only after the packages were read, so a read that throws leaves the flag as
            // it was.
            SharingAvailable = false;
            if (callback)
                callback(packages);
        },
        std::move(errorCallback));
}

std::optional<bool> BonusManager::Flag(const std::vector<bool>& flags, int32_t day) {
    if (day < 0 || static_cast<size_t>(day) >= flags.size())
        return std::nullopt;
    return flags[static_cast<size_t>(day)];
}

bool BonusManager::DailyCanNormal() const {
    if (!DailyBonusData)
        return false;
    auto flag = Flag(DailyBonusData->normal, DailyBonusData->currentDay);
    // Claimable needs both a flag for today and that flag unset. With normal = {true, false},
    // currentDay 1 gives true, 0 gives false, and 2 has no flag and gives false.
    return flag && !*flag;
}

bool BonusManager::DailyCanAds() const {
    if (!DailyBonusData)
        return false;
    auto flag = Flag(DailyBonusData->ads, DailyBonusData->currentDay);
    return flag && !*flag;
}

bool BonusManager::HasDailyBonus() const {
    return DailyCanNormal() || DailyCanAds();
}

bool BonusManager::ReceivedNormal(int32_t day) const {
    // An unknown day reads as not received, so false here does not mean the day can be claimed.
    return DailyBonusData && Flag(DailyBonusData->normal, day).value_or(false);
}

bool BonusManager::ReceivedAds(int32_t day) const {
    return DailyBonusData && Flag(DailyBonusData->ads, day).value_or(false);
}

std::vector<BonusManager::DailyBonusItemData> BonusManager::GetDailyItemDatas() const {
    const auto& config = ConfigManager::Instance().BonusConfig();
    return config ? config->dailies : std::vector<DailyBonusItemData>{};
}

std::optional<BonusManager::DailyBonusItemData> BonusManager::GetCurrentDailyItemData() const {
    if (!DailyBonusData)
        return std::nullopt;
    auto items = GetDailyItemDatas();
    int32_t day = DailyBonusData->currentDay;
    // The index comes from the daily reply and the table from the configuration, so their lengths
    // may differ and the table needs its own check.
    if (day < 0 || static_cast<size_t>(day) >= items.size())
        return std::nullopt;
    return items[static_cast<size_t>(day)];
}

bool BonusManager::HasBounsByType(const std::string& type) const {
    return std::any_of(Bonuses.begin(), Bonuses.end(),
                       [&](const Bonus& b) { return b.type == type; });
}

int32_t BonusManager::FindIndexById(const std::string& id) const {
    for (size_t i = 0; i < Bonuses.size(); ++i)
        if (Bonuses[i].id == id)
            return static_cast<int32_t>(i);
    return -1;
}

void BonusManager::RemoveBonus(const Bonus& bonus) {
    // An unknown id becomes -1, which the index overload ignores. Of several bonuses with one id,
    // a call removes only the first.
    RemoveBonus(FindIndexById(bonus.id));
}

void BonusManager::RemoveBonus(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Bonuses.size())
        return;
    // Entries behind the removed one move down by one, so indexes taken earlier from FindIndexById
    // are stale for them.
    Bonuses.erase(Bonuses.begin() + index);
}

void BonusManager::ResetService() {
    Bonuses.clear();
}

void BonusManager::OnLoadBonusComplete() {
    LoadBonusCompleteHandler.Raise();
}

}  // namespace krvo
