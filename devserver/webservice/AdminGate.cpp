/*
 * Puts a staff check, a transaction and an audit row around an event handler. A caller who is not
 * staff is recorded and refused before the handler runs. Otherwise the handler's result is reduced
 * to an outcome text, its transaction ends, the row is written, and an outcome other than OK is
 * thrown on as a RequestError. The staff flag is set and the rows are read back by separate
 * functions on the same store.
 */
#include "devserver/webservice/AdminGate.h"

#include <array>

#include "devserver/LogText.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

constexpr size_t MAX_TARGET_BYTES = 100;
// The request members that name what a staff event acts on, in the order looked for.
constexpr std::array<const char*, 5> TARGET_MEMBERS = {"targetId", "toId", "shopId", "shortCode",
                                                       "borderId"};

void Schema(Database& db) {
    // Run each time, not once: a first use inside a unit that is undone leaves no table.
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS admin_audit (
            id INTEGER PRIMARY KEY AUTOINCREMENT, when_ms INTEGER NOT NULL,
            staff_id TEXT NOT NULL, event TEXT NOT NULL, target_id TEXT NOT NULL,
            outcome TEXT NOT NULL
        ))");
}

std::string TargetOf(const Json& request) {
    // The first non-empty string wins: {"targetId": "", "toId": "42"} gives "42". Numbers and
    // other types are passed over, and a request without a match is recorded with an empty target.
    for (const char* member : TARGET_MEMBERS) {
        auto it = request.find(member);
        if (it != request.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return LogText(it->get_ref<const std::string&>(), MAX_TARGET_BYTES);
    }
    return "";
}

void Audit(RequestContext& ctx, const std::string& event, const std::string& outcome) {
    Database& db = ctx.store.Db();
    auto lock = db.Lock();
    Schema(db);
    Statement s(db,
                "INSERT INTO admin_audit (when_ms, staff_id, event, target_id, outcome) VALUES "
                "(?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, engine::Clock::NowUtcMs())
        .Bind(2, ctx.session.accountId)
        .Bind(3, event)
        .Bind(4, TargetOf(ctx.request))
        .Bind(5, outcome)
        .Run();
}

// Looks the account up on each call instead of relying on the session, so someone who loses the
// flag is refused at the next event even while still logged in.
bool IsStaffNow(RequestContext& ctx) {
    auto account = ctx.store.AccountById(ctx.session.accountId);
    return account && !account->deleted && account->isAdmin;
}

}  // namespace

Router::Handler AdminGate::Wrap(std::string eventName, Router::Handler handler) {
    return [event = std::move(eventName), handler = std::move(handler)](RequestContext& ctx) {
        if (!IsStaffNow(ctx)) {
            Audit(ctx, event, NOT_ALLOWED);
            throw RequestError(NOT_ALLOWED);
        }
        Json out;
        std::string outcome = OK;
        {
            // The handler's own unit: a refusal keeps what the handler chose to keep (it checks
            // before it changes), a failure is undone; the audit row below stays either way.
            Database::Transaction unit(ctx.store.Db());
            try {
                out = handler(ctx);
                unit.Commit();
            } catch (const RequestError& e) {
                unit.Commit();
                outcome = e.Code();
            } catch (const std::exception& e) {
                engine::Log::Error("[Devserver] staff event " + LogText(event) +
                                   " failed: " + e.what());
                // The exception's text goes to the log only; the caller and the audit row get this
                // general code.
                outcome = "server_error";
            }
        }
        Audit(ctx, event, outcome);
        // Thrown only now, so that a refusal or failure has its row before the error leaves.
        if (outcome != OK)
            throw RequestError(outcome);
        return out;
    };
}

std::optional<std::string> AdminGate::SetStaff(WebServiceStore& store, std::string_view userName,
                                               bool isStaff) {
    auto account =
        store.AccountByUserName(engine::text::ToLowerAscii(engine::text::Trim(userName)));
    if (!account || account->deleted)
        return std::nullopt;
    store.SetAdmin(account->id, isStaff);
    return account->id;
}

Json AdminGate::AuditRows(WebServiceStore& store) {
    Database& db = store.Db();
    auto lock = db.Lock();
    // Makes the table if needed, so reading before the first staff event gives an empty list
    // instead of an SQL error.
    Schema(db);
    Statement s(db,
                "SELECT when_ms, staff_id, event, target_id, outcome FROM admin_audit ORDER BY id");
    Json rows = Json::array();
    while (s.Step()) {
        rows.push_back(Json{{"when", s.Int(0)},
                            {"staffId", s.Text(1)},
                            {"event", s.Text(2)},
                            {"targetId", s.Text(3)},
                            {"outcome", s.Text(4)}});
    }
    return rows;
}

}  // namespace devserver
