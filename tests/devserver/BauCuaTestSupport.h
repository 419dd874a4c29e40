// The local web service and realtime server with the dice rooms on a stepped clock, and dice
// drivers: realtime clients signed in through the web service that find, create and join dice
// rooms as the app does, speak the room and round commands, and keep what they were told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "WebServiceTestSupport.h"
#include "devserver/realtime/BauCuaRoomExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "platform/realtime/RealtimeClient.h"

namespace dicetest {

using devserver::Json;
using platform::ParamObject;

struct Message {
    std::string cmd;
    ParamObject params;
};

// The objects of an array parameter ("seats", "results").
inline std::vector<ParamObject> Objects(const ParamObject& params, const char* key) {
    // The elements are copied out, so callers can keep them after the params are gone; an empty
    // array gives an empty vector.
    std::vector<ParamObject> objects;
    const platform::ParamArray& array = params.GetParamArray(key);
    for (size_t i = 0; i < array.Size(); ++i) {
        objects.push_back(array.GetParamObject(i));
    }
    return objects;
}

// The handlers set in Attach write the fields while events are processed, and the tests and the
// fixture's waits read them. The handlers capture this, so a driver has to stay at one address
// once attached; the fixture keeps each one behind a unique_ptr for that.
class DiceDriver {
public:
    platform::RealtimeClient client;
    std::unique_ptr<wstest::Client> web;
    std::string accountId;
    std::string token;
    std::vector<Message> got;
    // Counts user variable updates. Sync compares it with a target to tell when its own probe has
    // come back.
    size_t probes = 0;
    // Kept as a name and not as a Room pointer, so Room() looks the room up again on each use.
    std::optional<std::string> roomName;  // of the room joined
    std::vector<int16_t> joinErrors;
    std::vector<int16_t> createErrors;
    // Empty optional means no answer yet; an empty vector means the search answered and found no
    // room. QuickJoin depends on telling the two apart.
    std::optional<std::vector<platform::Room>> found;

    // To be called once per driver, before it connects. A second call would add the handlers
    // again, and each message would be kept twice.
    void Attach() {
        client.ExtensionResponseHandler.Add(
            [this](const std::string& cmd, const ParamObject& params, const platform::Room*) {
                got.push_back({cmd, params});
            });
        client.UserVariablesUpdateHandler.Add(
            [this](const std::vector<std::string>&) { ++probes; });
        client.RoomJoinHandler.Add([this](const platform::Room& room) { roomName = room.name; });
        client.RoomLeaveHandler.Add([this](const platform::Room&) { roomName.reset(); });
        client.RoomJoinErrorHandler.Add(
            [this](int16_t code, const std::string&) { joinErrors.push_back(code); });
        client.RoomCreateErrorHandler.Add(
            [this](int16_t code, const std::string&) { createErrors.push_back(code); });
        client.FindRoomsResultHandler.Add(
            [this](const std::vector<platform::Room>& rooms) { found = rooms; });
    }

    // Null when the driver is in no room. The pointer comes from the client's own room list, so
    // fetch it anew after a join or leave instead of holding it.
    [[nodiscard]] const platform::Room* Room() const {
        return roomName ? client.GetRoomByName(*roomName) : nullptr;
    }

    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for the failure itself.
    void Send(const std::string& cmd, const ParamObject& params = {}) {
        ASSERT_NE(Room(), nullptr) << cmd;
        ASSERT_TRUE(client.SendExtensionRequest(cmd, params, Room())) << cmd;
    }
    void InTable() { Send("tn.5"); }
    // The amount goes out as a long and the face as an int. Like every Send this returns without
    // waiting, so a Sync is needed before looking at the reply.
    void Bet(int32_t face, int64_t amount, const std::string& currency) {
        ParamObject bet;
        bet.PutInt("betType", face).PutLong("bet", amount).PutUtfString("currencyType", currency);
        Send("gn.10", bet);
    }

