// The app's start-up against both local backends in-process on loopback, on the manual clock
// (1/60 s a frame): the frames and the game and real time from the first frame to home with the
// realtime login, and the memory held at home (heap in use, objects, routines). One run per
// process: the app's single instances live for the process, as they do in the app.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../tests/devserver/LocalBackendOptions.h"
#include "AllocationCounter.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/DefaultConfig.h"
#include "devserver/webservice/WebServiceServer.h"
#include "foundation/ConnectType.h"
#include "foundation/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/AppStart.h"
#include "shell/ConfigView.h"
#include "shell/HeadlessPlayer.h"
#include "shell/KRVO_Controller.h"

namespace {

// The start's own fixed waits, in game time: the configuration view's delay before the game
// starts, the required services' timed order (a second before every second service of the
// eight) and the realtime connection's delay after Home. What the start spends beyond them is
// its real work, to be held to 100 ms.
constexpr double FIXED_DELAYS_S = krvo::ConfigView::START_GAME_DELAY + 4.0 + 1.0;
constexpr double BEYOND_DELAYS_TARGET_MS = 100.0;

bool AtHome() {
    const krvo::KRVO_Controller* controller = krvo::KRVO_Controller::Instance();
    return krvo::SceneLoader::CurrentScene().value_or("") == "Home" && controller &&
           controller->SystemConnectType() == krvo::ConnectType::Connected;
}

void BM_StartupToHome(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("krvo-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::PreferenceStore::UseFile(folder / "prefs.sqlite");
    platform::CredentialStore::UseKeyFile(folder / "credentials.key");
    setenv("KRVO_CACHE_DIR", (folder / "cache").c_str(), 1);

    devserver::WebServiceOptions options = testing_support::LocalBackendOptions(folder / "data");
    options.languagePackagePath =
        devserver::DefaultConfigPath().parent_path() / "language_package.json";
    devserver::WebServiceServer web(options);
    web.Start();
    devserver::RealtimeServerSettings settings;
    settings.port = 0;
    settings.zones = {"krvo"};
    devserver::RealtimeServer realtime(settings, web.Verifier());
    realtime.SetZoneExtension("krvo", std::make_unique<devserver::CardZoneExtension>());
    if (!realtime.Start()) {
        state.SkipWithError("the realtime server did not start");
        return;
    }
    web.SetRealtimeEndpoint("127.0.0.1", realtime.Port());

    for (auto _ : state) {
        const size_t heapBefore = mallinfo2().uordblks;
        const size_t allocsBefore = bench::Allocations();
        engine::Engine engine(engine::ClockKind::Manual);
        krvo::AppStart::Register({"127.0.0.1", web.Port()});
        engine::CreateObject("HeadlessPlayer")
            .AddComponent<krvo::HeadlessPlayer>(krvo::HeadlessPlayerOptions{true, false, 0, {}});
        engine::Scenes::Load(krvo::AppStart::FIRST_SCENE);

        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + std::chrono::seconds(60);
        int64_t frames = 0;
        while (!AtHome() && std::chrono::steady_clock::now() < limit) {
            engine.Step();
            ++frames;
            // The backends answer on their own threads; give them the core between frames.
            std::this_thread::yield();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!AtHome()) {
            state.SkipWithError("the app did not reach home");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["frames"] = static_cast<double>(frames);
        const double gameSeconds = static_cast<double>(frames) / 60.0;
        state.counters["game_s"] = gameSeconds;
        state.counters["fixed_delays_s"] = FIXED_DELAYS_S;
        // Game time past the fixed waits (frames of 1/60 s), and the real time each frame
        // took on top of its share of those waits, both beside the 100 ms the work may take.
        const double beyondMs = (gameSeconds - FIXED_DELAYS_S) * 1000.0;
        state.counters["beyond_delays_ms"] = beyondMs;
        state.counters["ratio_to_target"] = beyondMs / BEYOND_DELAYS_TARGET_MS;
        state.counters["allocs"] = static_cast<double>(bench::Allocations() - allocsBefore);
        state.counters["heap_at_home_kB"] =
            static_cast<double>(mallinfo2().uordblks - heapBefore) / 1024.0;
        state.counters["objects_at_home"] = static_cast<double>(engine.ObjectCount());
        state.counters["routines_at_home"] = static_cast<double>(engine.RoutineCount());
    }
    realtime.Stop();
    web.Stop();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_StartupToHome)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
