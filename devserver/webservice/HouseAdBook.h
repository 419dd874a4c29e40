// The house ads the local backend serves: the app's own promotions with their click counts,
// kept in the store's database and seeded once from devserver/data/house_ads.json (or the file
// that KRVO_DEVSERVER_HOUSE_ADS names) the first time a database opens here. Staff add, edit
// and delete them; players list them by size class and report clicks by short code. Any
// thread: every call holds the database lock. Records are copies, as the client reads them:
// {"shortCode", "name", "link", "imageLink", "type", "clicked"}.
#pragma once

#include <filesystem>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class HouseAdBook {
public:
    static constexpr const char* BIG = "BIG";
    static constexpr const char* SMALL = "SMALL";
    static constexpr size_t MAX_SHORT_CODE = 64;
    static constexpr size_t MAX_NAME = 200;
    static constexpr size_t MAX_LINK = 2048;

    [[nodiscard]] static std::filesystem::path SeedPath();

    explicit HouseAdBook(WebServiceStore& store);

    // Every ad in the order they were added; with a type, only the ads of that size class.
    [[nodiscard]] Json List(std::string_view type = {});
    // A new ad with no clicks. The short code is required and unique ("ads_exists"); the type
    // is BIG or SMALL ("invalid_type"); link and picture are http(s) addresses
    // ("invalid_link", "invalid_imageLink"); texts beyond their bounds are "invalid_<key>".
    // The clicks given are ignored: only players' opens count. Returns the stored record.
    Json Add(const Json& ad);
    // Replaces name, link, picture and type of the ad of that short code ("ads_not_found"),
    // checked as Add checks them; the clicks stay. Returns the stored record.
    Json Edit(const Json& ad);
    // "ads_not_found" when no ad has that short code.
    void Delete(std::string_view shortCode);
    // One more click on the ad; "ads_not_found" when no ad has that short code.
    void CountClick(std::string_view shortCode);

private:
    WebServiceStore& _store;
};

}  // namespace devserver
