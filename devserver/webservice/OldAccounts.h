// The accounts of the earlier backend that may be carried over, by their old id: the record as
// the old system held it, the new account it was registered to and whether its data was taken.
// Each old id is registered once and transferred once. Filled by the deployment (tests put the
// records); kept among the store's named values. Called on the server's I/O thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class OldAccounts {
public:
    explicit OldAccounts(WebServiceStore& store) : _store(store) {}

    // The old record: "name", "chip", "gem", "createDate", "purchasedCount", "experience",
    // "statistics", "giftPoint", "ingameGifts" (gift id to count), "borders" (owned ids, or id to
    // type) and "borderId" (the one worn). Replaces a record not yet registered.
    void Put(std::string_view oldId, const Json& record);
    [[nodiscard]] std::optional<Json> Find(std::string_view oldId);

    // Binds the old id to a new account. Throws RequestError "not_allowed" for an unknown id,
    // "account_id_existed" for one registered before.
    void Bind(std::string_view oldId, std::string_view accountId);
    // The old id registered to the account; none when it was made otherwise.
    [[nodiscard]] std::optional<std::string> OldIdOf(std::string_view accountId);
    // Marks the old id's data as taken and returns its record. Throws "account_id_existed" when
    // it was taken before.
    Json Take(std::string_view oldId);

private:
    [[nodiscard]] Json Entry(std::string_view oldId);
    void SetEntry(std::string_view oldId, const Json& entry);

    WebServiceStore& _store;
};

}  // namespace devserver
