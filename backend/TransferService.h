// Carries an account of the earlier backend over: sends its balances, statistics, borders,
// friends and gifts in one request. Also the earlier system's record shapes the transfer screen
// reads. Single instance made on first use, kept for the whole run (not registered). Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backend/Account.h"
#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"
#include "backend/QxDataRequest.h"

namespace krvo {

// Serves as a scope for the earlier record shapes and adds no state or methods of its own. Inside
// it the name Account means the nested struct, which is why TransferService writes krvo::Account
// for the current type.
class AccountManagerGS : public BaseServiceManager {
public:
    // The chosen border sits in its own small object here, while BorderData sends it as a plain
    // "borderId" next to the owned borders.
    struct Skin {
        // A record that leaves this unset keeps the name border_0, so the id is not empty by
        // default.
        std::string borderId = "border_0";
        // Fields ties each key of the record to the member that holds it, here and in the structs
        // below. A new member needs an entry too, or it stays outside the mapping and keeps its
        // default.
        static constexpr auto Fields() {
            return std::tuple{RecordField("borderId", &Skin::borderId)};
        }
    };
    // The level is 32-bit while the two progress values are 64-bit, so code copying them must not
    // narrow full or current.
    struct Experience {
        int32_t level = 0;
        int64_t full = 0;
        int64_t current = 0;
        static constexpr auto Fields() {
            return std::tuple{RecordField("level", &Experience::level),
                              RecordField("full", &Experience::full),
                              RecordField("current", &Experience::current)};
        }
    };
    // One gift as an id with a count, the same pair of keys that IngameGiftData writes for each
    // list item. The account record below stores its gifts in another form, as a map from id to
    // count.
    struct InGameGift {
        std::string giftId;
        int32_t number = 0;
        static constexpr auto Fields() {
            return std::tuple{RecordField("giftId", &InGameGift::giftId),
                              RecordField("number", &InGameGift::number)};
        }
    };
    // The earlier account is flatter than what is sent: the game counters stand directly in it,
    // while AccountData puts them under "statistics". TransferData does not accept this type, so
    // its values must first be carried into a krvo::Account.
    struct Account {
        std::string id, name;
        // Balances and the creation date are 64-bit, as they can exceed the 32-bit range of about
        // 2.1 billion. AccountData sends chip, gem and createDate but has no entry for elo.
        int64_t chip = 0, gem = 0, elo = 0, createDate = 0;
        int32_t gamesWon = 0, games = 0;
        std::string facebookId;
        // Neither flag reaches the new backend through AccountData, which has no paidUser entry
        // and always sends vip as false.
        bool paidUser = false, vip = false;
        Experience experience;
        // Points are kept apart from the gifts here; IngameGiftData sends the two together, as
        // "point" and "gifts".
        int32_t giftPoint = 0;
        ObjectMap<int32_t> ingameGifts;  // gift id to count, in the record's order
        int32_t chopPig = 0, whiteWin = 0, keepPig = 0, combStraight = 0, fourOfKind = 0;
        int32_t purchasedCount = 0;
        bool admin = false;
        Skin skin;

        // The keys equal the member names, and the nested experience and skin are listed as whole
        // members with their own Fields. Renaming a member is harmless as long as its key string
        // stays the same.
        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &Account::id),
                              RecordField("name", &Account::name),
                              RecordField("chip", &Account::chip),
                              RecordField("gem", &Account::gem),
                              RecordField("elo", &Account::elo),
                              RecordField("createDate", &Account::createDate),
                              RecordField("gamesWon", &Account::gamesWon),
                              RecordField("games", &Account::games),
                              RecordField("facebookId", &Account::facebookId),
                              RecordField("paidUser", &Account::paidUser),
                              RecordField("vip", &Account::vip),
                              RecordField("experience", &Account::experience),
                              RecordField("giftPoint", &Account::giftPoint),
                              RecordField("ingameGifts", &Account::ingameGifts),
                              RecordField("chopPig", &Account::chopPig),
                              RecordField("whiteWin", &Account::whiteWin),
                              RecordField("keepPig", &Account::keepPig),
                              RecordField("combStraight", &Account::combStraight),
                              RecordField("fourOfKind", &Account::fourOfKind),
                              RecordField("purchasedCount", &Account::purchasedCount),
                              RecordField("admin", &Account::admin),
                              RecordField("skin", &Account::skin)};
        }
    };
};

// Adds nothing to its base and defines no record shape; BorderData works from a plain list of
// border ids.
class BorderServiceGS : public BaseServiceManager {};

// Like AccountManagerGS, this only gives a scope to a record shape.
class FriendManagerGS : public BaseServiceManager {
public:
    // Describes a friend in far more detail than is transferred: FriendData takes a list of
    // strings, so online state, table, level and gift time are not part of the request.
    struct Friend {
        std::string id, name, facebookId;
        bool isOnline = false;
        std::string tableId, variantId;
        int32_t level = 0;
        int64_t nextTimeGift = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &Friend::id),
                              RecordField("name", &Friend::name),
                              RecordField("facebookId", &Friend::facebookId),
                              RecordField("isOnline", &Friend::isOnline),
                              RecordField("tableId", &Friend::tableId),
                              RecordField("variantId", &Friend::variantId),
                              RecordField("level", &Friend::level),
                              RecordField("nextTimeGift", &Friend::nextTimeGift)};
        }
    };
};

// Holds no data of its own; what is sent comes entirely from the arguments of TransferData.
class TransferService : public BaseServiceManager {
public:
    [[nodiscard]] static TransferService& Instance();

    // One of the callbacks reports the outcome of the whole request, as the four parts travel
    // together and have no separate results. The success callback may be empty.
    void TransferData(const krvo::Account& account, const std::vector<std::string>& ownerBorders,
                      const std::vector<std::string>& friends, std::function<void()> callback,
                      ErrorCallback errorCallback);

    // The four objects of the request, in the order they are sent.
    [[nodiscard]] static QxDataRequest AccountData(const krvo::Account& account);
    // Takes the chosen border from the account and the owned ones from the list. It does not check
    // that the chosen border is among them, so the caller has to pass a matching pair.
    [[nodiscard]] static QxDataRequest BorderData(const krvo::Account& account,
                                                  const std::vector<std::string>& ownerBorders);
    [[nodiscard]] static QxDataRequest FriendData(const std::vector<std::string>& friends);
    // Reads only the gift part of the account: its points and its list of gifts.
    [[nodiscard]] static QxDataRequest IngameGiftData(const krvo::Account& account);
};

}  // namespace krvo
