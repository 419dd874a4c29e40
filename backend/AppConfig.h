// The application part of the remote configuration ("appConfig"): table tiers, unlock levels,
// bonus amounts shown by screens, chat sentences, feature switches and addresses. Plain values
// read by field name; a missing member keeps the default below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/QorvexRecord.h"

namespace krvo {

// One table tier; its index in AppConfig::variants is the variant id used everywhere.
struct VariantConfig {
    // Inside VariantConfig this name hides the account's own Experience type, so the member below
    // holds the win and lose amounts, not a player's progress.
    struct Experience {
        int64_t win = 0;
        int64_t lose = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("win", &Experience::win),
                              RecordField("lose", &Experience::lose)};
        }
    };

    std::string id;
    // A value read from the configuration. Nothing here ties it to the tier's index in
    // AppConfig::variants, so the two should not be swapped for one another.
    int32_t variant_id = 0;
    // Both bet lists start out empty, so code that takes a first or last bet must check for that.
    std::vector<int64_t> bets;
    std::vector<int64_t> bets_nnb;
    int64_t limit = 0;
    std::vector<std::string> titles;
    // Kept as the text received; neither the format nor the order of the two times is checked
    // here.
    std::string openTime;
    std::string closeTime;
    float tax = 0;
    std::string background;
    Experience experience;

    // The strings are the configuration's own keys, which mix styles such as "variant_id" and
    // "openTime". Changing one to match the other style would stop that value from being read.
    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &VariantConfig::id),
                          RecordField("variant_id", &VariantConfig::variant_id),
                          RecordField("bets", &VariantConfig::bets),
                          RecordField("bets_nnb", &VariantConfig::bets_nnb),
                          RecordField("limit", &VariantConfig::limit),
                          RecordField("titles", &VariantConfig::titles),
                          RecordField("openTime", &VariantConfig::openTime),
                          RecordField("closeTime", &VariantConfig::closeTime),
                          RecordField("tax", &VariantConfig::tax),
                          RecordField("background", &VariantConfig::background),
                          RecordField("experience", &VariantConfig::experience)};
    }
};

struct AppConfig {
    // Deployment values.
    static constexpr const char* DEFAULT_FACEBOOK_APP_ID = "100000000000000";
    // Only the starting value of urlGroupFacebook; a configuration that carries the member
    // overrides it.
    static constexpr const char* DEFAULT_GROUP_FACEBOOK_URL =
        "https://www.facebook.com/groups/krvo";

    // Held as an optional in AppConfig, so a missing section differs from one whose amounts are
    // all 0.
    struct BonusConfig {
        int64_t login_facebook = 0, startup = 0, daily = 0, help = 0, share = 0, free_ads = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("login_facebook", &BonusConfig::login_facebook),
                              RecordField("startup", &BonusConfig::startup),
                              RecordField("daily", &BonusConfig::daily),
                              RecordField("help", &BonusConfig::help),
                              RecordField("share", &BonusConfig::share),
                              RecordField("free_ads", &BonusConfig::free_ads)};
        }
    };
    // Holds the same three texts twice, told apart by the suffix; the reader of the record has to
    // pick one set, as no choice is made here.
    struct ShareConfig {
        std::string link_vn, title_vn, content_vn, link_en, title_en, content_en;

        static constexpr auto Fields() {
            return std::tuple{RecordField("link_vn", &ShareConfig::link_vn),
                              RecordField("title_vn", &ShareConfig::title_vn),
                              RecordField("content_vn", &ShareConfig::content_vn),
                              RecordField("link_en", &ShareConfig::link_en),
                              RecordField("title_en", &ShareConfig::title_en),
                              RecordField("content_en", &ShareConfig::content_en)};
        }
    };
    struct BotConfig {
        std::vector<std::string> botIds, botIdsPreview;

        static constexpr auto Fields() {
            return std::tuple{RecordField("botIds", &BotConfig::botIds),
                              RecordField("botIdsPreview", &BotConfig::botIdsPreview)};
        }
    };

    std::string policyUrl;
    std::string facebookAppId = DEFAULT_FACEBOOK_APP_ID;
    std::vector<std::string> facebookPermissions;
    // Stays unset when the configuration has no such section, as do bonus and bot. Test it before
    // use, since reading through an empty optional is undefined.
    std::optional<ShareConfig> share;
    std::vector<std::string> chat_sentences;
    // The order matters because a tier's index is its id: the third entry is variant 2. Putting a
    // tier in the middle shifts the id of every one after it.
    std::vector<VariantConfig> variants;
    std::optional<BonusConfig> bonus;
    std::vector<int32_t> unlock_level;
    // Off unless the configuration turns it on, while the allow switches below start out on. A
    // configuration that lacks them therefore leaves the lobby switch off and those features
    // enabled.
    bool turnOnLobby = false;
    std::optional<BotConfig> bot;
    // With the default of 0, a plain minimum-level test passes for any level from 0 up.
    int32_t levelOpenGiftCode = 0;
    int32_t levelAllowChatGlobal = 0;
    bool allowReverseOldAccount = true;
    bool allowFacebookLogin = true;
    // Stored as text. Comparing versions as strings goes wrong at two digits, since "1.10.0" sorts
    // before "1.9.0"; compare the parts as numbers.
    std::string unlockVersion = "1.0.0";
    // The last entry has letters outside ASCII, so the encoding of this source must be kept when
    // it is edited, or that code no longer matches.
    std::vector<std::string> giftCodes{"GIFTCODE", "CODE", "NHANQUA", "NHẬNQUÀ"};
    int32_t gamesUnlockGift = 50;
    bool allowGroupFacebookButton = true;
    std::string urlGroupFacebook = DEFAULT_GROUP_FACEBOOK_URL;

    // A member added above keeps its default whatever the configuration says until it is listed
    // here too. The DEFAULT_ constants are left out because they are not configuration values.
    static constexpr auto Fields() {
        return std::tuple{
            RecordField("policyUrl", &AppConfig::policyUrl),
            RecordField("facebookAppId", &AppConfig::facebookAppId),
            RecordField("facebookPermissions", &AppConfig::facebookPermissions),
            RecordField("share", &AppConfig::share),
            RecordField("chat_sentences", &AppConfig::chat_sentences),
            RecordField("variants", &AppConfig::variants),
            RecordField("bonus", &AppConfig::bonus),
            RecordField("unlock_level", &AppConfig::unlock_level),
            RecordField("turnOnLobby", &AppConfig::turnOnLobby),
            RecordField("bot", &AppConfig::bot),
            RecordField("levelOpenGiftCode", &AppConfig::levelOpenGiftCode),
            RecordField("levelAllowChatGlobal", &AppConfig::levelAllowChatGlobal),
            RecordField("allowReverseOldAccount", &AppConfig::allowReverseOldAccount),
            RecordField("allowFacebookLogin", &AppConfig::allowFacebookLogin),
            RecordField("unlockVersion", &AppConfig::unlockVersion),
            RecordField("giftCodes", &AppConfig::giftCodes),
            RecordField("gamesUnlockGift", &AppConfig::gamesUnlockGift),
            RecordField("allowGroupFacebookButton", &AppConfig::allowGroupFacebookButton),
            RecordField("urlGroupFacebook", &AppConfig::urlGroupFacebook)};
    }
};

}  // namespace krvo
