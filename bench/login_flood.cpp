// A bystander's round trip ("account_get") to the local web service while 40 clients send
// logins with wrong passwords, the password hash at its shipped cost. Run with the failed-login
// throttle as shipped, and with it out of the way (the hashing pool alone keeps the I/O thread
// free). Prints the bystander's 99th percentile; loopback only, bounded in count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using devserver::Json;

// Starts the web service inside this process, registers one account, and measures one client's
// requests while 40 threads try wrong passwords on that account. Each thread has its own
// SyncClient, which sends a request and blocks until the reply with the same id arrives. The
// threads share an atomic stop flag and an atomic guess counter. The server must outlive the
// guessers, so they are joined before it is destroyed and its folder removed.
constexpr int kGuessers = 40;

// A blocking WebSocket client of its own thread.
class SyncClient {
public:
    // Connects and completes the handshake before returning; either failing throws, so a
    // constructed client is ready for Call.
    explicit SyncClient(uint16_t port) : _ws(_io) {
        tcp::resolver resolver(_io);
        asio::connect(_ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        _ws.handshake("127.0.0.1", "/?appId=bench");
        _ws.text(true);
    }
    Json Call(const Json& request) {
        _ws.write(asio::buffer(request.dump()));
        for (;;) {
            beast::flat_buffer buffer;
            _ws.read(buffer);
            // Parsing with exceptions off turns malformed text into a non-object, which the check
            // below skips like a reply to another request.
            Json reply = Json::parse(beast::buffers_to_string(buffer.cdata()), nullptr, false);
            if (reply.is_object() &&
                reply.value("requestId", std::string()) == request["requestId"])
                return reply;
        }
    }

private:
    // Declared before the stream, which is built on it and must be destroyed first.
    asio::io_context _io;
    beast::websocket::stream<tcp::socket> _ws;
};

// Ids run r1, r2 and so on per counter. Clients may repeat each other's ids because a reply is
// matched within its own connection.
Json Request(const std::string& cls, Json members, int& counter) {
    members["@class"] = cls;
    members["requestId"] = "r" + std::to_string(++counter);
    return members;
}

void BystanderDuringWrongPasswords(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const bool throttled = state.range(0) == 1;
    const auto folder =
        std::filesystem::temp_directory_path() / ("krvo-bench-login-" + std::to_string(::getpid()));
    devserver::WebServiceOptions options;
    // Port 0 asks the system for a free port; the real one is read back after Start.
    options.port = 0;
    options.dataDir = folder;
    // Raised in both modes, so the runs differ only in the login failure limits.
    options.requestsPerSecond = 1e9;
    options.requestBurst = 1e9;
    if (!throttled) {
        options.loginFailuresPerAccount = 1 << 30;
        options.loginFailuresPerAddress = 1 << 30;
    }
    auto server = std::make_unique<devserver::WebServiceServer>(options);
    server->Start();
    const uint16_t port = server->Port();
    {
        int counter = 0;
        SyncClient owner(port);
        owner.Call(Request(".RegistrationRequest",
                           {{"userName", "victim"}, {"password", "right-password"}}, counter));
    }

    std::atomic<bool> stop{false};
    std::atomic<int64_t> guesses{0};
    std::vector<std::thread> guessers;
    for (int g = 0; g < kGuessers; ++g) {
        // Captures g by value because the loop changes it; the rest is by reference and outlives
        // the threads thanks to the join below.
        guessers.emplace_back([&, g] {
            SyncClient client(port);
            int counter = 0;
            // Tested between calls, so a guesser first waits for its outstanding reply.
            while (!stop) {
                client.Call(Request(
                    ".AuthenticationRequest",
                    {{"userName", "victim"}, {"password", "wrong-" + std::to_string(g)}}, counter));
                ++guesses;
            }
        });
    }

    SyncClient bystander(port);
    int counter = 0;
    bystander.Call(Request(".DeviceAuthenticationRequest", {{"deviceId", "bystander"}}, counter));
    std::vector<double> millis;
    for (auto _ : state) {
        // Each request is timed by hand because a percentile needs the single samples, not the
        // loop's average.
        auto start = std::chrono::steady_clock::now();
        Json reply =
            bystander.Call(Request(".LogEventRequest", {{"eventKey", "account_get"}}, counter));
        benchmark::DoNotOptimize(reply);
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    stop = true;
    for (auto& thread : guessers)
        thread.join();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    std::sort(millis.begin(), millis.end());
    // With 300 samples the index is 300 * 99 / 100 = 297, which leaves two slower ones above it;
    // the median is at index 150.
    const double p99 = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["p99_ms"] = p99;
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["guesses"] = static_cast<double>(guesses.load());
    std::printf(
        "bystander account_get while %d clients send wrong passwords (%s): p99 %.2f ms, "
        "median %.2f ms, %lld guesses answered\n",
        kGuessers, throttled ? "throttle as shipped" : "no throttle", p99,
        millis[millis.size() / 2], static_cast<long long>(guesses.load()));
}

BENCHMARK(BystanderDuringWrongPasswords)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