    // Copies the params of the kept messages with that command, in arrival order. Count and Last
    // build on it, so they see the whole time since Attach and not just the current round.
    [[nodiscard]] std::vector<ParamObject> All(const std::string& cmd) const {
        std::vector<ParamObject> all;
        for (const Message& m : got) {
            if (m.cmd == cmd) {
                all.push_back(m.params);
            }
        }
        return all;
    }
    [[nodiscard]] size_t Count(const std::string& cmd) const { return All(cmd).size(); }
    [[nodiscard]] std::optional<ParamObject> Last(const std::string& cmd) const {
        auto all = All(cmd);
        return all.empty() ? std::nullopt : std::optional<ParamObject>(all.back());
    }
    // Take got.size() before an action and pass it here afterwards to get just the commands that
    // came since. With 5 kept messages and from 3 the result is messages 3 and 4; from 5 gives an
    // empty list.
    [[nodiscard]] std::vector<std::string> CommandsFrom(size_t from) const {
        std::vector<std::string> cmds;
        for (size_t i = from; i < got.size(); ++i) {
            cmds.push_back(got[i].cmd);
        }
        return cmds;
    }
    // The own seat, from the last tn.1.
    [[nodiscard]] int32_t Seat() const {
        // Gives -1 both before the first tn.1 and when that message lists no seat with this
        // account's id.
        auto init = Last("tn.1");
        if (!init) {
            return -1;
        }
        for (const ParamObject& seat : Objects(*init, "seats")) {
            if (seat.GetUtfString("id") == accountId) {
                return seat.GetInt("playerId");
            }
        }
        return -1;
    }
    // Pushes of the web service with that key, in arrival order.
    [[nodiscard]] std::vector<Json> Pushes(const std::string& key) const {
        std::vector<Json> pushes;
        for (const Json& frame : web->frames) {
            // The object check comes first, so the key lookups run on objects only. Frames that
            // web has already collected are read; nothing is pumped or awaited here.
            if (frame.is_object() && frame.value("@class", "") == ".ScriptMessage" &&
                frame.value("messageKey", "") == key) {
                pushes.push_back(frame["data"]);
            }
        }
        return pushes;
    }
};

class DiceServerTest : public wstest::ServerTest {
protected:
    void SetUp() override {
        wstest::ServerTest::SetUp();
        backend = std::make_unique<devserver::WebServiceTableBackend>(*server);
        StartRealtime();
    }
    // Takes things down in the reverse order of their making: the clients go first, then the
    // realtime server, whose rooms were registered with the backend, then the backend, which was
    // built on the web service that the base class stops last.
    void TearDown() override {
        for (auto& driver : drivers) {
            driver->client.Disconnect();
        }
        drivers.clear();
        realtime.reset();
        backend.reset();
        wstest::ServerTest::TearDown();
    }

    // Hook for derived fixtures to change the dice settings. It runs after the seed and clock are
    // set, so an override can replace those too, and before the rooms are registered. NextPhaseMs
    // reads the same settings, so changed durations carry over to the stepping.
    virtual void Adjust(devserver::BauCuaSettings&) {}

    void StartRealtime() {
        devserver::RealtimeServerSettings settings;
        // Port 0 lets the system choose a free port; LogIn asks the running server which one it
        // got.
        settings.port = 0;
        settings.tickInterval = std::chrono::milliseconds(0);  // the tests step the clock
        // The web service's verifier is handed over because drivers log in here with the access
        // token the web service gave them.
        realtime = std::make_unique<devserver::RealtimeServer>(settings, server->Verifier());
        dice.seed = 29;  // the same dice every run
        dice.clock = [this] {
            return clock.NowMs();
        };
        Adjust(dice);
        devserver::BauCuaRoomExtension::Register(*realtime, *backend, dice);
        ASSERT_TRUE(realtime->Start());
    }

