// The local server's dice rooms with 100 betting realtime clients in rooms of seven and phases
// of no length, the stakes and payouts settled in the web service's ledger: rounds settled and
// messages received per second, heap allocations per round (all threads). One benchmark
// iteration is one round of every room: the rooms are ticked one phase at a time and each tick
// waits until every client has heard its phase (and, after the betting time, every bet).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "devserver/realtime/BauCuaRoomExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/realtime/RealtimeClient.h"

namespace {

constexpr int kPlayers = 100;
// 100 players do not divide evenly by seven: they fill 14 rooms, and a fifteenth holds the last
// two.
constexpr int kSeats = 7;

// One simulated client with the counters that World's wait conditions read. Its handlers capture
// this, so a Player must stay at one address after Attach; World therefore keeps each behind a
// unique_ptr.
struct Player {
    platform::RealtimeClient client;
    std::string accountId;
    std::string token;
    std::string roomName;
    bool loggedIn = false;
    bool joined = false;
    int64_t phases = 0;   // gn.1 to gn.8 heard
    int64_t actions = 0;  // gn.10 heard
    int64_t settled = 0;  // gn.7 heard
    int64_t messages = 0;
    std::mt19937 random;

    void Attach() {
        client.LoginHandler.Add([this](const platform::RealtimeLogin&) { loggedIn = true; });
        client.RoomJoinHandler.Add([this](const platform::Room&) { joined = true; });
        client.ExtensionResponseHandler.Add(
            [this](const std::string& cmd, const platform::ParamObject&, const platform::Room*) {
                ++messages;
                // Bets leave before the phase count below. Counted as phases, they would let
                // TickPhase return before the client had heard the real one.
                if (cmd == "gn.10") {
                    ++actions;
                    return;
                }
                if (cmd.rfind("gn.", 0) != 0) {
                    return;
                }
                ++phases;
                if (cmd == "gn.7") {
                    ++settled;
                }
                // Each client answers this command with a single bet, sent from inside the
                // handler, so the bets are already on their way while TickPhase still waits for
                // other clients.
                if (cmd == "gn.4") {
                    platform::ParamObject bet;
                    // Both bounds are included, giving six possible values. The generator is
                    // seeded with the player's index, so each player repeats its own sequence from
                    // run to run.
                    bet.PutInt("betType", std::uniform_int_distribution<int32_t>(0, 5)(random))
                        .PutLong("bet", 1'000)
                        .PutUtfString("currencyType", "CHIP");
                    client.SendExtensionRequest("gn.10", bet, client.LastJoinedRoom());
                }
            });
    }
};

// Owns both servers, the backend between them and all clients. SeatEveryone must succeed before
// the first TickPhase, because the phase count it leaves behind is the base that TickPhase counts
// from.
class World {
public:
    World() {
        // The process id in the name keeps two benchmark processes running at once out of each
        // other's data.
        _folder = std::filesystem::temp_directory_path() /
                  ("krvo-bench-dice-" + std::to_string(::getpid()));
        devserver::WebServiceOptions options;
        options.port = 0;
        options.dataDir = _folder;
        _web = std::make_unique<devserver::WebServiceServer>(options);
        _web->Start();
        _backend = std::make_unique<devserver::WebServiceTableBackend>(*_web);
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.tickInterval = std::chrono::milliseconds(0);  // ticked by the benchmark
        _realtime = std::make_unique<devserver::RealtimeServer>(settings, _web->Verifier());
        devserver::BauCuaSettings dice;
        // With every length 0 and a clock that stands at 0, no phase has to wait for time to pass;
        // the pace comes from TickPhase alone.
        dice.roundStartMs = dice.shuffleMs = dice.betTimeMs = dice.readyMs = dice.openMs =
            dice.showResultMs = dice.roundEndMs = 0;
        dice.clock = [] {
            return int64_t{0};
        };
        dice.seed = 7;
        devserver::BauCuaRoomExtension::Register(*_realtime, *_backend, dice);
        _realtime->Start();
    }
    ~World() {
        // The clients go before the server they talk to, the realtime server before the backend it
        // was given, and the backend before the web service it refers to. The players need the
        // explicit clear: as the first member declared they would otherwise be destroyed last. The
        // folder is removed once nothing uses it.
        players.clear();
        _realtime.reset();
        _backend.reset();
        _web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // Delivers queued work and client events on the calling thread until done holds. It spins
    // without sleeping, so no sleep interval is added to the timed rounds. The 30 s limit applies
    // to each call, and a condition that already holds returns true without delivering anything.
    bool Pump(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            engine::MainThread::Drain();
            for (auto& player : players) {
                player->client.ProcessEvents();
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
        }
        return true;
    }

    // Works in stages, each waiting for all the players it concerns: connect, log in, create and
    // join rooms, then hear a first phase. A stage that times out returns false and leaves the
    // rest undone.
    bool SeatEveryone() {
        auto& store = _web->Store();
        for (int i = 0; i < kPlayers; ++i) {
            auto player = std::make_unique<Player>();
            const devserver::AccountRecord account = store.CreateAccount(
                "bench-dice-" + std::to_string(i), std::nullopt, "", "Player " + std::to_string(i));
            {
                // The inner block holds the database lock for this one statement and releases it
                // before CreateSession uses the store. At 1'000 chips a bet and one bet a round,
                // the balance covers a thousand million lost rounds, so no player runs out.
                auto lock = store.Db().Lock();
                devserver::Statement s(store.Db(), "UPDATE accounts SET chips = ?2 WHERE id = ?1");
                s.Bind(1, account.id).Bind(2, int64_t{1'000'000'000'000}).Run();
            }
            player->accountId = account.id;
            player->token = store.CreateSession(account.id);
            player->random.seed(static_cast<uint32_t>(i));
            // Attached before connecting, so that no event can arrive without its handler.
            player->Attach();
            platform::RealtimeSettings settings;
            settings.port = _realtime->Port();
            settings.zone = "krvo";
            player->client.Connect(settings);
            players.push_back(std::move(player));
        }
        if (!Pump([&] {
                for (auto& p : players) {
                    if (!p->client.IsConnected()) {
                        return false;
                    }
                }
                return true;
            })) {
            return false;
        }
        for (auto& p : players) {
            p->client.Login(p->accountId, p->token, "krvo");
        }
        if (!Pump([&] {
                for (auto& p : players) {
                    if (!p->loggedIn) {
                        return false;
                    }
                }
                return true;
            })) {
            return false;
        }
        // Takes the players in steps of seven: first runs 0, 7, 14 up to 98, and 98 / 7 names the
        // last room bench-room-14, with players 98 and 99.
        for (size_t first = 0; first < players.size(); first += kSeats) {
            const std::string name = "bench-room-" + std::to_string(first / kSeats);
            platform::RoomSettings settings;
            settings.name = name;
            settings.isGame = true;
            settings.maxUsers = kSeats;
            settings.extension = {devserver::BauCuaRoomExtension::EXTENSION_ID,
                                  devserver::BauCuaRoomExtension::EXTENSION_CLASS};
            settings.variables = {{"tableType", platform::ParamValue(std::string("chip"))},
                                  {"gameType", platform::ParamValue(std::string("baucua"))},
                                  {"isPublic", platform::ParamValue(true)}};
            Player& creator = *players[first];
            creator.client.CreateRoom(settings, true, nullptr);
            // The others join by name, so the room has to exist before they ask for it.
            if (!Pump([&] { return creator.joined; })) {
                return false;
            }
            for (size_t i = first + 1; i < std::min(players.size(), first + kSeats); ++i) {
                players[i]->client.JoinRoom(name);
            }
            rooms.push_back(first);
        }
        if (!Pump([&] {
                for (auto& p : players) {
                    if (!p->joined) {
                        return false;
                    }
                }
                return true;
            })) {
            return false;
        }
        for (auto& p : players) {
            p->client.SendExtensionRequest("tn.5", {}, p->client.LastJoinedRoom());
        }
        // Ends with at least one phase heard by every client, which is the 1 in TickPhase's
        // condition.
        return Pump([&] {
            for (auto& p : players) {
                if (p->phases < 1) {
                    return false;
                }
            }
            return true;
        });
    }

    // One phase of every room; false when a client did not hear it in time.
    bool TickPhase() {
        _realtime->Execute([](devserver::RealtimeServer& s) { s.TickRooms(); });
        ++_ticks;
        return Pump([&] {
            for (auto& p : players) {
                // Compares running totals: after the first tick each client must have heard two
                // phases, the one from seating and the new one. This relies on a tick bringing
                // each client exactly one phase command.
                if (p->phases < _ticks + 1) {
                    return false;
                }
            }
            return true;
        });
    }

    // Every bet of the rounds so far has been heard by every client.
    bool BetsHeard(int64_t rounds) {
        return Pump([&] {
            for (size_t r = 0; r < rooms.size(); ++r) {
                const size_t first = rooms[r];
                // Every client hears the bets of its whole room, its own included. After three
                // rounds a client in a room of seven must have heard 21, and one in the last room
                // of two must have heard 6, so the size is worked out per room.
                const size_t size = std::min(players.size(), first + kSeats) - first;
                for (size_t i = first; i < first + size; ++i) {
                    if (players[i]->actions < rounds * static_cast<int64_t>(size)) {
                        return false;
                    }
                }
            }
            return true;
        });
    }

    std::vector<std::unique_ptr<Player>> players;
    std::vector<size_t> rooms;  // the first player of each

private:
    std::filesystem::path _folder;
    std::unique_ptr<devserver::WebServiceServer> _web;
    std::unique_ptr<devserver::WebServiceTableBackend> _backend;
    std::unique_ptr<devserver::RealtimeServer> _realtime;
    int64_t _ticks = 0;
};

void BettingRounds(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    // Pump drains the main-thread queue from this thread, so the binding comes before World is
    // built.
    engine::MainThread::BindToCurrentThread();
    World world;
    if (!world.SeatEveryone()) {
        state.SkipWithError("the players could not all be seated");
        return;
    }
    // The rooms began at RoundStart: one tick reaches Shuffle, the next the betting time.
    int64_t rounds = 0;
    int64_t settledBefore = 0;
    int64_t messagesBefore = 0;
    // Messages received while seating are taken off the total later, so the rate covers the timed
    // rounds only.
    for (auto& p : world.players) {
        messagesBefore += p->messages;
    }
    const auto startAllocations = bench::Allocations();
    for (auto _ : state) {
        // Shuffle, BetTime, then every bet in, Ready, Open, ShowResult, RoundEnd, RoundStart.
        bool ok = world.TickPhase() && world.TickPhase() && world.BetsHeard(rounds + 1);
        // Five more ticks complete the seven phases of a round. The bets were awaited first,
        // because the next tick ends the betting time. Testing ok stops at the first failure
        // instead of spending another 30 s on each remaining phase.
        for (int i = 0; ok && i < 5; ++i) {
            ok = world.TickPhase();
        }
        if (!ok) {
            state.SkipWithError("a client did not hear its phase");
            return;
        }
        ++rounds;
    }
    int64_t settled = 0;
    int64_t messages = 0;
    // One client speaks for each room, since all its members hear the same gn.7; adding up every
    // player would count a round of a full room seven times. Messages are summed over all players,
    // as each delivery counts.
    for (size_t first : world.rooms) {
        settled += world.players[first]->settled;
    }
    for (auto& p : world.players) {
        messages += p->messages;
    }
    settled -= settledBefore;
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    state.counters["messages/s"] = benchmark::Counter(
        static_cast<double>(messages - messagesBefore), benchmark::Counter::kIsRate);
    // Covers the servers, the clients and the waiting loop alike, as the counter is shared by all
    // threads. With no round settled the result is 0 instead of a division by zero.
    state.counters["allocs/round"] = benchmark::Counter(
        settled > 0 ? static_cast<double>(bench::Allocations() - startAllocations) /
                          static_cast<double>(settled)
                    : 0.0);
    state.counters["rooms"] = static_cast<double>(world.rooms.size());
}

// Real time is used because much of the work happens on the servers' threads, which this thread's
// CPU time would leave out; the per-second counters divide by it too.
BENCHMARK(BettingRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
