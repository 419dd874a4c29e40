// The records of the account service's pushed messages and replies, and the account records
// that are declared with them but read by nothing. Plain values read by field name.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/QorvexRecord.h"

namespace krvo {

// A chip transaction, the record of the realtime command a.10.
struct TransactionRecord {
    std::string transactionId;
    std::string type;
    int64_t change = 0;
    std::string log;

    // Pairs each JSON name with the member it fills. A member left out of this list is not matched
    // by name, so a new member needs an entry here too.
    static constexpr auto Fields() {
        return std::tuple{RecordField("transactionId", &TransactionRecord::transactionId),
                          RecordField("type", &TransactionRecord::type),
                          RecordField("change", &TransactionRecord::change),
                          RecordField("log", &TransactionRecord::log)};
    }
};

// Pushed with "currency_update_chip_msg". AccountManager stores chip as it stands and only passes
// chipChange on to listeners, so getting the same message twice leaves the same balance.
struct ChipChangeData {
    int64_t chip = 0;  // the new balance
    int64_t chipChange = 0;
    std::string log;

    static constexpr auto Fields() {
        return std::tuple{RecordField("chip", &ChipChangeData::chip),
                          RecordField("chipChange", &ChipChangeData::chipChange),
                          RecordField("log", &ChipChangeData::log)};
    }
};

// The gem counterpart, handled the same way for "currency_update_gem_msg".
struct GemChangeData {
    int64_t gem = 0;  // the new balance
    int64_t gemChange = 0;
    std::string log;

    static constexpr auto Fields() {
        return std::tuple{RecordField("gem", &GemChangeData::gem),
                          RecordField("gemChange", &GemChangeData::gemChange),
                          RecordField("log", &GemChangeData::log)};
    }
};

// Also handed out with these defaults when a ban message has no data, so listeners must cope with
// an empty messageBan.
struct BanDetail {
    std::string id;
    std::string messageBan;
    // 90000 stands for a minute and a half.
    int64_t remainTime = 0;  // milliseconds

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &BanDetail::id),
                          RecordField("messageBan", &BanDetail::messageBan),
                          RecordField("remainTime", &BanDetail::remainTime)};
    }
};

// The reply to AccountManager::Transaction; an empty list can also mean that the reply carried no
// script data.
struct NewChangeChipDetal {
    struct Transaction {
        // A number here, while TransactionRecord::transactionId is a string, so the two cannot be
        // compared directly.
        int64_t id = 0;
        std::string type;
        int64_t change = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &Transaction::id),
                              RecordField("type", &Transaction::type),
                              RecordField("change", &Transaction::change)};
        }
    };
    std::vector<Transaction> transactions;

    static constexpr auto Fields() {
        return std::tuple{RecordField("transactions", &NewChangeChipDetal::transactions)};
    }
};

// Stored on the device as well as held in memory. The name "mutes" is part of the saved form, so
// renaming it would leave lists already saved unread.
struct MuteList {
    // Oldest first; AccountManager::AddMute relies on this order when it drops the front entry.
    std::vector<std::string> mutes;

    static constexpr auto Fields() { return std::tuple{RecordField("mutes", &MuteList::mutes)}; }
};

struct Level {
    int32_t level = 0;
    int64_t fullExperience = 0;
    int64_t currentExperience = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("level", &Level::level),
                          RecordField("fullExperience", &Level::fullExperience),
                          RecordField("currentExperience", &Level::currentExperience)};
    }
};

// Declared with the account types; nothing reads or writes them.
struct AccountOld {
    std::string id, name;
    int64_t chip = 0, createDate = 0;
    int32_t gamesWon = 0, games = 0;
    std::string facebookId;
    bool paidUser = false, vip = false;
    int32_t level = 0;
};
// Like AccountOld and the structs below, this has no Fields(), so it offers no names for reading
// it from JSON.
struct ChipChangeDetail {
    std::string accountId;
    int64_t chipChange = 0, chip = 0;
};
struct ChipDetail {
    std::string accountId;
    int64_t chip = 0;
};
struct GemDetail {
    std::string id;
    int64_t gemChange = 0, gem = 0;
};
struct HelperDetail {
    bool available = false;
    int64_t chip = 0;
};

}  // namespace krvo
