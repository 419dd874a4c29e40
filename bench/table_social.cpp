// The table's social costs: one chat line and one gift at a table of 4 players and 20 watchers
// through the local web service (the time until the last of the 24 pushes has arrived), and
// one frame of the bubble layer holding 10 bubbles at each of the four seats. Loopback only,
// bounded in count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "backend/AccountManager.h"
#include "backend/TableService.h"
#include "devserver/CardTablePresence.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/realtime/ParamArray.h"
#include "platform/realtime/ParamObject.h"
#include "table/InGameScene.h"
#include "table/TableManager.h"
#include "table/TableTemplates.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using devserver::Json;

// The first kSeated clients to log in take the seats and the remaining kWatchers watch, 24
// connections in all.
constexpr int kSeated = 4;
constexpr int kWatchers = 20;

// A blocking WebSocket client.
class SyncClient {
public:
    // Connects, upgrades to WebSocket and selects text frames, in that order. These overloads
    // throw on failure, so a client that exists is a connected one.
    explicit SyncClient(uint16_t port) : _ws(_io) {
        tcp::resolver resolver(_io);
        asio::connect(_ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        _ws.handshake("127.0.0.1", "/?appId=bench");
        _ws.text(true);
    }
    void Send(const Json& request) { _ws.write(asio::buffer(request.dump())); }
    // Reads frames until one matches.
    Json ReadUntil(const std::function<bool(const Json&)>& match) {
        // Blocks until a match arrives or the read throws. Frames that do not match are dropped
        // for good, so callers must wait for what they need in the order it comes.
        for (;;) {
            // A new buffer for each read, because read appends to what the buffer already holds
            // and two frames together would not parse.
            beast::flat_buffer buffer;
            _ws.read(buffer);
            // With exceptions turned off, bad text gives a discarded value, which is not an object
            // and is skipped below.
            Json frame = Json::parse(beast::buffers_to_string(buffer.cdata()), nullptr, false);
            if (frame.is_object() && match(frame)) {
                return frame;
            }
        }
    }
    // The reply is recognised by its requestId, so the request must carry one, as those made by
    // Table::Request do. Pushes that arrive ahead of the reply are lost.
    Json Call(const Json& request) {
        Send(request);
        return ReadUntil([&](const Json& f) {
            return f.value("requestId", std::string()) == request["requestId"];
        });
    }

private:
    // Declared before _ws, which is built on it and must be destroyed first.
    asio::io_context _io;
    beast::websocket::stream<tcp::socket> _ws;
};

// A real local server with 24 logged-in clients around one card table. The person at an index in
// people has the account at the same index in ids.
struct Table {
    std::filesystem::path folder;
    std::unique_ptr<devserver::WebServiceServer> server;
    std::vector<std::unique_ptr<SyncClient>> people;
    std::vector<std::string> ids;
    int counter = 0;

    Table() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        // Puts the engine's clock on a fixed value; the chat benchmark moves it by hand and the
        // destructor gives it back to the system.
        engine::Clock::Set(1'800'000'000'000);
        // The process id keeps two runs at the same time from sharing a data folder.
        folder = std::filesystem::temp_directory_path() /
                 ("krvo-bench-table-social-" + std::to_string(::getpid()));
        devserver::WebServiceOptions options;
        // Port 0 lets the system choose a free port, which the clients then read from the running
        // server.
        options.port = 0;
        options.dataDir = folder;
        // Set so high that the request limits do not hold back the rounds, which all come from one
        // sender.
        options.requestsPerSecond = 1e9;
        options.requestBurst = 1e9;
        server = std::make_unique<devserver::WebServiceServer>(options);
        server->Start();
        for (int i = 0; i < kSeated + kWatchers; ++i) {
            people.push_back(std::make_unique<SyncClient>(server->Port()));
            Json login = people.back()->Call(Request(".DeviceAuthenticationRequest",
                                                     {{"deviceId", "bench-" + std::to_string(i)}}));
            ids.push_back(login.value("userId", std::string()));
        }
        devserver::CardTablePresence presence;
        presence.tableId = 1;
        // Indexes 0 to 3 sit and 4 to 23 watch.
        presence.seated.assign(ids.begin(), ids.begin() + kSeated);
        presence.watchers.assign(ids.begin() + kSeated, ids.end());
        // The presence is captured by value because the server calls this after the constructor
        // has returned. An account that is not at the table gets no presence.
        server->SetCardTables([presence](const std::string& accountId) {
            return presence.Holds(accountId) ? std::optional(presence) : std::nullopt;
        });
        auto& db = server->Store().Db();
        // Held to the end of the constructor. The statement is declared after it, so it is
        // destroyed while the lock is still held.
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2 WHERE id = ?1");
        // The first account sends in every round, and a very large balance keeps its chips from
        // running out during the rounds.
        s.Bind(1, ids[0]).Bind(2, int64_t{1'000'000'000'000}).Run();
    }
    // The clients go before the server, and the server before the folder that holds its data.
    // Removal takes an error code because an exception leaving a destructor would end the process.
    ~Table() {
        server->SetCardTables({});
        people.clear();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        engine::Clock::UseSystem();
    }

