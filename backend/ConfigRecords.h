// The records of the remote configuration besides the application part: realtime server,
// versions, in-table gifts, bonuses, world chat, level tiers, piggy bank, VIP tiers, asset
// bundles, maintenance and the in-house ad default. Plain values read by field name; a missing
// member keeps its default.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BonusManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"

namespace krvo {

// An in-house ad; AdsService names it Ads.
struct AdsRecord {
    // The maker's web page, a deployment value.
    static constexpr const char* DEFAULT_LINK = "https://krvo.example/";

    std::string shortCode;
    std::string name = "fanPage";
    std::string link = DEFAULT_LINK;
    std::string imageLink;
    std::string type = "BIG";
    int64_t clicked = 0;

    // Pairs each reply key with the member it fills. A new member stays at its default in every
    // read until it is listed here too, and changing a key string stops the match with the reply.
    static constexpr auto Fields() {
        return std::tuple{RecordField("shortCode", &AdsRecord::shortCode),
                          RecordField("name", &AdsRecord::name),
                          RecordField("link", &AdsRecord::link),
                          RecordField("imageLink", &AdsRecord::imageLink),
                          RecordField("type", &AdsRecord::type),
                          RecordField("clicked", &AdsRecord::clicked)};
    }
};

// The lucky-ticket lottery's configuration; LuckyTicketService names it LuckyTicketConfig.
struct LuckyTicketConfigRecord {
    // Zero is also what an absent member leaves, so a reader cannot tell a missing cost from a
    // cost of 0.
    int64_t costTicket = 0;
    int32_t freeTicket = 0;
    std::vector<int32_t> shopTickets;
    int64_t openTime = 0;
    std::vector<int64_t> winChips;

    static constexpr auto Fields() {
        return std::tuple{RecordField("costTicket", &LuckyTicketConfigRecord::costTicket),
                          RecordField("freeTicket", &LuckyTicketConfigRecord::freeTicket),
                          RecordField("shopTickets", &LuckyTicketConfigRecord::shopTickets),
                          RecordField("openTime", &LuckyTicketConfigRecord::openTime),
                          RecordField("winChips", &LuckyTicketConfigRecord::winChips)};
    }
};

struct RealtimeConfig {
    std::string host;
    std::string local_host;
    // Stays 0 when the reply gives none. The type also admits values above 65535, the highest TCP
    // or UDP port.
    int32_t port = 0;
    std::string zone;
    bool debug = false;

    static constexpr auto Fields() {
        return std::tuple{RecordField("host", &RealtimeConfig::host),
                          RecordField("local_host", &RealtimeConfig::local_host),
                          RecordField("port", &RealtimeConfig::port),
                          RecordField("zone", &RealtimeConfig::zone),
                          RecordField("debug", &RealtimeConfig::debug)};
    }
};

// The record must be present as an object for the load to succeed, but its members may be missing:
// an empty object leaves both entries with empty texts and require false.
struct VersionConfig {
    struct Version {
        std::string version;
        // The key read from the reply has the same spelling; changing the string in Fields alone
        // would leave this text empty.
        std::string decription;  // Vietnamese
        std::string decription_en;
        std::string link;  // store address
        bool require = false;

        static constexpr auto Fields() {
            return std::tuple{RecordField("version", &Version::version),
                              RecordField("decription", &Version::decription),
                              RecordField("decription_en", &Version::decription_en),
                              RecordField("link", &Version::link),
                              RecordField("require", &Version::require)};
        }
    };
    Version Android;
    Version iOS;

    // The entry of this platform: the app reads the Android entry everywhere.
    [[nodiscard]] const Version& GetCurrent() const { return Android; }

    static constexpr auto Fields() {
        return std::tuple{RecordField("Android", &VersionConfig::Android),
                          RecordField("iOS", &VersionConfig::iOS)};
    }
};

// Stores gifts under their ids, while each Gift also carries an id member of its own; nothing here
// checks that the two agree.
struct InGameGiftConfig {
    struct Gift {
        std::string id;
        std::string name;
        // Widen before multiplying: 500,000,000 chips for 5 receivers is 2,500,000,000, above the
        // 32-bit limit of 2,147,483,647.
        int32_t price = 0;  // chips the sender must hold per receiver
        int64_t chip = 0;
        int64_t gem = 0;
        int32_t score = 0;
        bool vip = false;

        static constexpr auto Fields() {
            return std::tuple{
                RecordField("id", &Gift::id),       RecordField("name", &Gift::name),
                RecordField("price", &Gift::price), RecordField("chip", &Gift::chip),
                RecordField("gem", &Gift::gem),     RecordField("score", &Gift::score),
                RecordField("vip", &Gift::vip)};
        }
    };
    // Gift id to gift, in the order the gifts are listed.
    ObjectMap<Gift> gifts;

    static constexpr auto Fields() {
        return std::tuple{RecordField("gifts", &InGameGiftConfig::gifts)};
    }
};

struct CommonBonusConfig {
    struct Ads {
        int32_t times = 0;  // the ordinal of the rewarded ad within a cycle
        std::string stype;
        std::vector<PackageData> packages;

