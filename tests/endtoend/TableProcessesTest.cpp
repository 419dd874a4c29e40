// Whole games at the local backend's card tables played by separate krvo processes, each with
// its own guest account, through the real krvo-devserver and its bots: each process logs in by
// taps, sits at the same table, plays through the table scene and leaves. Their logs show each
// deal, turn and play; the hand a player sees always holds what the server dealt it less what
// the server took; the chips its seat shows at the end are the store's balance. The realtime
// connections pass through a relay, so that the test can cut them mid-game: every player comes
// back, resumes from the server's snapshot and plays on. A watcher that joins a running game
// starts from the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "ChildProcess.h"
#include "TcpRelay.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/TempFolder.h"

namespace endtoend {
namespace {

constexpr std::chrono::seconds START_BOUND{60};
// A game with its road in, deal, plays and result, on a loaded machine under the sanitizers.
constexpr std::chrono::seconds GAME_BOUND{300};

std::vector<std::string> CardsIn(const std::string& line) {
    const size_t open = line.rfind('[');
    const size_t close = line.rfind(']');
    std::vector<std::string> cards;
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return cards;
    }
    std::istringstream in(line.substr(open + 1, close - open - 1));
    for (std::string card; in >> card;) {
        cards.push_back(card);
    }
    std::sort(cards.begin(), cards.end());
    return cards;
}

// What one player's log says about its seat.
struct Seat {
    int32_t table = -1;
    int32_t seat = -1;
    std::string account;
};

std::optional<Seat> SeatOf(const ChildProcess& player) {
    static const std::regex pattern(R"(\[App\] at table (\d+) seat (\d+) as account (\S+))");
    for (const std::string& line : player.Lines()) {
        std::smatch match;
        if (std::regex_search(line, match, pattern)) {
            return Seat{std::stoi(match[1]), std::stoi(match[2]), match[3]};
        }
    }
    return std::nullopt;
}

// Replays the player's log: the server's deal or snapshot, less the own plays the server sent,
// against every hand shown at the start of an own turn. Returns the differences found.
std::vector<std::string> HandDifferences(const ChildProcess& player, int32_t seat, int* compared) {
    const std::string ownPlay = "[Game] g.4 seat " + std::to_string(seat) + " plays";
    std::multiset<std::string> held;
    std::vector<std::string> differences;
    for (const std::string& line : player.Lines()) {
        if (line.find("[Game] g.2 deal") != std::string::npos ||
            line.find("[Game] g.11 snapshot") != std::string::npos) {
            const std::vector<std::string> cards = CardsIn(line);
            held = {cards.begin(), cards.end()};
        } else if (line.find(ownPlay) != std::string::npos) {
            for (const std::string& card : CardsIn(line)) {
                if (auto it = held.find(card); it != held.end()) {
                    held.erase(it);
                } else {
                    differences.push_back("played a card not held: " + line);
                }
            }
        } else if (line.find("[Table] own turn, the hand shows") != std::string::npos) {
            ++*compared;
            const std::vector<std::string> shown = CardsIn(line);
            if (!std::equal(shown.begin(), shown.end(), held.begin(), held.end())) {
                differences.push_back(line);
            }
        }
    }
    return differences;
}

// Lines of the log after the first one holding the text.
std::vector<std::string> After(const ChildProcess& child, const std::string& text) {
    const auto& lines = child.Lines();
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
    return at == lines.end() ? std::vector<std::string>{}
                             : std::vector<std::string>(at + 1, lines.end());
}

size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

std::string Tail(const ChildProcess& child) {
    std::string text = child.Name() + " (whole log in " + child.LogFile().string() + "):\n";
    const auto& lines = child.Lines();
    for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
        text += "  " + lines[i] + "\n";
    }
    return text;
}

struct TableCase {
    const char* name;
    bool solo;
    int players;
    int games;
    bool cut;
    bool watcher;
};

