// The gift codes of the local backend: each names a reward list, an end time and how many
// players may still claim it (a negative count: any number, each player once). Staff create
// them; players claim them. Thread-safe through the store's database lock; called on the
// server's I/O thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class GiftCodeBook {
public:
    // A code claimable by any number of players, each once.
    static constexpr int64_t ANY_NUMBER = -1;

    explicit GiftCodeBook(WebServiceStore& store);
    // Makes the two tables when missing; call under the database lock.
    static void Schema(Database& db);

    // Stores a new code; false (and nothing changed) when the code exists already. packages is
    // a checked reward list.
    bool Add(std::string_view code, const Json& packages, int64_t expireAtMs, int64_t uses);
    // Pays the code's rewards to the signed-in player once: "gift_code_not_exists",
    // "gift_code_expired", "gift_code_already_claimed" or "gift_code_used_up" otherwise.
    // Returns the paid list.
    static Json Claim(RequestContext& ctx, std::string_view code);

private:
    WebServiceStore& _store;
};

}  // namespace devserver
