// What the local backend keeps of an account beyond its logins and balances: experience,
// statistics, VIP, rankings, skin, border, agency data and the linked Facebook id, one JSON
// profile per account in the store's database. Thread-safe through the database lock; results
// are copies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Database.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class AccountProfiles {
public:
    explicit AccountProfiles(Database& db);

    // The profile, every member present (defaults for an account without one).
    [[nodiscard]] Json Get(std::string_view accountId);
    void Put(std::string_view accountId, const Json& profile);

    [[nodiscard]] std::optional<std::string> AccountByFacebook(std::string_view facebookId);
    // Throws RequestError "facebook_already_linked" when another account holds the id.
    void LinkFacebook(std::string_view accountId, std::string_view facebookId);

    // Marks the account an agency (or not) with its level and bonus rate (0.05 = 5 %); its
    // count of transfers stays. Throws RequestError "user_not_exists" for an unknown account.
    void SetAgency(std::string_view accountId, bool isAgency, int64_t levelAgency,
                   double bonusAgency);
    // One more transfer in the account's agency record.
    void CountAgencyTransfer(std::string_view accountId);

    // The account as the client reads it: the store's record with its profile.
    [[nodiscard]] Json AccountJson(const AccountRecord& account);
    // The record as another player sees it: what a profile, seat or list row shows, without
    // logins, staff and purchase flags or VIP points.
    [[nodiscard]] Json OtherPlayerJson(const AccountRecord& account);

    [[nodiscard]] static Json DefaultProfile();

private:
    Database& _db;
};

}  // namespace devserver
