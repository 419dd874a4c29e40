// The local web service and realtime server with the card zone on a stepped clock, and
// protocol drivers: raw realtime clients signed in through the web service that speak the
// table and game commands, keep what they were told and play legal plays when asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RealtimeProbes.h"
#include "WebServiceTestSupport.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "platform/realtime/RealtimeClient.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/HandType.h"
#include "rules/VaildCard.h"

namespace tabletest {

using devserver::Json;
using platform::ParamObject;

struct Message {
    std::string cmd;
    ParamObject params;
};

// One player speaking the protocol by hand.
class Driver {
public:
    platform::RealtimeClient client;
    std::string accountId;
    std::string token;
    // Everything received, in order of arrival. The driver does not clear it, so a test can note
    // got.size() and later pass it to CommandsFrom to see just what came after.
    std::vector<Message> got;
    size_t probes = 0;

    // What the driver knows of its table.
    int32_t seat = -1;
    // -1 while at no table; set from t.1 and put back by t.2, together with the seat.
    int32_t tableId = -1;
    std::vector<std::string> hand;
    std::optional<ParamObject> turn;  // the open g.3
    std::vector<ParamObject> sentPlays;
    std::vector<std::string> refusedEchoes;  // plays of this seat that differ from what it sent

    // Call once, before connecting, so that the first messages are not missed. The handlers
    // capture this, so the driver has to stay at one address; the fixtures keep it in a unique_ptr
    // for that.
    void Attach() {
        client.ExtensionResponseHandler.Add(
            [this](const std::string& cmd, const ParamObject& params, const platform::Room*) {
                // The message is stored before Take reads it, so the log stays complete for
                // commands that Take ignores.
                got.push_back({cmd, params});
                Take(cmd, params);
            });
        client.UserVariablesUpdateHandler.Add(
            [this](const std::vector<std::string>&) { ++probes; });
    }

    // A failed send is fatal for this helper but does not end the calling test, as usual with
    // ASSERT in a helper.
    void Send(const std::string& cmd, const ParamObject& params = {}) {
        ASSERT_TRUE(client.SendExtensionRequest(cmd, params)) << cmd;
    }

    [[nodiscard]] std::vector<ParamObject> All(const std::string& cmd) const {
        std::vector<ParamObject> found;
        for (const Message& m : got) {
            if (m.cmd == cmd) {
                found.push_back(m.params);
            }
        }
        return found;
    }
    [[nodiscard]] size_t Count(const std::string& cmd) const { return All(cmd).size(); }
    [[nodiscard]] std::optional<ParamObject> Last(const std::string& cmd) const {
        auto all = All(cmd);
        if (all.empty()) {
            return std::nullopt;
        }
        return all.back();
    }
    // The commands received from index on.
    [[nodiscard]] std::vector<std::string> CommandsFrom(size_t from) const {
        std::vector<std::string> cmds;
        for (size_t i = from; i < got.size(); ++i) {
            cmds.push_back(got[i].cmd);
        }
        return cmds;
    }

    // An open turn may belong to another seat, since every g.3 received is kept, so having one is
    // not enough: its seat must be ours.
    [[nodiscard]] bool OnTurn() const { return turn.has_value() && turn->GetInt("p") == seat; }