// Names the case in test listings (instead of its bytes).
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class TableProcesses : public testing::TestWithParam<TableCase> {
protected:
    // bots: whether they keep a lone player company. Off where several players are to sit
    // together, so that a later login never finds the first player's table already full.
    void StartDevserver(bool bots) {
        std::vector<std::string> args{"--data-dir",
                                      (_folder.Path() / "server").string(),
                                      "--address",
                                      "127.0.0.1",
                                      "--port",
                                      "0",
                                      "--http-port",
                                      "0",
                                      "--realtime-port",
                                      "0",
                                      "--guest-chips",
                                      "1000000",
                                      "--realtime-public-port",
                                      std::to_string(relay.Port())};
        if (!bots) {
            args.emplace_back("--no-bots");
        }
        devserver = std::make_unique<ChildProcess>("krvo-devserver", KRVO_DEVSERVER_PROGRAM, args,
                                                   std::vector<std::string>{}, KRVO_SOURCE_DIR,
                                                   _folder.Path() / "devserver.log");
        ASSERT_TRUE(ChildProcess::ReadAll(
            {devserver.get()},
            [&] { return devserver->Has("realtime on") && devserver->Has("web service on"); },
            In(START_BOUND)))
            << Tail(*devserver);
        const auto port = [&](const std::string& what) {
            const std::string line = devserver->Matching(what).front();
            return static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
        };
        webPort = port("web service on");
        relay.Start(port("realtime on"));
    }

    ChildProcess& StartApp(const std::string& name, const std::vector<std::string>& table) {
        std::vector<std::string> args{"--headless",
                                      "--backend-host",
                                      "127.0.0.1",
                                      "--backend-port",
                                      std::to_string(webPort),
                                      "--guest-login",
                                      "--device-id",
                                      "device-" + name,
                                      "--seconds",
                                      "600"};
        args.insert(args.end(), table.begin(), table.end());
        const std::filesystem::path home = _folder.Path() / name;
        std::filesystem::create_directories(home);
        apps.push_back(std::make_unique<ChildProcess>(
            name, KRVO_APP_PROGRAM, args,
            std::vector<std::string>{"KRVO_DATA_DIR=" + (home / "data").string(),
                                     "KRVO_CACHE_DIR=" + (home / "cache").string()},
            KRVO_SOURCE_DIR, _folder.Path() / (name + ".log")));
        return *apps.back();
    }

    bool Read(const std::function<bool()>& done, std::chrono::seconds bound) {
        std::vector<ChildProcess*> all{devserver.get()};
        for (const auto& app : apps) {
            all.push_back(app.get());
        }
        return ChildProcess::ReadAll(all, done, In(bound));
    }

    std::string Tails() const {
        std::string text;
        for (const auto& app : apps) {
            text += Tail(*app);
        }
        return text + Tail(*devserver);
    }

    testing_support::TempFolder _folder;
    TcpRelay relay;
    std::unique_ptr<ChildProcess> devserver;
    std::vector<std::unique_ptr<ChildProcess>> apps;
    uint16_t webPort = 0;
};