    // A driver signed in to the web service (by a new device) and to the zone.
    DiceDriver& Sign(const std::string& device, int64_t chips = 100'000, int64_t gems = 100) {
        auto driver = std::make_unique<DiceDriver>();
        driver->web = Connect();
        const Json reply = driver->web->DeviceLogin(device);
        driver->accountId = reply.at("userId").get<std::string>();
        driver->token = reply.at("accessToken").get<std::string>();
        // Set before the realtime login, so the driver enters the zone with these balances already
        // stored.
        SetBalances(driver->accountId, chips, gems);
        driver->Attach();
        // The driver has to be in the list before LogIn, because PumpAll processes the events of
        // listed drivers only. The returned reference survives later growth of the vector, since
        // the vector holds pointers.
        drivers.push_back(std::move(driver));
        LogIn(*drivers.back());
        return *drivers.back();
    }

    // Separate from Sign because ASSERT macros need a function returning void.
    void LogIn(DiceDriver& driver) {
        bool connected = false;
        bool loggedIn = false;
        // The lambdas write to locals of this call, so these subscriptions are meant for this call
        // alone, unlike the handlers of Attach.
        auto c = driver.client.ConnectionHandler.Subscribe(
            [&](bool ok, const std::string&) { connected = ok; });
        auto l = driver.client.LoginHandler.Subscribe(
            [&](const platform::RealtimeLogin&) { loggedIn = true; });
        platform::RealtimeSettings settings;
        settings.port = realtime->Port();
        settings.zone = "krvo";
        driver.client.Connect(settings);
        // The login request needs an open connection, so the two waits cannot be merged. A refused
        // connection reports false and leaves this wait unfulfilled.
        ASSERT_TRUE(PumpAll([&] { return connected; }));
        driver.client.Login(driver.accountId, driver.token, "krvo");
        ASSERT_TRUE(PumpAll([&] { return loggedIn; }));
    }

    // The app's quick join: find a room of the game and currency with a free seat (at most 10,
    // a seeded pick among them), else open a table at the web service and create its room.
    void QuickJoin(DiceDriver& driver, const std::string& tableType) {
        // Clears the previous search, or the wait below would end at once on old results.
        driver.found.reset();
        platform::MatchExpression expression("gameType", platform::MatchOperator::Equals,
                                             platform::ParamValue(std::string("baucua")));
        expression
            .And("tableType", platform::MatchOperator::Equals, platform::ParamValue(tableType))
            .And(platform::MatchExpression::HAS_FREE_PLAYER_SLOTS, platform::MatchOperator::Equals,
                 platform::ParamValue(true));
        ASSERT_TRUE(driver.client.FindRooms(expression, "", 10));
        ASSERT_TRUE(PumpAll([&] { return driver.found.has_value(); }));
        if (!driver.found->empty()) {
            // Both ends of the range are included, so 3 rooms give an index from 0 to 2. The
            // emptiness check above is needed, as size() - 1 would wrap around for an empty list.
            std::uniform_int_distribution<size_t> pick(0, driver.found->size() - 1);
            Join(driver, (*driver.found)[pick(pickRandom)].name);
            return;
        }
        const Json table = driver.web->Call(
            wstest::Event("room_create", {{"gameType", "baucua"}, {"tableType", tableType}}));
        // The table's id at the web service becomes the room's name.
        const std::string id = table["scriptData"]["tableData"]["id"].get<std::string>();
        Create(driver, id, tableType);
    }