    // A legal play: the named card or the lowest card on a lead, the first beating play of the
    // same kind for a single, pair or triple, else a pass.
    ParamObject Choose() const {
        // Needs an open turn and, on a lead without a named card, a hand that is not empty;
        // neither is checked here.
        ParamObject play;
        play.PutInt("p", seat);
        // A turn that offers no pass has to be played, so it is handled as a lead even when
        // isNewTurn is not set.
        const bool lead = turn->GetBool("isNewTurn") || !HasPass();
        std::vector<std::string> sorted = Sorted(hand);
        if (lead) {
            const std::string card =
                turn->GetUtfString("sc").empty() ? sorted.front() : turn->GetUtfString("sc");
            play.PutInt("a", 1).PutInt("th", 1).PutUtfStringArray("c", {card});
            return play;
        }
        // lastKind is the th value of the last play and doubles as the rules' HandCardType. Above
        // 3 the driver does not look for an answer and passes, even if the hand could beat the
        // play.
        if (lastKind >= 1 && lastKind <= 3) {
            krvo::VaildCard search(hand, static_cast<krvo::HandCardType>(lastKind), lastCards);
            const auto& found = search.SuggestCardRaws();
            // A suggestion with another number of cards than the play to beat is dropped, which
            // leads to the pass below. Against a pair, for instance, just a suggestion of two
            // cards is used.
            if (!found.empty() && found.size() == lastCards.size()) {
                std::vector<std::string> names;
                for (const krvo::Card* card : found) {
                    names.push_back(card->Name());
                }
                // Sorted because Take compares the server's echo with this list card by card, in
                // order.
                play.PutInt("a", 1).PutInt("th", lastKind).PutUtfStringArray("c", Sorted(names));
                return play;
            }
        }
        play.PutInt("a", 0);
        return play;
    }

    // The play is recorded before it is sent, so it is there when the echo arrives. Clearing the
    // turn at once makes OnTurn false until the next g.3, so a loop over the drivers cannot play
    // the same turn twice.
    void Act() {
        ParamObject play = Choose();
        sentPlays.push_back(play);
        Send("g.4", play);
        turn.reset();
    }

    // The play to beat: its kind and cards, set by any seat's g.4 that plays cards. Zero and an
    // empty list mean that nothing has been played since the last g.1.
    int32_t lastKind = 0;
    std::vector<std::string> lastCards;

private:
    // Action 0 in the turn's "ap" list is the pass, the same value that "a" carries in a g.4.
    [[nodiscard]] bool HasPass() const {
        const auto& actions = turn->GetIntArray("ap");
        return std::find(actions.begin(), actions.end(), 0) != actions.end();
    }

    // Lowest card first by the game's own order, which makes front() the lowest card of a hand.
    // The names must be known to the card storage, because the looked-up cards are dereferenced.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        auto& deck = krvo::CardStorage::Instance();
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return krvo::CardHelper::CompairCard(*deck.GetCard(a), *deck.GetCard(b)) < 0;
        });
        return names;
    }

    // Keeps the driver's picture of the table in step with the server. Commands not named here
    // stay in got and change nothing else.
    void Take(const std::string& cmd, const ParamObject& params) {
        if (cmd == "t.1") {
            tableId = params.GetInt("ti");
        } else if (cmd == "t.3" && params.GetBool("m")) {
            // Only a t.3 with "m" set gives the driver its seat, so those about other players do
            // not overwrite it.
            seat = params.GetInt("p");
        } else if (cmd == "t.2") {
            seat = -1;
            tableId = -1;
            turn.reset();
        } else if (cmd == "g.2") {
            hand = params.GetUtfStringArray("c");
        } else if (cmd == "g.11") {
            // Like g.2, this replaces the whole hand, so cards the driver still held locally do
            // not linger.
            hand = params.GetUtfStringArray("c");
        } else if (cmd == "g.3") {
            turn = params;
        } else if (cmd == "g.4") {
            // A play by any seat closes the open turn, including one that the server made for a
            // player.
            turn.reset();
            const int32_t who = params.GetInt("p");
            if (who == seat && !sentPlays.empty()) {
                const ParamObject& sent = sentPlays.back();
                // Compares the action and the cards, not the kind. If the driver sent cards (a is
                // 1) and the echo is a pass (a is 0), the echo is kept in refusedEchoes. Act fills
                // sentPlays; a g.4 sent by hand is compared with the last play recorded there.
                if (sent.GetInt("a") != params.GetInt("a") ||
                    sent.GetUtfStringArray("c") != params.GetUtfStringArray("c")) {
                    refusedEchoes.push_back(params.ToString());
                }
            }
            // A pass leaves the last play as it is, so the next seat still has the same cards to
            // beat.
            if (params.GetInt("a") == 1) {
                lastKind = params.GetInt("th");
                lastCards = params.GetUtfStringArray("c");
                if (who == seat) {
                    // Cards leave the hand on the server's echo and not when they are sent, so a
                    // play that was refused or replaced does not put the hand wrong.
                    for (const std::string& card : lastCards) {
                        std::erase(hand, card);
                    }
                }
            }
        } else if (cmd == "g.1") {
            lastKind = 0;
            lastCards.clear();
        }
    }
};