        static constexpr auto Fields() {
            return std::tuple{RecordField("times", &Ads::times), RecordField("stype", &Ads::stype),
                              RecordField("packages", &Ads::packages)};
        }
    };
    int64_t inviteFriendBonusChip = 0;
    // Indexed by currentDay in BonusManager::GetCurrentDailyItemData, so the order is part of the
    // data: currentDay 2 picks the third entry. The element type comes from BonusManager.h, which
    // therefore must not include this header in turn.
    std::vector<BonusManager::DailyBonusItemData> dailies;
    // Nothing here sorts the entries by times or refuses two with the same times.
    std::vector<Ads> freeAds;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField("inviteFriendBonusChip", &CommonBonusConfig::inviteFriendBonusChip),
            RecordField("dailies", &CommonBonusConfig::dailies),
            RecordField("freeAds", &CommonBonusConfig::freeAds)};
    }
};

// Three independent lists of strings, each empty when the reply leaves it out, so code that picks
// an entry must first check for an empty list.
struct GlobalChatConfig {
    std::vector<std::string> public_room;
    std::vector<std::string> bad_word;
    std::vector<std::string> say_hello_chats;

    static constexpr auto Fields() {
        return std::tuple{RecordField("public_room", &GlobalChatConfig::public_room),
                          RecordField("bad_word", &GlobalChatConfig::bad_word),
                          RecordField("say_hello_chats", &GlobalChatConfig::say_hello_chats)};
    }
};

struct LevelConfig {
    struct Level {
        std::string id;
        int32_t level_max = 0;  // the player level from which the tier counts as reached
        std::string name;
        std::vector<PackageData> packages;

        static constexpr auto Fields() {
            return std::tuple{
                RecordField("id", &Level::id), RecordField("level_max", &Level::level_max),
                RecordField("name", &Level::name), RecordField("packages", &Level::packages)};
        }
    };
    // With level_max 5, 10 and 20, a player at level 12 has reached the first two tiers. The order
    // comes from the reply and is not enforced here.
    std::vector<Level> levels;  // by rising level_max

    static constexpr auto Fields() {
        return std::tuple{RecordField("levels", &LevelConfig::levels)};
    }
};

struct SaveMoneyConfig {
    // maxes and levelUps are read as separate lists and nothing here ties their lengths, so code
    // that pairs them by index must check both.
    std::vector<int64_t> maxes;
    std::vector<int64_t> levelUps;
    std::string androidProductId;
    std::string iOSProductId;
    int64_t vipPoint = 0;

    // Picks the Android id, in line with VersionConfig::GetCurrent and Bundle::url. The reference
    // points into the record, so copy the text to keep it beyond the next configuration load.
    [[nodiscard]] const std::string& iapProductId() const { return androidProductId; }

    static constexpr auto Fields() {
        return std::tuple{RecordField("maxes", &SaveMoneyConfig::maxes),
                          RecordField("levelUps", &SaveMoneyConfig::levelUps),
                          RecordField("androidProductId", &SaveMoneyConfig::androidProductId),
                          RecordField("iOSProductId", &SaveMoneyConfig::iOSProductId),
                          RecordField("vipPoint", &SaveMoneyConfig::vipPoint)};
    }
};

// Each entry carries its own vipLevel, and nothing here makes that equal to its place in the list,
// so index and level are not interchangeable.
struct VipConfig {
    struct VipBonusData {
        std::string id;
        int32_t vipLevel = 0;
        int64_t full = 0;
        std::string name;
        float purchaseBonus = 0;
        float dailyBonus = 0;
        // The reply key in Fields has this spelling too; the member can be renamed on its own, but
        // the string must keep matching the reply.
        bool vipSuport = false;
        std::vector<PackageData> packages;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &VipBonusData::id),
                              RecordField("vipLevel", &VipBonusData::vipLevel),
                              RecordField("full", &VipBonusData::full),
                              RecordField("name", &VipBonusData::name),
                              RecordField("purchaseBonus", &VipBonusData::purchaseBonus),
                              RecordField("dailyBonus", &VipBonusData::dailyBonus),
                              RecordField("vipSuport", &VipBonusData::vipSuport),
                              RecordField("packages", &VipBonusData::packages)};
        }
    };
    std::vector<VipBonusData> vipBonus;

    static constexpr auto Fields() {
        return std::tuple{RecordField("vipBonus", &VipConfig::vipBonus)};
    }
};

struct AssetBundleConfig {
    struct Bundle {
        std::string version;
        std::string androidUrl;
        std::string iOSUrl;

        [[nodiscard]] const std::string& url() const { return androidUrl; }

        static constexpr auto Fields() {
            return std::tuple{RecordField("version", &Bundle::version),
                              RecordField("androidUrl", &Bundle::androidUrl),
                              RecordField("iOSUrl", &Bundle::iOSUrl)};
        }
    };
    // A fixed member, not a map like the gifts: another bundle needs its own member and its own
    // line in Fields.
    Bundle krvo_border;

    static constexpr auto Fields() {
        return std::tuple{RecordField("krvo_border", &AssetBundleConfig::krvo_border)};
    }
};

// Not among the records ConfigManager stores: CheckMaintenance reads one from its own request and
// passes the callback a reference to a local, so a caller that needs it later must copy it.
struct MaintenanceConfig {
    // Starts false, so a record without this member reads as maintenance being off.
    bool isTurnOn = false;
    std::string message;

    static constexpr auto Fields() {
        return std::tuple{RecordField("isTurnOn", &MaintenanceConfig::isTurnOn),
                          RecordField("message", &MaintenanceConfig::message)};
    }
};

// No reply fills it and nothing reads it.
struct AdsConfig {
    // Built from AdsRecord's member defaults, so it holds the fanPage ad of type BIG with
    // DEFAULT_LINK and no image.
    AdsRecord adsDefault;
};

}  // namespace krvo
