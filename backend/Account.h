// The player's account record as the web service sends it (identity, balances, experience,
// statistics, VIP, rankings, skin, border, agency data), with its nested records. Plain values
// read and written by field name (QorvexRecord.h); a missing member keeps the default below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/QorvexRecord.h"

namespace krvo {

// Progress within one level, not a lifetime total: level 5 with current 30 and full 100 is 30% of
// the way through. Because full defaults to 0, code that divides by it must check for zero first.
struct Experience {
    int32_t level = 0;
    int64_t full = 0;     // points that complete the current level
    int64_t current = 0;  // points within the level

    // Pairs each field name with its member. The strings are the names used in the service's data,
    // so renaming a C++ member must leave its string alone, and a new member needs its own entry
    // here to be read or written.
    static constexpr auto Fields() {
        return std::tuple{RecordField("level", &Experience::level),
                          RecordField("full", &Experience::full),
                          RecordField("current", &Experience::current)};
    }
};

struct Statistics {
    int32_t gemUseds = 0;
    int32_t gamesWon = 0;
    int32_t games = 0;
    int32_t chopPig = 0;
    int32_t whiteWin = 0;
    int32_t keepPig = 0;
    int32_t combStraight = 0;
    int32_t fourOfKind = 0;

    // gamesWon / games; 0 without a win (and so never a division by zero games).
    [[nodiscard]] float Ratio() const {
        if (gamesWon <= 0 || games <= 0)
            return 0.0f;
        // Both counts are converted before dividing: 3 wins in 12 games give 0.25, where integer
        // division would give 0.
        return static_cast<float>(gamesWon) / static_cast<float>(games);
    }

    static constexpr auto Fields() {
        return std::tuple{RecordField("gemUseds", &Statistics::gemUseds),
                          RecordField("gamesWon", &Statistics::gamesWon),
                          RecordField("games", &Statistics::games),
                          RecordField("chopPig", &Statistics::chopPig),
                          RecordField("whiteWin", &Statistics::whiteWin),
                          RecordField("keepPig", &Statistics::keepPig),
                          RecordField("combStraight", &Statistics::combStraight),
                          RecordField("fourOfKind", &Statistics::fourOfKind)};
    }
};

// The gifts a player holds, as a list of id and count, beside a separate point value that is not
// calculated from them here.
struct InGameGiftData {
    struct Gift {
        std::string giftId;
        int32_t number = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("giftId", &Gift::giftId),
                              RecordField("number", &Gift::number)};
        }
    };
    // Nothing here merges entries, so two may carry the same giftId; code that wants one gift's
    // total has to add them up.
    std::vector<Gift> gifts;
    int32_t point = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("gifts", &InGameGiftData::gifts),
                          RecordField("point", &InGameGiftData::point)};
    }
};

// Copying an account copies its nested records too, so a copy does not follow later changes to the
// original. A default-built one is usable at once but has no id.
struct Account {
    struct ExternalIds {
        std::string FB;  // the linked Facebook id; empty when none

        static constexpr auto Fields() { return std::tuple{RecordField("FB", &ExternalIds::FB)}; }
    };
    // The defaults name one complete look, so a part missing from the data still has a value.
    struct Skin {
        std::string body = "body_1";
        std::string face = "face_1";
        std::string hair = "hair_1";
        std::string kit = "kit_1";

        static constexpr auto Fields() {
            return std::tuple{RecordField("body", &Skin::body), RecordField("face", &Skin::face),
                              RecordField("hair", &Skin::hair), RecordField("kit", &Skin::kit)};
        }
    };
    // Uses -1 rather than 0 for a missing rank, so test for a negative value before showing a
    // position.
    struct Rank {
        int32_t chip = -1;  // -1: not ranked
        int32_t love = -1;
        int32_t gem = -1;

        static constexpr auto Fields() {
            return std::tuple{RecordField("chip", &Rank::chip), RecordField("love", &Rank::love),
                              RecordField("gem", &Rank::gem)};
        }
    };
    struct Agency {
        int32_t levelAgency = 0;
        float bonusAgency = 0;
        float numberTransferAgency = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("levelAgency", &Agency::levelAgency),
                              RecordField("bonusAgency", &Agency::bonusAgency),
                              RecordField("numberTransferAgency", &Agency::numberTransferAgency)};
        }
    };

    // Unset and empty are different states here, though Id() returns an empty string for both.
    // Test the optional itself before dereferencing it.
    std::optional<std::string> id;  // none until an account is read
    std::string name = "#Local789852";
    // Balances are 64-bit, so amounts above 2,147,483,647 fit; keep them in int64_t when
    // calculating with them.
    int64_t chip = 0;
    int64_t gem = 0;
    int64_t elo = 0;
    // Divide by 1000 before passing it to code that expects seconds.
    int64_t createDate = 0;  // milliseconds since the Unix epoch
    bool paidUser = false;
    bool newPlayer = false;
    bool gotReferralCode = false;
    int32_t purchasedCount = 0;
    bool admin = false;
    std::string borderId = "border_0";
    bool appReview = false;
    ExternalIds externalIds;
    Experience experience;
    Skin skin;
    Statistics statistics;
    InGameGiftData ingameGift;
    int32_t vipLevel = 0;
    int64_t vipPoint = 0;
    Rank ranking;
    bool isAgency = false;
    Agency agency;

    // A non-empty linked Facebook id.
    [[nodiscard]] bool IsFacebook() const { return !externalIds.FB.empty(); }
    // Returns a reference, so the empty case needs a string that outlives the call, hence the
    // static. Otherwise the reference points into this account and must not be kept after the
    // account is destroyed or its id replaced.
    [[nodiscard]] const std::string& Id() const {
        static const std::string none;
        return id ? *id : none;
    }
    // Replaces the balance and does not add to it: with chip at 500, UpdateChip(200) leaves 200.
    // It changes this copy only and sends nothing.
    void UpdateChip(int64_t newChip) { chip = newChip; }

    // Nested records are listed like plain values, and each describes its own members through its
    // own Fields(). Keep this list in step with the members above.
    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Account::id),
                          RecordField("name", &Account::name),
                          RecordField("chip", &Account::chip),
                          RecordField("gem", &Account::gem),
                          RecordField("elo", &Account::elo),
                          RecordField("createDate", &Account::createDate),
                          RecordField("paidUser", &Account::paidUser),
                          RecordField("newPlayer", &Account::newPlayer),
                          RecordField("gotReferralCode", &Account::gotReferralCode),
                          RecordField("purchasedCount", &Account::purchasedCount),
                          RecordField("admin", &Account::admin),
                          RecordField("borderId", &Account::borderId),
                          RecordField("appReview", &Account::appReview),
                          RecordField("externalIds", &Account::externalIds),
                          RecordField("experience", &Account::experience),
                          RecordField("skin", &Account::skin),
                          RecordField("statistics", &Account::statistics),
                          RecordField("ingameGift", &Account::ingameGift),
                          RecordField("vipLevel", &Account::vipLevel),
                          RecordField("vipPoint", &Account::vipPoint),
                          RecordField("ranking", &Account::ranking),
                          RecordField("isAgency", &Account::isAgency),
                          RecordField("agency", &Account::agency)};
    }
};

}  // namespace krvo