TEST_P(TableProcesses, PlayersSitTogetherPlayThroughTheSceneAndLeave) {
    const TableCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartDevserver(c.players == 1));
    std::vector<std::string> table{"--play-table", "0", "--games", std::to_string(c.games)};
    if (c.solo) {
        table.emplace_back("--solo");
    }
    std::vector<ChildProcess*> players;
    for (int i = 0; i < c.players; ++i) {
        players.push_back(&StartApp("player" + std::to_string(i), table));
    }
    const auto allSeated = [&] {
        return std::all_of(players.begin(), players.end(),
                           [](const ChildProcess* p) { return SeatOf(*p).has_value(); });
    };
    ASSERT_TRUE(Read(allSeated, GAME_BOUND)) << Tails();
    const int32_t tableId = SeatOf(*players[0])->table;
    for (const ChildProcess* player : players) {
        EXPECT_EQ(SeatOf(*player)->table, tableId) << player->Name() << " sat elsewhere";
    }

    if (c.watcher) {
        StartApp("watcher", {"--watch-table", std::to_string(tableId), "--games", "1"});
    }
    if (c.cut) {
        // Mid-game: every player has seen its deal and a few plays, and the game goes on.
        ASSERT_TRUE(Read(
            [&] {
                return std::all_of(players.begin(), players.end(), [](const ChildProcess* p) {
                    const auto dealt = After(*p, "[Game] g.2 deal");
                    return Count(dealt, "[Game] g.4 seat") >= 4 && Count(dealt, "g.9") == 0;
                });
            },
            GAME_BOUND))
            << Tails();
        relay.CutAll();
        ASSERT_TRUE(Read(
            [&] {
                return std::all_of(players.begin(), players.end(), [](const ChildProcess* p) {
                    const auto away = After(*p, "[App] sent away from the table");
                    return Count(away, "[App] back at table") == 1 &&
                           Count(away, "[Game] g.11 snapshot") >= 1 &&
                           Count(away, "[Table] own turn") >= 1;
                });
            },
            GAME_BOUND))
            << Tails();
        EXPECT_EQ(relay.CutCount(), c.players);
    }
    ASSERT_TRUE(Read(
        [&] {
            return std::all_of(apps.begin(), apps.end(),
                               [](const auto& app) { return app->ExitStatus().has_value(); });
        },
        GAME_BOUND))
        << Tails();

    for (const ChildProcess* player : players) {
        SCOPED_TRACE(player->Name());
        EXPECT_EQ(player->ExitStatus(), 0) << Tail(*player);
        const Seat seat = *SeatOf(*player);
        EXPECT_GE(Count(player->Lines(), "[Game] g.2 deal"), static_cast<size_t>(c.games));
        EXPECT_GE(Count(player->Lines(), "[Game] g.3 turn of seat"), 4U);
        EXPECT_GE(Count(player->Lines(), "[Game] g.4 seat " + std::to_string(seat.seat)), 1U);
        EXPECT_GE(Count(player->Lines(), "[Game] g.9 game end"), static_cast<size_t>(c.games));
        EXPECT_FALSE(player->Has("not sysnc"));
        EXPECT_FALSE(player->Has("[Game] dropped"));
        EXPECT_TRUE(player->Has("[App] left the table after " + std::to_string(c.games)));
        int compared = 0;
        const std::vector<std::string> differences = HandDifferences(*player, seat.seat, &compared);
        EXPECT_GE(compared, 1);
        EXPECT_TRUE(differences.empty()) << differences.front();
        if (c.cut) {
            EXPECT_TRUE(player->Has("[App] sent away from the table"));
            EXPECT_GE(Count(After(*player, "[App] sent away from the table"),
                            "[Game] g.4 seat " + std::to_string(seat.seat)),
                      1U)
                << "no own play after the return";
        }
    }
    if (c.watcher) {
        const ChildProcess& watcher = *apps.back();
        SCOPED_TRACE(watcher.Name());
        EXPECT_EQ(watcher.ExitStatus(), 0) << Tail(watcher);
        EXPECT_TRUE(watcher.Has("[App] at table " + std::to_string(tableId) + " watching"));
        // A running game reaches the watcher as its snapshot; otherwise from the next deal.
        const auto& lines = watcher.Lines();
        const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[Game] g.") != std::string::npos &&
                   line.find("[Game] g.5") == std::string::npos &&
                   line.find("[Game] g.9") == std::string::npos;
        });
        ASSERT_NE(first, lines.end()) << Tail(watcher);
        EXPECT_TRUE(first->find("g.11 snapshot") != std::string::npos ||
                    first->find("g.2 deal") != std::string::npos)
            << *first;
        EXPECT_GE(Count(watcher.Lines(), "[Game] g.4 seat"), 1U);
        EXPECT_FALSE(watcher.Has("[Table] own turn"));
        EXPECT_FALSE(watcher.Has("not sysnc"));
    }

    // The chips each seat showed at the end are what the store holds.
    devserver->Stop();
    ASSERT_TRUE(Read([&] { return devserver->ExitStatus().has_value(); }, START_BOUND));
    devserver::WebServiceStore store(_folder.Path() / "server", 1);
    for (const ChildProcess* player : players) {
        SCOPED_TRACE(player->Name());
        const auto shown = player->Matching("[App] the own seat shows");
        ASSERT_FALSE(shown.empty());
        const std::string& line = shown.back();
        const size_t from = line.find("shows ") + 6;
        const int64_t chips = std::stoll(line.substr(from, line.find(' ', from) - from));
        const auto account = store.AccountById(SeatOf(*player)->account);
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(chips, account->chips);
        EXPECT_NE(account->chips, 1'000'000) << "nothing was settled";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableProcesses,
                         testing::Values(TableCase{"OnePlayerAndBots", false, 1, 1, false, false},
                                         TableCase{"FourSeatsWithACut", false, 2, 1, true, false},
                                         TableCase{"TwoSeatsWithAWatcher", true, 2, 2, false,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace endtoend