    // The create-room request of the app's dice room layer, with auto-join; waits for the join
    // or an error.
    void Create(DiceDriver& driver, const std::string& name, const std::string& tableType,
                int32_t maxUsers = 7) {
        platform::RoomSettings settings;
        settings.name = name;
        settings.isGame = true;
        settings.maxUsers = maxUsers;
        settings.maxSpectators = 0;
        settings.extension = {devserver::BauCuaRoomExtension::EXTENSION_ID,
                              devserver::BauCuaRoomExtension::EXTENSION_CLASS};
        settings.variables = {{"tableType", platform::ParamValue(tableType)},
                              {"gameType", platform::ParamValue(std::string("baucua"))},
                              {"isPublic", platform::ParamValue(true)}};
        // Both kinds of error are summed, so either one ends the wait. With 1 join error from
        // before, the wait ends at a sum of 2 or at a join. Which of them happened is not
        // asserted; tests look at roomName and the error lists.
        const size_t errors = driver.joinErrors.size() + driver.createErrors.size();
        // Without this the name of an earlier room would pass for the new join.
        driver.roomName.reset();
        ASSERT_TRUE(driver.client.CreateRoom(settings, true, driver.client.LastJoinedRoom()));
        ASSERT_TRUE(PumpAll([&] {
            return driver.roomName.has_value() ||
                   driver.joinErrors.size() + driver.createErrors.size() > errors;
        }));
        Sync();
    }

    void Join(DiceDriver& driver, const std::string& name) {
        // Earlier errors stay in the list, so only growth counts as a refusal. A refused join does
        // not fail here; the test reads the code from joinErrors.
        const size_t errors = driver.joinErrors.size();
        const std::optional<std::string> before = driver.roomName;
        ASSERT_TRUE(driver.client.JoinRoom(name));
        ASSERT_TRUE(PumpAll(
            [&] { return driver.roomName != before || driver.joinErrors.size() > errors; }));
        Sync();
    }

    // The driver must be in a room. The wait ends when the leave handler clears roomName.
    void Leave(DiceDriver& driver) {
        ASSERT_NE(driver.Room(), nullptr);
        ASSERT_TRUE(driver.client.LeaveRoom(*driver.Room()));
        ASSERT_TRUE(PumpAll([&] { return !driver.roomName.has_value(); }));
        Sync();
    }

    // Events of each driver are processed before the condition is tested, since one driver's
    // action may send messages to others in the room. The lists that handlers fill change only
    // while events are processed, so a test has to pump before it can see anything new.
    bool PumpAll(const std::function<bool()>& done) {
        return wstest::PumpUntil([&] {
            for (auto& driver : drivers) {
                driver->client.ProcessEvents();
            }
            return done();
        });
    }

    // Everything the server sent before now has reached every connected driver.
    void Sync() {
        // One target per driver, kept at the driver's index even when it is disconnected, so that
        // both loops line up. A driver with 3 probes so far sends the value 4 and is waited for
        // until its count is 4.
        std::vector<size_t> wanted;
        for (auto& driver : drivers) {
            wanted.push_back(driver->probes + 1);
            if (driver->client.IsConnected()) {
                ASSERT_TRUE(driver->client.SetUserVariables(
                    {{"probe", platform::ParamValue(static_cast<int32_t>(wanted.back()))}}));
            }
        }
        ASSERT_TRUE(PumpAll([&] {
            for (size_t i = 0; i < drivers.size(); ++i) {
                // The connection is tested again on each round, so a driver dropped in the
                // meantime does not hold up the wait.
                if (drivers[i]->client.IsConnected() && drivers[i]->probes < wanted[i]) {
                    return false;
                }
            }
            return true;
        }));
    }

    // Moves the clock on, runs the rooms' due phases and waits for what they sent.
    void Step(int64_t ms) {
        // The clock moves and the rooms tick within one Execute call, so the tick sees the new
        // time. With the tick interval at 0, phases move on through this call.
        realtime->Execute([&](devserver::RealtimeServer& s) {
            clock.Advance(ms);
            s.TickRooms();
        });
        Sync();
    }