// The store's chips and chip ledger as the table tests set and read them.
inline void SetStoreChips(devserver::WebServiceStore& store, const std::string& accountId,
                          int64_t chips) {
    // Writes the balance straight into the account and adds no ledger row, so LedgerSum does not
    // include chips set this way. The numbers in the SQL tie the values to their places: ?1 is the
    // account although it stands last.
    auto& db = store.Db();
    auto lock = db.Lock();
    devserver::Statement s(db, "UPDATE accounts SET chips = ?2 WHERE id = ?1");
    s.Bind(1, accountId).Bind(2, chips).Run();
}
inline int64_t StoreLedgerSum(devserver::WebServiceStore& store, const std::string& accountId) {
    auto& db = store.Db();
    auto lock = db.Lock();
    // SUM over no rows is NULL in SQL; COALESCE turns it into 0 for an account without entries.
    devserver::Statement s(
        db, "SELECT COALESCE(SUM(change), 0) FROM chip_ledger WHERE account_id = ?1");
    s.Bind(1, accountId);
    // An aggregate without GROUP BY gives exactly one row, so a single step is enough.
    s.Step();
    return s.Int(0);
}

// A driver for the account of a device-login reply, with its chips set in the store; not yet
// connected.
inline std::unique_ptr<Driver> DriverFor(const Json& reply, devserver::WebServiceStore& store,
                                         int64_t chips) {
    auto driver = std::make_unique<Driver>();
    // at() throws if the login reply lacks the id or the token, so a failed login stops here and
    // not later at the realtime server.
    driver->accountId = reply.at("userId").get<std::string>();
    driver->token = reply.at("accessToken").get<std::string>();
    SetStoreChips(store, driver->accountId, chips);
    driver->Attach();
    return driver;
}

// Stacks the card zone on the web service: the zone uses the table backend, and the backend uses
// the web server. The zone's clock stands still between calls to Step, so timers fire when a test
// asks for it.
class TableServerTest : public wstest::ServerTest {
protected:
    void SetUp() override {
        wstest::ServerTest::SetUp();
        // Has to exist before StartRealtime, which hands its address to the zone.
        backend = std::make_unique<devserver::WebServiceTableBackend>(*server);
        StartRealtime();
    }
    // Takes things down in the reverse order of their use: clients first, then the realtime server
    // with the zone that points to the backend, then the backend that refers to the web server,
    // and that server last.
    void TearDown() override {
        for (auto& driver : drivers) {
            driver->client.Disconnect();
        }
        drivers.clear();
        realtime.reset();
        backend.reset();
        wstest::ServerTest::TearDown();
    }

    // Tests may change the settings before StartRealtime (call it again after Stop).
    virtual void Adjust(devserver::CardZoneSettings&) {}

    void StartRealtime() {
        devserver::RealtimeServerSettings settings;
        // Port 0 lets the system pick a free port; LogIn asks the running server which one it got.
        settings.port = 0;
        settings.tickInterval = std::chrono::milliseconds(0);  // the tests step the clock
        realtime = std::make_unique<devserver::RealtimeServer>(settings, server->Verifier());
        devserver::CardZoneSettings zoneSettings;
        zoneSettings.seed = 20;  // the same deals every run
        zoneSettings.clock = [this] {
            return clock.NowMs();
        };
        // Comes after the defaults, so an override can replace the seed or the clock as well.
        Adjust(zoneSettings);
        auto extension =
            std::make_unique<devserver::CardZoneExtension>(backend.get(), zoneSettings);
        // The raw pointer is taken before the move gives the extension to the server. It is good
        // for as long as that server lives, and each StartRealtime sets it anew.
        zone = extension.get();
        realtime->SetZoneExtension("krvo", std::move(extension));
        ASSERT_TRUE(realtime->Start());
    }

