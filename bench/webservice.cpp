// Web-service round trips over loopback: through the real client (one request per frame, as the
// app sends them), the bytes the client allocates per request, and the local backend's
// throughput with 200 concurrent connections. Bounded in count; loopback only. The round trip's
// ratio counter is its time over a bare Beast WebSocket echo of a request-sized frame measured
// in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "BeastEcho.h"
#include "backend/MyQorvex.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/WebSocketClient.h"

// The counting allocator pairs malloc with free behind operator new and delete, which GCC
// cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Bytes count only on the main thread: the client's own work, not the server's. The count of
// allocations is every thread's, client and server, for the round trip beside the echo.
thread_local bool g_counting = false;
size_t g_bytes = 0;
size_t g_mainAllocations = 0;
std::atomic<size_t> g_allocations{0};

// Allocations per iteration of the timed loop, from every thread.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state)
        : _state(state), _start(g_allocations.load(std::memory_order_relaxed)) {}
    ~AllocationCount() {
        _state.counters["allocs/op"] = benchmark::Counter(
            static_cast<double>(g_allocations.load(std::memory_order_relaxed) - _start),
            benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    size_t _start;
};

}  // namespace

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_counting) {
        g_bytes += size;
        ++g_mainAllocations;
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

struct Backend {
    std::filesystem::path folder;
    std::unique_ptr<devserver::WebServiceServer> server;

    Backend() {
        folder =
            std::filesystem::temp_directory_path() / ("krvo-bench-" + std::to_string(::getpid()));
        devserver::WebServiceOptions options;
        options.port = 0;
        options.dataDir = folder;
        options.passwordIterations = 1000;
        options.requestsPerSecond = 1e9;
        options.requestBurst = 1e9;
        server = std::make_unique<devserver::WebServiceServer>(options);
        server->Start();
    }
    ~Backend() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// An engine with a signed-in client.
struct ClientWorld {
    Backend backend;
    engine::Engine loop{engine::ClockKind::Manual};

    ClientWorld() {
        engine::Log::SetEcho(false);
        krvo::Qorvex::Fields fields;
        fields.url = "ws://127.0.0.1";
        fields.previewPort = backend.server->Port();
        engine::CreateObject("Qorvex").AddComponent<krvo::Qorvex>(fields);
        StepUntil([] { return krvo::Qorvex::IsAvailable(); });
        // Latency, not throughput: the client's pacing under the backend's limit (lifted on
        // the server above) would set the figure.
        krvo::QorvexRequestController::Instance().SetPacing(1e9, 1e9);
        bool done = false;
        krvo::QorvexRequest::DeviceAuthenticationRequest().Send(
            [&](const krvo::QorvexResponse&) { done = true; });
        StepUntil([&] { return done; });
    }
    ~ClientWorld() { krvo::QorvexRequestController::Instance().DiscardAll(); }

    void StepUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            loop.Step();
            // The client's socket and the server answer on their own threads: on one core,
            // frames stepped back to back would hold it from them, which the app, drawing
            // 60 frames a second, never does.
            std::this_thread::yield();
        }
    }
};

// A frame the size of the client's account_get request.
const std::string& RequestSizedFrame() {
    static const std::string frame =
        R"({"@class":".LogEventRequest","eventKey":"account_get","targetId":"NaN",)"
        R"("requestId":"1767000000000_17","authToken":"0123456789abcdef0123456789abcdef"})";
    return frame;
}

double BareEchoMicros() {
    static const double micros = [] {
        bench::BeastEcho echo;
        echo.MedianMicros(RequestSizedFrame(), 200);  // warm-up
        return echo.MedianMicros(RequestSizedFrame(), 2000);
    }();
    return micros;
}