    // Steps phase by phase until the driver has heard cmd (at most a few rounds).
    void StepUntil(DiceDriver& driver, const std::string& cmd) {
        // Only a new arrival counts: with 2 already heard, the loop runs until there are 3 or 40
        // steps are used up.
        const size_t before = driver.Count(cmd);
        for (int i = 0; i < 40 && driver.Count(cmd) == before; ++i) {
            Step(NextPhaseMs());
        }
        ASSERT_GT(driver.Count(cmd), before) << cmd;
    }

    // The longest phase: a step of it runs exactly the next phase when all are equal, and at
    // least one otherwise.
    [[nodiscard]] int64_t NextPhaseMs() const {
        return std::max({dice.roundStartMs, dice.shuffleMs, dice.betTimeMs, dice.readyMs,
                         dice.openMs, dice.showResultMs, dice.roundEndMs});
    }

    // Overwrites the stored balances directly. The statement touches the accounts table alone and
    // makes no ledger entry, so Ledger does not show these amounts.
    void SetBalances(const std::string& accountId, int64_t chips, int64_t gems) {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, accountId).Bind(2, chips).Bind(3, gems).Run();
    }
    // Reads the store anew on each call. The account must exist, as the result is dereferenced
    // without a check; the same holds for Gems.
    int64_t Chips(const std::string& accountId) {
        return server->Store().AccountById(accountId)->chips;
    }
    int64_t Gems(const std::string& accountId) {
        return server->Store().AccountById(accountId)->gems;
    }
    // The account's ledger entries in that currency: their sum, how many, how many are not
    // applied, how many credit.
    struct LedgerView {
        int64_t sum = 0;
        int64_t entries = 0;
        int64_t unapplied = 0;
        int64_t credits = 0;
    };
    LedgerView Ledger(const std::string& accountId, const std::string& currency = "chip") {
        auto& db = server->Store().Db();
        devserver::ChipLedger made(db);  // the table exists before the first entry
        auto lock = db.Lock();
        // SUM over no rows is NULL in SQL, which COALESCE turns into 0, so an account without
        // entries gives four zeros. A comparison counts as 1 or 0. Entries of -500 (applied) and
        // 980 (not applied) give sum 480, entries 2, unapplied 1 and credits 1.
        devserver::Statement s(
            db,
            "SELECT COALESCE(SUM(change), 0), COUNT(*), COALESCE(SUM(1 - applied), 0), "
            "COALESCE(SUM(change > 0), 0) FROM chip_ledger WHERE account_id = ?1 AND "
            "currency = ?2");
        s.Bind(1, accountId).Bind(2, currency);
        s.Step();
        // Result columns count from 0, while the bound parameters above count from 1. The order
        // must match both the SELECT and the fields of LedgerView.
        return {s.Int(0), s.Int(1), s.Int(2), s.Int(3)};
    }

    // Runs read inside the server's Execute and hands its result back; the value is used right
    // afterwards, so Execute has to finish the call before it returns. Return plain values, not
    // pointers into server state, which would be used outside of Execute.
    template <typename T>
    T OnServer(const std::function<T(devserver::RealtimeServer&)>& read) {
        std::optional<T> value;
        realtime->Execute([&](devserver::RealtimeServer& s) { value = read(s); });
        return *value;
    }
    [[nodiscard]] size_t RoomCount() {
        return OnServer<size_t>(
            [](devserver::RealtimeServer& s) { return s.Rooms("krvo").size(); });
    }

    // Read by the rooms through dice.clock. Members are destroyed in reverse order, so being
    // declared ahead of the server keeps it alive for as long as the rooms may ask for the time.
    devserver::SteppedClock clock;
    devserver::BauCuaSettings dice;
    // Fixed seed, so QuickJoin makes the same sequence of picks in each run given the same search
    // results.
    std::mt19937 pickRandom{29};
    std::unique_ptr<devserver::WebServiceTableBackend> backend;
    std::unique_ptr<devserver::RealtimeServer> realtime;
    std::vector<std::unique_ptr<DiceDriver>> drivers;
};

}  // namespace dicetest
