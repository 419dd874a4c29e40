/*
 * Keeps redeemable codes in two tables, one for the codes and one for who claimed which. Add
 * stores the reward list as JSON text, and Claim parses it again when a player redeems the code.
 * Claim runs its refusals first, then records the claim, takes one use and pays last. The database
 * lock is held throughout, so two claims cannot both take the last use.
 */
#include "devserver/webservice/GiftCodeBook.h"

#include "devserver/webservice/ServiceBooks.h"
#include "platform/engine/Clock.h"

namespace devserver {
void GiftCodeBook::Schema(Database& db) {
    // Run each time, not once: a first use inside a unit that is undone leaves no table.
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS gift_codes (
            code TEXT PRIMARY KEY, packages TEXT NOT NULL, expire_at INTEGER NOT NULL,
            uses_left INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS gift_code_claims (
            code TEXT NOT NULL, account_id TEXT NOT NULL, PRIMARY KEY (code, account_id)
        ))");
}

GiftCodeBook::GiftCodeBook(WebServiceStore& store) : _store(store) {
    auto lock = _store.Db().Lock();
    Schema(_store.Db());
}

bool GiftCodeBook::Add(std::string_view code, const Json& packages, int64_t expireAtMs,
                       int64_t uses) {
    Database& db = _store.Db();
    auto lock = db.Lock();
    Statement s(db,
                "INSERT OR IGNORE INTO gift_codes (code, packages, expire_at, uses_left) VALUES "
                "(?1, ?2, ?3, ?4)");
    // An existing code makes the insert a no-op with zero changed rows, which is reported as
    // false.
    return s.Bind(1, code).Bind(2, packages.dump()).Bind(3, expireAtMs).Bind(4, uses).Run() == 1;
}

Json GiftCodeBook::Claim(RequestContext& ctx, std::string_view code) {
    auto& db = ctx.store.Db();
    auto lock = db.Lock();
    Schema(db);
    Statement find(db, "SELECT packages, expire_at, uses_left FROM gift_codes WHERE code = ?1");
    find.Bind(1, code);
    if (!find.Step())
        throw RequestError("gift_code_not_exists");
    Json packages = Json::parse(find.Text(0), nullptr, /*allow_exceptions=*/false);
    int64_t expireAt = find.Int(1);
    int64_t usesLeft = find.Int(2);
    // The end time itself is already too late: a code ending at 1000 is refused at 1000.
    if (expireAt <= engine::Clock::NowUtcMs())
        throw RequestError("gift_code_expired");
    Statement mine(db, "SELECT 1 FROM gift_code_claims WHERE code = ?1 AND account_id = ?2");
    mine.Bind(1, code).Bind(2, ctx.session.accountId);
    if (mine.Step())
        throw RequestError("gift_code_already_claimed");
    // Tested after the player's own claim, so whoever took the last use hears "already claimed" on
    // a retry.
    if (usesLeft == 0)
        throw RequestError("gift_code_used_up");
    // Malformed stored text parses to a discarded value without throwing, so the list is checked
    // before anything is written.
    ServiceBooks::CheckPackages(packages);
    Statement claim(db, "INSERT INTO gift_code_claims (code, account_id) VALUES (?1, ?2)");
    claim.Bind(1, code).Bind(2, ctx.session.accountId).Run();
    // A negative count means any number of players.
    if (usesLeft > 0) {
        Statement use(db, "UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ?1");
        use.Bind(1, code).Run();
    }
    return ServiceBooks::PayPackages(ctx, ctx.session.accountId, packages, "gift_code");
}

}  // namespace devserver
