/*
 * Keeps one JSON document per account and lays it over a set of defaults whenever it is read.
 * Methods that change a profile hold the database lock while they read it whole, edit it and write
 * it back; Get and Put lock again inside, so the lock must allow the same thread to take it more
 * than once. The Facebook id is copied from the document into a column of its own, which lets an
 * account be found by it without parsing profiles.
 */
#include "devserver/webservice/AccountProfiles.h"

namespace devserver {

AccountProfiles::AccountProfiles(Database& db) : _db(db) {
    // Made for every request that reads profiles: the schema runs once per connection.
    _db.ExecOnce(R"sql(
        CREATE TABLE IF NOT EXISTS account_profiles (
            account_id TEXT PRIMARY KEY,
            facebook_id TEXT UNIQUE,
            data TEXT NOT NULL);
    )sql");
}

// The base of each Get. Since the changing methods write the merged profile back, an account's
// defaults become stored values at its first change, and a later edit here no longer reaches that
// account.
Json AccountProfiles::DefaultProfile() {
    return Json{
        {"elo", 0},
        {"paidUser", false},
        {"purchasedCount", 0},
        {"borderId", "border_0"},
        {"appReview", false},
        {"externalIds", Json::object()},
        {"experience", {{"level", 1}, {"full", 100}, {"current", 0}}},
        {"skin", {{"body", "body_1"}, {"face", "face_1"}, {"hair", "hair_1"}, {"kit", "kit_1"}}},
        {"statistics",
         {{"gemUseds", 0},
          {"gamesWon", 0},
          {"games", 0},
          {"chopPig", 0},
          {"whiteWin", 0},
          {"keepPig", 0},
          {"combStraight", 0},
          {"fourOfKind", 0}}},
        {"ingameGift", {{"gifts", Json::array()}, {"point", 0}}},
        {"vipLevel", 0},
        {"vipPoint", 0},
        {"ranking", {{"chip", -1}, {"love", -1}, {"gem", -1}}},
        {"isAgency", false},
        {"agency", {{"levelAgency", 0}, {"bonusAgency", 0.0}, {"numberTransferAgency", 0.0}}}};
}

Json AccountProfiles::Get(std::string_view accountId) {
    Json profile = DefaultProfile();
    auto lock = _db.Lock();
    Statement s(_db, "SELECT data FROM account_profiles WHERE account_id = ?1");
    s.Bind(1, accountId);
    if (s.Step()) {
        // Unreadable text gives a value that is not an object, so the account reads as the
        // defaults instead of failing the request.
        Json stored = Json::parse(s.Text(0), nullptr, /*allow_exceptions=*/false);
        // Only top-level members are merged. A stored {"elo": 7, "agency": {"levelAgency": 2}}
        // gives elo 7 and an agency with that one member, so code that reads nested members needs
        // its own fallback.
        if (stored.is_object())
            for (auto& [key, value] : stored.items())
                profile[key] = value;
    }
    return profile;
}

// Replaces the stored document whole, so pass a complete profile from Get, not just the changed
// members.
void AccountProfiles::Put(std::string_view accountId, const Json& profile) {
    std::string facebook;
    if (auto ids = profile.find("externalIds"); ids != profile.end() && ids->is_object())
        facebook = ids->value("FB", std::string());
    auto lock = _db.Lock();
    Statement s(_db,
                "INSERT INTO account_profiles (account_id, facebook_id, data) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(account_id) DO UPDATE SET facebook_id = ?2, data = ?3");
    s.Bind(1, accountId);
    // NULL rather than empty text: the column is UNIQUE, and SQLite accepts many NULLs there but
    // only one row with the same text.
    if (facebook.empty())
        s.BindNull(2);
    else
        s.Bind(2, facebook);
    s.Bind(3, profile.dump()).Run();
}

std::optional<std::string> AccountProfiles::AccountByFacebook(std::string_view facebookId) {
    auto lock = _db.Lock();
    Statement s(_db, "SELECT account_id FROM account_profiles WHERE facebook_id = ?1");
    s.Bind(1, facebookId);
    if (!s.Step())
        return std::nullopt;
    return s.Text(0);
}

void AccountProfiles::LinkFacebook(std::string_view accountId, std::string_view facebookId) {
    // Held from the check to the write, so no other thread can link the same id in between.
    // Linking an id again to its own holder passes.
    auto lock = _db.Lock();
    auto holder = AccountByFacebook(facebookId);
    if (holder && *holder != accountId)
        throw RequestError("facebook_already_linked");
    Json profile = Get(accountId);
    profile["externalIds"]["FB"] = std::string(facebookId);
    Put(accountId, profile);
}

void AccountProfiles::SetAgency(std::string_view accountId, bool isAgency, int64_t levelAgency,
                                double bonusAgency) {
    auto lock = _db.Lock();
    // Put would insert a profile row for any id, so an unknown account has to be stopped here.
    Statement exists(_db, "SELECT 1 FROM accounts WHERE id = ?1");
    if (!exists.Bind(1, accountId).Step())
        throw RequestError("user_not_exists");
    Json profile = Get(accountId);
    profile["isAgency"] = isAgency;
    Json& agency = profile["agency"];
    agency["levelAgency"] = levelAgency;
    agency["bonusAgency"] = bonusAgency;
    Put(accountId, profile);
}

void AccountProfiles::CountAgencyTransfer(std::string_view accountId) {
    auto lock = _db.Lock();
    Json profile = Get(accountId);
    Json& agency = profile["agency"];
    const Json count = agency.value("numberTransferAgency", Json(0.0));
    // A count that is missing or not a number starts from 0, so the first transfer gives 1.0; a
    // stored 4.0 becomes 5.0.
    agency["numberTransferAgency"] = (count.is_number() ? count.get<double>() : 0.0) + 1.0;
    Put(accountId, profile);
}

Json AccountProfiles::AccountJson(const AccountRecord& a) {
    Json out = Json{{"id", a.id},
                    {"name", a.name},
                    {"chip", a.chips},
                    {"gem", a.gems},
                    {"createDate", a.createdAtMs},
                    {"newPlayer", a.newPlayer},
                    {"admin", a.isAdmin}};
    Json profile = Get(a.id);
    // On equal names the profile's value wins, so a profile must not use the record's keys, such
    // as "chip" or "id".
    for (auto& [key, value] : profile.items())
        out[key] = value;
    return out;
}

Json AccountProfiles::OtherPlayerJson(const AccountRecord& account) {
    // A list of what may be shown, not of what is hidden: a member newly added to the profile
    // stays private until it is named here.
    static constexpr std::string_view kShown[] = {
        "id",         "name", "chip",       "gem",        "elo",      "createDate", "borderId",
        "experience", "skin", "statistics", "ingameGift", "vipLevel", "ranking",    "isAgency"};
    Json whole = AccountJson(account);
    Json out = Json::object();
    for (std::string_view key : kShown) {
        auto it = whole.find(key);
        if (it != whole.end())
            out[std::string(key)] = std::move(*it);
    }
    return out;
}

}  // namespace devserver