    void SetChips(const std::string& accountId, int64_t chips) {
        SetStoreChips(server->Store(), accountId, chips);
    }
    int64_t Chips(const std::string& accountId) {
        // Reads the stored balance; the account must exist, because the lookup is dereferenced
        // unchecked.
        return server->Store().AccountById(accountId)->chips;
    }
    int64_t LedgerSum(const std::string& accountId) {
        return StoreLedgerSum(server->Store(), accountId);
    }

    // Counts rows where LedgerSum adds amounts: a win of 500 and a loss of 500 give a sum of 0 but
    // two entries.
    int64_t LedgerEntries(const std::string& accountId) {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "SELECT COUNT(*) FROM chip_ledger WHERE account_id = ?1");
        s.Bind(1, accountId);
        s.Step();
        return s.Int(0);
    }

    // A driver signed in to the web service (by a new device) and to the zone.
    Driver& Sign(const std::string& device, int64_t chips = 50'000) {
        // This web connection ends with the function; the driver goes on with the token alone.
        // Tests that need web pushes have to keep a client of their own.
        auto web = Connect();
        const Json reply = web->DeviceLogin(device);
        // The driver goes into the list before LogIn, because PumpAll serves just the clients
        // found there and the login would otherwise wait in vain.
        drivers.push_back(DriverFor(reply, server->Store(), chips));
        LogIn(*drivers.back());
        return *drivers.back();
    }

    void LogIn(Driver& driver) {
        bool connected = false;
        bool loggedIn = false;
        // Both handlers are in place before Connect, so neither answer can slip by.
        auto c = driver.client.ConnectionHandler.Subscribe(
            [&](bool ok, const std::string&) { connected = ok; });
        auto l = driver.client.LoginHandler.Subscribe(
            [&](const platform::RealtimeLogin&) { loggedIn = true; });
        platform::RealtimeSettings settings;
        settings.port = realtime->Port();
        settings.zone = "krvo";
        driver.client.Connect(settings);
        ASSERT_TRUE(PumpAll([&] { return connected; }));
        // Sent once the connection stands; the two waits keep the steps in order.
        driver.client.Login(driver.accountId, driver.token, "krvo");
        ASSERT_TRUE(PumpAll([&] { return loggedIn; }));
    }

    // Serves every driver on each round, not just the one being waited for, so messages to the
    // others are taken in meanwhile. The condition is tested after the events of that round.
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
        realtimetest::Sync(drivers,
                           [this](const std::function<bool()>& done) { return PumpAll(done); });
    }

    // Moves the clock on and runs the timers that came due, then waits for what they sent.
    void Step(int64_t ms) {
        // The clock moves and the timers run inside one Execute call, so the server does no other
        // work between the new time and the timers due at it.
        realtime->Execute([&](devserver::RealtimeServer& s) {
            clock.Advance(ms);
            zone->RunDue(s);
        });
        Sync();
    }

    // T has to be named by the caller, since it cannot be deduced from a lambda. The value is read
    // right after Execute, which relies on the callback having run by then. Return copies, not
    // pointers into the zone, whose state goes on changing.
    template <typename T>
    T OnServer(const std::function<T(const devserver::CardZoneExtension&)>& read) {
        std::optional<T> value;
        realtime->Execute([&](devserver::RealtimeServer&) { value = read(*zone); });
        return *value;
    }

    static ParamObject Obj(std::initializer_list<std::pair<const char*, int32_t>> ints) {
        ParamObject o;
        for (const auto& [key, value] : ints) {
            o.PutInt(key, value);
        }
        return o;
    }

    // Declared ahead of the realtime server and so destroyed after it, because the zone's clock
    // callback reads it.
    devserver::SteppedClock clock;
    std::unique_ptr<devserver::WebServiceTableBackend> backend;
    std::unique_ptr<devserver::RealtimeServer> realtime;
    // Not owned; it points into the extension held by the realtime server.
    devserver::CardZoneExtension* zone = nullptr;
    std::vector<std::unique_ptr<Driver>> drivers;
};

}  // namespace tabletest