void BM_BareEcho(benchmark::State& state) {
    bench::BeastEcho echo;
    AllocationCount count(state);
    for (auto _ : state)
        echo.RoundTrip(RequestSizedFrame());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareEcho)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ClientRoundTrip(benchmark::State& state) {
    const double echoMicros = BareEchoMicros();
    ClientWorld world;
    AllocationCount count(state);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bool answered = false;
        krvo::MyQorvex::LogEventRequest_account_get().set_targetId("NaN").Send(
            [&](const krvo::QorvexResponse&) { answered = true; });
        world.StepUntil([&] { return answered; });
        if (!answered)
            state.SkipWithError("no reply");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["echo_us"] = echoMicros;
    const double micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(state.iterations());
    state.counters["ratio"] = micros / echoMicros;
}
BENCHMARK(BM_ClientRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ClientBytesPerRequest(benchmark::State& state) {
    ClientWorld world;
    // What an idle frame allocates, to take out of the frames spent waiting for the reply.
    g_bytes = 0;
    g_mainAllocations = 0;
    g_counting = true;
    for (int i = 0; i < 1000; ++i)
        world.loop.Step();
    g_counting = false;
    const double idleFrameBytes = static_cast<double>(g_bytes) / 1000.0;
    const double idleFrameAllocations = static_cast<double>(g_mainAllocations) / 1000.0;
    double bytes = 0;
    double allocations = 0;
    for (auto _ : state) {
        bool answered = false;
        int frames = 0;
        g_bytes = 0;
        g_mainAllocations = 0;
        g_counting = true;
        krvo::MyQorvex::LogEventRequest_account_get().set_targetId("NaN").Send(
            [&](const krvo::QorvexResponse&) { answered = true; });
        world.StepUntil([&] {
            ++frames;
            return answered;
        });
        g_counting = false;
        bytes += static_cast<double>(g_bytes) - idleFrameBytes * frames;
        allocations += static_cast<double>(g_mainAllocations) - idleFrameAllocations * frames;
    }
    state.counters["bytes_per_request"] = benchmark::Counter(bytes / state.iterations());
    state.counters["allocs_per_request"] = benchmark::Counter(allocations / state.iterations());
    state.counters["idle_frame_bytes"] = benchmark::Counter(idleFrameBytes);
}
BENCHMARK(BM_ClientBytesPerRequest)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_Server200Clients(benchmark::State& state) {
    Backend backend;
    engine::MainThread::BindToCurrentThread();
    constexpr int kClients = 200;
    constexpr int kRequestsEach = 10;
    std::vector<std::unique_ptr<platform::WebSocketClient>> clients;
    std::atomic<int> open{0};
    int replies = 0;
    std::string url = "ws://127.0.0.1:" + std::to_string(backend.server->Port()) + "/";
    for (int i = 0; i < kClients; ++i) {
        auto client = std::make_unique<platform::WebSocketClient>(url);
        client->SetHandler([&](const platform::WebSocketEvent& e) {
            if (std::holds_alternative<platform::ws::Open>(e))
                ++open;
            if (std::holds_alternative<platform::ws::Text>(e))
                ++replies;
        });
        client->Connect();
        clients.push_back(std::move(client));
    }
    auto pumpUntil = [&](const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            if (engine::MainThread::Drain() == 0)
                std::this_thread::yield();
        }
        return done();
    };
    if (!pumpUntil([&] { return open == kClients; })) {
        state.SkipWithError("clients did not connect");
        return;
    }
    for (int i = 0; i < kClients; ++i) {
        clients[i]->SendBinary(R"({"requestId":"login-)" + std::to_string(i) +
                               R"(","@class":".DeviceAuthenticationRequest","deviceId":"bench-)" +
                               std::to_string(i) + R"("})");
    }
    pumpUntil([&] { return replies == kClients; });
    int64_t sent = 0;
    for (auto _ : state) {
        replies = 0;
        for (int r = 0; r < kRequestsEach; ++r) {
            for (int i = 0; i < kClients; ++i) {
                clients[i]->SendBinary(
                    R"({"requestId":"r-)" + std::to_string(sent++) +
                    R"(","@class":".LogEventRequest","eventKey":"account_get"})");
            }
        }
        if (!pumpUntil([&] { return replies == kClients * kRequestsEach; }))
            state.SkipWithError("replies missing");
    }
    state.SetItemsProcessed(state.iterations() * kClients * kRequestsEach);
    clients.clear();
    engine::MainThread::Drain();
}
BENCHMARK(BM_Server200Clients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
