/*
 * Keeps each old account as one JSON object among the named values, and a second value that leads
 * from the new account back to the old id. Put creates the object, Bind adds "accountId" to it and
 * Take sets "transferred"; each of these reads the entry first and writes it back whole, so the
 * checks rest on the stored state.
 */
#include "devserver/webservice/OldAccounts.h"

namespace devserver {
namespace {

std::string EntryKey(std::string_view oldId) {
    return "old_account." + std::string(oldId);
}

std::string OwnerKey(std::string_view accountId) {
    return "old_account_of." + std::string(accountId);
}

}  // namespace

// A missing entry and one that does not parse to an object both come back as null, so callers test
// is_object() before they use it.
Json OldAccounts::Entry(std::string_view oldId) {
    auto text = _store.Value(EntryKey(oldId));
    if (!text)
        return Json();
    Json entry = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    return entry.is_object() ? entry : Json();
}

void OldAccounts::SetEntry(std::string_view oldId, const Json& entry) {
    _store.SetValue(EntryKey(oldId), entry.dump());
}

void OldAccounts::Put(std::string_view oldId, const Json& record) {
    Json entry = Entry(oldId);
    if (entry.is_object() && entry.contains("accountId"))
        throw RequestError("account_id_existed");
    SetEntry(oldId, Json{{"record", record}, {"transferred", false}});
}

std::optional<Json> OldAccounts::Find(std::string_view oldId) {
    Json entry = Entry(oldId);
    if (!entry.is_object())
        return std::nullopt;
    return entry["record"];
}

void OldAccounts::Bind(std::string_view oldId, std::string_view accountId) {
    Json entry = Entry(oldId);
    if (!entry.is_object())
        throw RequestError("not_allowed");
    if (entry.contains("accountId"))
        throw RequestError("account_id_existed");
    entry["accountId"] = std::string(accountId);
    SetEntry(oldId, entry);
    // OldIdOf reads only this value; the entry itself can be found by old id alone.
    _store.SetValue(OwnerKey(accountId), std::string(oldId));
}

std::optional<std::string> OldAccounts::OldIdOf(std::string_view accountId) {
    return _store.Value(OwnerKey(accountId));
}

Json OldAccounts::Take(std::string_view oldId) {
    Json entry = Entry(oldId);
    if (!entry.is_object())
        throw RequestError("not_allowed");
    if (entry.value("transferred", false))
        throw RequestError("account_id_existed");
    // The mark is stored before the record is handed out, so a second call throws.
    entry["transferred"] = true;
    SetEntry(oldId, entry);
    return entry["record"];
}

}  // namespace devserver
