// A local realtime server on a free loopback port, real clients, and bounded waits for them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/realtime/RealtimeServer.h"
#include "platform/realtime/RealtimeClient.h"

namespace devserver::test {

// Session tokens backed by a small table: the one stand-in, for the web-service sessions.
class TableSessionVerifier : public SessionVerifier {
public:
    // The mutex is shared with Verify, so a test may add a token while another thread looks one
    // up. Adding a token a second time replaces its account.
    void Add(const std::string& token, VerifiedAccount account) {
        std::lock_guard lock(_mutex);
        _accounts[token] = std::move(account);
    }

    std::optional<VerifiedAccount> Verify(std::string_view token) override {
        std::lock_guard lock(_mutex);
        // The map is keyed by std::string with the default ordering, which cannot search by
        // string_view, so the token is copied into a string first.
        auto it = _accounts.find(std::string(token));
        if (it == _accounts.end()) {
            return std::nullopt;
        }
        // The copy is made while the lock is still held, so the caller's account does not change
        // if Add replaces the entry later.
        return it->second;
    }

private:
    std::mutex _mutex;
    std::map<std::string, VerifiedAccount> _accounts;
};

// Echoes every request back under the same command, to the sender only; "boom" throws.
class EchoExtension : public RealtimeExtension {
public:
    void OnRequest(RealtimeServer& server, const RealtimeUser& sender, const std::string& cmd,
                   const platform::ParamObject& params, const platform::Room* room) override {
        // The throw comes before Send, so a "boom" request gets no echo from this extension.
        if (cmd == "boom") {
            throw std::runtime_error("boom");
        }
        // The reply keeps the scope of the request: one made in room 5 is sent with room id 5, and
        // one with a null room is sent with no room id.
        server.Send(cmd, params, {sender.Id()},
                    room ? std::optional<int32_t>(room->id) : std::nullopt);
    }
};

// Collects what a client hands out.
struct ClientLog {
    // Each handler adds one name here and its payload to its own vector. This is the only record
    // of how different kinds of event interleave, for example "connection", "login", "join".
    std::vector<std::string> order;  // event names in the order raised
    std::vector<bool> connections;
    std::vector<std::string> lost;
    std::vector<platform::RealtimeLogin> logins;
    std::vector<std::pair<int16_t, std::string>> loginErrors;
    std::vector<std::pair<std::string, platform::ParamObject>> responses;
    // Filled together with responses, so the same index in both describes one response; nullopt
    // marks a response that came without a room.
    std::vector<std::optional<int32_t>> responseRooms;
    std::vector<platform::Room> joined;
    std::vector<std::pair<int16_t, std::string>> joinErrors;
    std::vector<std::pair<int16_t, std::string>> createErrors;
    std::vector<platform::Room> added;
    std::vector<platform::Room> left;
    std::vector<std::vector<platform::Room>> found;
    std::vector<std::vector<std::string>> roomVariableChanges;
    std::vector<std::vector<std::string>> userVariableChanges;
    std::vector<int32_t> pings;

    // The handlers keep a pointer to this log, so it must stay at the same address and be alive
    // whenever the client raises an event.
    void Attach(platform::RealtimeClient& client);
};

inline void ClientLog::Attach(platform::RealtimeClient& client) {
    client.ConnectionHandler.Add([this](bool ok, const std::string&) {
        order.push_back("connection");
        connections.push_back(ok);
    });
    client.ConnectionLostHandler.Add([this](const std::string& reason) {
        order.push_back("lost");
        lost.push_back(reason);
    });
    client.LoginHandler.Add([this](const platform::RealtimeLogin& login) {
        order.push_back("login");
        logins.push_back(login);
    });
    client.LoginErrorHandler.Add([this](int16_t code, const std::string& text) {
        order.push_back("loginError");
        loginErrors.emplace_back(code, text);
    });
    client.ExtensionResponseHandler.Add([this](const std::string& cmd,
                                               const platform::ParamObject& params,
                                               const platform::Room* room) {
        order.push_back("response");
        responses.emplace_back(cmd, params);
        // Only the id is copied out, so the log never holds on to the room pointer after the
        // callback ends.
        responseRooms.push_back(room ? std::optional<int32_t>(room->id) : std::nullopt);
    });
    client.RoomJoinHandler.Add([this](const platform::Room& room) {
        order.push_back("join");
        joined.push_back(room);
    });
    client.RoomJoinErrorHandler.Add([this](int16_t code, const std::string& text) {
        order.push_back("joinError");
        joinErrors.emplace_back(code, text);
    });
    client.RoomCreateErrorHandler.Add([this](int16_t code, const std::string& text) {
        order.push_back("createError");
        createErrors.emplace_back(code, text);
    });
    client.RoomAddHandler.Add([this](const platform::Room& room) {
        order.push_back("add");
        added.push_back(room);
    });
    client.RoomLeaveHandler.Add([this](const platform::Room& room) {
        order.push_back("leave");
        left.push_back(room);
    });
    client.FindRoomsResultHandler.Add([this](const std::vector<platform::Room>& rooms) {
        order.push_back("found");
        found.push_back(rooms);
    });
    // Only the changed names are kept; the room they belong to is dropped, so a test with several
    // rooms cannot tell them apart from this log.
    client.RoomVariablesUpdateHandler.Add(
        [this](const platform::Room&, const std::vector<std::string>& names) {
            order.push_back("roomVariables");
            roomVariableChanges.push_back(names);
        });
    client.UserVariablesUpdateHandler.Add([this](const std::vector<std::string>& names) {
        order.push_back("userVariables");
        userVariableChanges.push_back(names);
    });
    client.PingPongHandler.Add([this](int32_t lag) {
        order.push_back("pong");
        pings.push_back(lag);
    });
}

class RealtimeFixture : public ::testing::Test {
protected:
    // An upper bound, not a delay: a wait ends as soon as its condition holds, and only a failing
    // one takes the full ten seconds.
    static constexpr std::chrono::seconds WAIT{10};