    // Takes the members by value, so the caller's object is unchanged. One counter serves all the
    // clients: the 24 logins use r1 to r24, and the first event is r25.
    Json Request(const std::string& cls, Json members) {
        members["@class"] = cls;
        members["requestId"] = "r" + std::to_string(++counter);
        return members;
    }
    Json Event(const std::string& key, Json members) {
        members["eventKey"] = key;
        return Request(".LogEventRequest", std::move(members));
    }

    // Sends from the first seat and waits until every one of the 24 has the push.
    void Round(const Json& request, const std::string& pushKey) {
        // Checks both the class and the key, so that the sender skips the direct reply to its own
        // request, and any other push, while it waits.
        const auto isPush = [&](const Json& f) {
            return f.value("@class", "") == ".ScriptMessage" &&
                   f.value("messageKey", "") == pushKey;
        };
        people[0]->Send(request);
        // Reading one after another still gives the time to the last arrival: pushes for the later
        // people wait in their sockets while the earlier ones are read. The sender is waited for
        // as well.
        for (auto& person : people) {
            person->ReadUntil(isPush);
        }
    }
};

void ChatLineToAFullTable(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // Past the sender's chat allowance, as a player typing at a human pace.
        engine::Clock::AdvanceMs(1'000);
        table.Round(table.Event("room_chat", {{"message", "Xin chào cả bàn!"}}), "room_chat_msg");
    }
    state.counters["receivers"] = kSeated + kWatchers;
}
BENCHMARK(ChatLineToAFullTable)->Unit(benchmark::kMicrosecond)->Iterations(200);

void GiftToAFullTable(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // The gift goes to the second seat alone, yet the round ends only when all 24 have the
        // push.
        table.Round(table.Event("room_gift_send", {{"giftId", "gift_rose"},
                                                   {"toPlayerIds", Json::array({table.ids[1]})}}),
                    "send_ingame_gift_msg");
    }
    state.counters["receivers"] = kSeated + kWatchers;
}
BENCHMARK(GiftToAFullTable)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The table scene with four people seated and 10 bubbles at each seat.
void BubbleLayerFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    platform::PreferenceStore::UseFile(std::filesystem::temp_directory_path() /
                                       "krvo-bench-bubbles.sqlite");
    engine::Engine core{engine::ClockKind::Manual};
    // A fixed seed gives the same random choices in every run, so that runs can be compared.
    engine::Random::Seed(3);
    krvo::RegisterTableTemplates();
    // The same id as in the join record for seat 0 below, which makes that seat the local
    // account's.
    krvo::AccountManager::Instance().MyAccount.id = "p0";
    krvo::TableManager& tables = krvo::TableManager::Instance();
    // The table and its free seats are known before the scene is built on them.
    tables.OnReponseExtension(krvo::TableManager::CMD_JOIN,
                              platform::ParamObject().PutInt("ti", 1).PutBoolArray(
                                  "availableSeat", {true, true, true, true}));
    engine::RectTransform& root = engine::CreateUiObject("InGame");
    root.SetSizeDelta({1280, 720});
    root.Object().AddComponent<engine::Canvas>();
    krvo::BuildInGameScene(root.Object());
    core.Step();
    core.Step();
    platform::ParamArray records;
    // Starts at 1: these are the other three people, and seat 0 arrives by the join command below.
    for (int32_t seat = 1; seat < 4; ++seat) {
        records.AddParamObject(platform::ParamObject()
                                   .PutInt("p", seat)
                                   .PutUtfString("i", "p" + std::to_string(seat))
                                   .PutUtfString("n", "P" + std::to_string(seat))
                                   .PutLong("c", 1000));
    }
    tables.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT,
                              platform::ParamObject().PutParamArray("ps", std::move(records)));
    tables.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, platform::ParamObject()
                                                                       .PutInt("p", 0)
                                                                       .PutUtfString("i", "p0")
                                                                       .PutUtfString("n", "P0")
                                                                       .PutBool("m", true));
    core.Step();
    auto& chat = krvo::TableService::Instance().ReceivedInGameChatHandler;
    for (int i = 0; i < 10; ++i) {
        for (int32_t seat = 0; seat < 4; ++seat) {
            // The sender's id is the one given to the seat above, which ties the line to its seat.
            // Ten lines for each of four seats make 40.
            chat.Raise({"p" + std::to_string(seat), "P",
                        "Một câu chat khá dài của bàn " + std::to_string(i), 0});
        }
    }
    // The 200 frames fixed below are 200 / 60, about 3.3 s, so the bubbles raised just above
    // outlast the whole loop.
    for (auto _ : state) {
        core.Step();
    }
    // Written by hand from the loops above, not measured; it must change with them.
    state.counters["bubbles"] = 40;
}
// Within the bubbles' 4 s of life (60 frames a second).
BENCHMARK(BubbleLayerFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
