// The staff console's gateway to the web-service backend: one method per admin operation, each
// sending one admin event (or the built-in ban request) and handing the reply to its success
// callback as typed records, or its error callback as the error's code (or the whole error
// document). Whether the signed-in account may use an operation is the backend's answer alone.
// It raises three events after successful house-ad edits, with what was sent. Single instance
// made on first use, kept for the whole run (not registered). Main thread only; callbacks run on
// the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/Account.h"
#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"
#include "backend/QxDataRequest.h"
#include "economy/AdsService.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class BO_AdminService : public BaseServiceManager {
public:
    struct BanStatus {
        bool isBan = false;
        int64_t remainTime = 0;  // milliseconds left

        static constexpr auto Fields() {
            return std::tuple{RecordField("isBan", &BanStatus::isBan),
                              RecordField("remainTime", &BanStatus::remainTime)};
        }
    };
    using BanChatStatus = BanStatus;

    struct PlayerInfo {
        std::string _id;
        std::string userName;

        static constexpr auto Fields() {
            return std::tuple{RecordField("_id", &PlayerInfo::_id),
                              RecordField("userName", &PlayerInfo::userName)};
        }
    };

    struct Transaction {
        std::string id;
        std::string userId;
        std::string type;  // "CHIP" or "GEM"
        int64_t currencyChange = 0;
        int64_t currency = 0;  // the balance after the change
        std::string log;
        int64_t when = 0;  // milliseconds since the Unix epoch, UTC

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &Transaction::id),
                              RecordField("userId", &Transaction::userId),
                              RecordField("type", &Transaction::type),
                              RecordField("currencyChange", &Transaction::currencyChange),
                              RecordField("currency", &Transaction::currency),
                              RecordField("log", &Transaction::log),
                              RecordField("when", &Transaction::when)};
        }
    };

    using Done = std::function<void()>;
    using Accounts = std::function<void(const std::vector<Account>&)>;

    [[nodiscard]] static BO_AdminService& Instance();

    // {"packages": [{"type", "value"}, ...]} in list order; an empty list gives an empty array.
    [[nodiscard]] static QxDataRequest PackagesObject(const std::vector<PackageData>& packages);

    // type: "DATE", "CHIP", "GEM" or "PURCHASE".
    void GetNewsUser(const std::string& type, Accounts callback, ErrorCallback errorCallback);
    void SearchName(const std::string& name, Accounts callback, ErrorCallback errorCallback);
    void GetAccount(const std::string& accountId, std::function<void(const Account&)> callback,
                    ErrorCallback errorCallback);
    void Account_ChangeChip(const std::string& accountId, int64_t chipChange, bool isShop,
                            bool isVip, int64_t vipPoint, Done callback,
                            ErrorCallback errorCallback);
    void Account_ChangeGem(const std::string& accountId, int64_t gemChange, bool isShop, bool isVip,
                           int64_t vipPoint, Done callback, ErrorCallback errorCallback);
    void Account_ChangeName(const std::string& accountId, const std::string& name, Done callback,
                            ErrorCallback errorCallback);
    void GlobalChat_SendAll(const std::string& message, Done callback, ErrorCallback errorCallback);
    void GlobalChat_Ban(const std::string& targetId, int32_t day, Done callback,
                        ErrorCallback errorCallback);
    void System_BanStatus(const std::string& targetId,
                          std::function<void(const BanStatus&, const BanChatStatus&)> callback,
                          ErrorCallback errorCallback);
    void System_SendMessageSystem(const std::string& accountId, const std::string& code,
                                  const std::string& message, bool needLogout, Done callback,
                                  ErrorCallback errorCallback);
    // time: the ban length in milliseconds.
    void System_Ban(const std::string& targetId, const std::string& message, int64_t time,
                    Done callback, ErrorCallback errorCallback);
    void System_PlayerInfo(const std::string& targetId,
                           std::function<void(const PlayerInfo&)> callback,
                           ErrorCallback errorCallback);
    // The callback hears the account's new password; nothing here keeps or logs it.
    void System_ResetPassword(const std::string& targetId,
                              std::function<void(const std::string&)> callback,
                              ErrorCallback errorCallback);
    void Shop_Sale_Add(const std::string& shopId, int64_t sale, int32_t saleDayTime, Done callback,
                       ErrorCallback errorCallback);
    void Inbox_Send(const std::string& toId, const std::string& title, const std::string& message,
                    const std::vector<PackageData>& packages, Done callback,
                    ErrorCallback errorCallback);
    void Inbox_SendAll(const std::string& title, const std::string& message,
                       const std::vector<PackageData>& packages, Done callback,
                       ErrorCallback errorCallback);
    void Ads_All(std::function<void(const std::vector<AdsService::Ads>&)> callback,
                 ErrorCallback errorCallback);
    void Ads_Add(const AdsService::Ads& ads, Done callback, ErrorCallback errorCallback);
    void Ads_Update(const AdsService::Ads& ads, Done callback, ErrorCallback errorCallback);
    void Ads_Delete(const std::string& shortCode, Done callback, ErrorCallback errorCallback);
    void Leaderboard_Remove(const std::string& leaderboardId, const std::string& targetId,
                            Done callback, ErrorCallback errorCallback);
    void GiftCode_CreateCode(int32_t number, int32_t expireDayTime,
                             const std::vector<PackageData>& packages,
                             std::function<void(const std::vector<std::string>&)> callback,
                             ErrorCallback errorCallback);
    void GiftCode_CreateGlobalCode(const std::string& code, int32_t expireDayTime,
                                   const std::vector<PackageData>& packages, Done callback,
                                   ErrorCallback errorCallback);
    // A negative page is sent as 0.
    void Transaction_GetTransactions(const std::string& targetId, int32_t page, int32_t limit,
                                     std::function<void(const std::vector<Transaction>&)> callback,
                                     ErrorCallback errorCallback);
    // dayTime: the days the dice game stays locked from now.
    void BauCua_LockBauCua(int32_t dayTime, Done callback, ErrorCallback errorCallback);

    // Raised after a successful add or update with the record sent, and after a delete with
    // the short code asked for.
    engine::Event<const AdsService::Ads&> OnAds_AddHandler;
    engine::Event<const AdsService::Ads&> OnAds_UpdatedHandler;
    engine::Event<const std::string&> OnAds_DetetedHandler;

private:
    friend class engine::RunLocal<BO_AdminService>;
    BO_AdminService() = default;
};

}  // namespace krvo