    // The braces make an empty std::function, which tests as false in StartServer, so the default
    // settings stay as they are.
    void SetUp() override { StartServer({}); }

    // A test can call this again to get a server with other settings. The new server is built
    // first, then the assignment destroys the old one, and only then does the new one start.
    void StartServer(const std::function<void(RealtimeServerSettings&)>& adjust) {
        RealtimeServerSettings settings;
        // Port 0 asks the system for a free port, so parallel runs do not collide; clients learn
        // the real one from server->Port().
        settings.port = 0;
        settings.zones = {"krvo"};
        // The adjustment runs after the defaults and can override them, but the extensions below
        // and the clients still use zone "krvo", so that zone should stay in the list.
        if (adjust) {
            adjust(settings);
        }
        // 1 << 54 is 18014398509481984, far outside 32 bits, so a balance narrowed on its way to
        // the client would show up. The int64_t{1} is needed because shifting a 32-bit int that
        // far is undefined.
        verifier.Add("token-ann", {"acc-ann", "Ann", int64_t{1} << 54, 7});
        verifier.Add("token-bob", {"acc-bob", "Bob", 5000, 1});
        verifier.Add("token-cat", {"acc-cat", "Cat", 100, 0});
        server = std::make_unique<RealtimeServer>(settings, verifier);
        server->SetZoneExtension("krvo", std::make_unique<EchoExtension>());
        // The factory ignores the room and makes a new extension on each call, so no instance is
        // shared between calls.
        server->RegisterRoomExtension("dice", "DiceRoom", [](const platform::Room&) {
            return std::make_unique<EchoExtension>();
        });
        // ASSERT_TRUE only returns from this function. When called from SetUp, the fatal failure
        // also keeps the test body from running.
        ASSERT_TRUE(server->Start());
    }

    // Reads the port from the running server, so StartServer must have succeeded before.
    platform::RealtimeSettings ClientSettings() const {
        platform::RealtimeSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server->Port();
        settings.zone = "krvo";
        return settings;
    }

    // Processes events until the condition holds or the bounded wait ends.
    static bool PumpUntil(const std::vector<platform::RealtimeClient*>& clients,
                          const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + WAIT;
        while (std::chrono::steady_clock::now() < end) {
            // Every listed client gets a turn before the condition is checked, so one condition
            // can depend on events of several clients. A client left out of the list is not
            // pumped.
            for (platform::RealtimeClient* client : clients) {
                client->ProcessEvents();
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Both parts are held by pointer, so returning or moving a Player leaves the log at the
    // address its handlers captured.
    struct Player {
        std::unique_ptr<platform::RealtimeClient> client;
        std::unique_ptr<ClientLog> log;
    };

    Player Connected() {
        Player player{std::make_unique<platform::RealtimeClient>(), std::make_unique<ClientLog>()};
        // The log is attached before Connect so that the first connection event cannot be missed.
        player.log->Attach(*player.client);
        player.client->Connect(ClientSettings());
        ClientLog& log = *player.log;
        // Any connection result ends the wait, also a failed one; the next check then demands
        // exactly one result, and that it is true.
        EXPECT_TRUE(PumpUntil({player.client.get()}, [&] { return !log.connections.empty(); }));
        EXPECT_EQ(log.connections, std::vector<bool>{true});
        return player;
    }

    Player LoggedIn(const std::string& accountId, const std::string& token) {
        Player player = Connected();
        player.client->Login(accountId, token, "krvo");
        ClientLog& log = *player.log;
        // Waiting for either answer lets a refused login fail at once on the size check instead of
        // using up the whole wait. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(PumpUntil({player.client.get()},
                              [&] { return !log.logins.empty() || !log.loginErrors.empty(); }));
        EXPECT_EQ(log.logins.size(), 1U);
        return player;
    }

    // Its mutex makes the verifier non-copyable, so the server works with this very object.
    // Declared before server, it is destroyed after it.
    TableSessionVerifier verifier;
    std::unique_ptr<RealtimeServer> server;
};

}  // namespace devserver::test
