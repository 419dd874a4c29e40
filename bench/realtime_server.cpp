// Messages per second through the local realtime server with 400 real clients on loopback:
// every client sends one extension request per round and waits for its echo. Bounded in
// clients, rounds and time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "devserver/realtime/RealtimeServer.h"
#include "platform/engine/Log.h"
#include "platform/realtime/RealtimeClient.h"

namespace {

using namespace devserver;
using platform::ParamObject;
using platform::RealtimeClient;

constexpr int CLIENTS = 400;

// Accepts whatever token it is given and builds the account from it, so clients with different
// tokens get different accounts.
class Tokens : public SessionVerifier {
public:
    std::optional<VerifiedAccount> Verify(std::string_view token) override {
        return VerifiedAccount{std::string(token), "bench", 1000, 0};
    }
};

class Echo : public RealtimeExtension {
public:
    void OnRequest(RealtimeServer& server, const RealtimeUser& sender, const std::string& cmd,
                   const ParamObject& params, const platform::Room*) override {
        // The echo keeps the command and parameters and goes to the sender alone, so 400 requests
        // bring 400 replies.
        server.Send(cmd, params, {sender.Id()});
    }
};

// Pumps each client on the calling thread and tests done after every full pass. The 30 second
// deadline is also looked at only between passes; once it is over the result is false.
bool PumpUntil(std::vector<std::unique_ptr<RealtimeClient>>& clients,
               const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        for (auto& client : clients) {
            client->ProcessEvents();
        }
        if (done()) {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

void BM_EchoThroughServer(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Tokens tokens;
    RealtimeServerSettings settings;
    // Port 0 lets the system pick a free port. The clients take the real one from server.Port(),
    // so the server has to be started before they are set up.
    settings.port = 0;
    RealtimeServer server(settings, tokens);
    server.SetZoneExtension("krvo", std::make_unique<Echo>());
    if (!server.Start()) {
        state.SkipWithError("server did not start");
        return;
    }
    std::vector<std::unique_ptr<RealtimeClient>> clients;
    size_t loggedIn = 0;
    size_t replies = 0;
    for (int i = 0; i < CLIENTS; ++i) {
        auto client = std::make_unique<RealtimeClient>();
        RealtimeClient* raw = client.get();
        // The raw pointer stays good after the unique_ptr moves into the vector, because the
        // client itself does not move. A failed connection sends no login, leaves loggedIn short
        // of 400 and ends in the timeout below.
        client->ConnectionHandler.Add([raw, i](bool ok, const std::string&) {
            if (ok) {
                raw->Login("bench-" + std::to_string(i), "bench-" + std::to_string(i), "krvo");
            }
        });
        client->LoginHandler.Add([&loggedIn](const platform::RealtimeLogin&) { ++loggedIn; });
        client->ExtensionResponseHandler.Add([&replies](const std::string&, const ParamObject&,
                                                        const platform::Room*) { ++replies; });
        platform::RealtimeSettings clientSettings;
        clientSettings.port = server.Port();
        clientSettings.zone = "krvo";
        // Connecting comes after the handlers are attached, so no event can arrive unheard.
        client->Connect(clientSettings);
        clients.push_back(std::move(client));
    }
    if (!PumpUntil(clients, [&] { return loggedIn == CLIENTS; })) {
        state.SkipWithError("clients did not log in");
        return;
    }
    const ParamObject params = ParamObject()
                                   .PutInt("p", 2)
                                   .PutInt("a", 1)
                                   .PutUtfStringArray("c", {"3S", "3H", "3D"})
                                   .PutInt("th", 3);
    for (auto _ : state) {
        // The previous round ended on exactly 400 replies, so none of its echoes is left to be
        // counted in this one.
        replies = 0;
        for (auto& client : clients) {
            client->SendExtensionRequest("g.4", params);
        }
        if (!PumpUntil(clients, [&] { return replies == CLIENTS; })) {
            state.SkipWithError("replies did not arrive");
            break;
        }
    }
    // Fifty rounds of 400 clients make 50 * 400 * 2 = 40,000 messages.
    state.SetItemsProcessed(state.iterations() * CLIENTS * 2);  // requests and replies
    // The clients go while the server still runs and while the counters their handlers refer to
    // still exist.
    clients.clear();
    server.Stop();
}
// Wall time makes the rate include the waiting for sockets, which this thread's CPU time would
// leave out.
BENCHMARK(BM_EchoThroughServer)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
