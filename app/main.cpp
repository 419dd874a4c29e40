// The krvo app: builds the first scene with the objects kept for the whole run (the web-service
// client, the realtime manager, the controller), registers every scene and popup template, and
// runs the frame loop on the real clock, headless unless asked for the window. The log shows
// every scene change and popup.
//
//   --window                   opens the window (drawing and input); --headless keeps it closed
//   --screenshot FILE          with --frames N: writes a PNG of the window after N frames
//   --frames N / --seconds S   bound the run (without either it runs until something quits)
//   --backend-host H           the web-service backend (default 127.0.0.1)
//   --backend-port P           its port (default 3000)
//   --guest-login              plays the road in by taps: language, terms, guest login, set-up
//   --until-home               ends the run 3 s after "Home" is reached with the realtime login
//   --play-table V             from home, joins a table of variant V and plays it by taps
//   --play-training            from home, joins a training table (bots, no chips) and plays it
//   --games N                  with either: the games played before leaving (default 1)
//   --solo                     with --play-table: a table of two seats instead of four
//   --watch-table T            from home, watches table T until N games ended, then leaves
//   --device-id ID             the device the guest login names (several runs on one machine)
//   --console                  starts the staff console ("BO_Login") instead of the game
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/services/DeviceId.h"
#include "platform/services/SdlAudio.h"
#include "platform/services/Services.h"
#include "platform/window/Window.h"
#include "platform/window/WindowError.h"
#include "shell/AppStart.h"
#include "shell/HeadlessPlayer.h"

namespace {

struct Options {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    krvo::AppStart::Options start;
    bool guestLogin = false;
    bool untilHome = false;
    std::optional<int32_t> playTable;
    bool playTraining = false;
    bool solo = false;
    std::optional<int32_t> watchTable;
    std::optional<std::string> deviceId;
    int32_t games = 1;
    bool console = false;
    bool window = false;
    bool headless = false;
    std::string screenshot;
};

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--guest-login") {
            options.guestLogin = true;
        } else if (arg == "--until-home") {
            options.untilHome = true;
        } else if (arg == "--play-table" && hasValue) {
            options.playTable = ParseNumber<int32_t>(argv[++i]);
            if (!options.playTable || *options.playTable < 0) {
                return std::nullopt;
            }
        } else if (arg == "--play-training") {
            options.playTraining = true;
        } else if (arg == "--device-id" && hasValue) {
            options.deviceId = argv[++i];
            if (options.deviceId->empty()) {
                return std::nullopt;
            }
        } else if (arg == "--solo") {
            options.solo = true;
        } else if (arg == "--watch-table" && hasValue) {
            options.watchTable = ParseNumber<int32_t>(argv[++i]);
            if (!options.watchTable) {
                return std::nullopt;
            }
        } else if (arg == "--games" && hasValue) {
            const std::optional<int32_t> games = ParseNumber<int32_t>(argv[++i]);
            if (!games || *games < 1) {
                return std::nullopt;
            }
            options.games = *games;
        } else if (arg == "--console") {
            options.console = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
            options.window = true;
            if (options.screenshot.empty()) {
                return std::nullopt;
            }
        } else if (arg == "--frames" && hasValue) {
            options.frames = ParseNumber<int64_t>(argv[++i]);
            if (!options.frames) {
                return std::nullopt;
            }
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = ParseNumber<double>(argv[++i]);
            if (!options.seconds) {
                return std::nullopt;
            }
        } else if (arg == "--backend-host" && hasValue) {
            options.start.backendHost = argv[++i];
            if (options.start.backendHost.empty()) {
                return std::nullopt;
            }
        } else if (arg == "--backend-port" && hasValue) {
            const std::optional<int32_t> port = ParseNumber<int32_t>(argv[++i]);
            if (!port || *port == 0 || *port > 65535) {
                return std::nullopt;
            }
            options.start.backendPort = *port;
        } else {
            return std::nullopt;
        }
    }
    if (options.window && options.headless) {
        return std::nullopt;
    }
    if (!options.screenshot.empty() && !options.frames) {
        return std::nullopt;
    }
    if (static_cast<int>(options.playTable.has_value()) + static_cast<int>(options.playTraining) +
            static_cast<int>(options.watchTable.has_value()) >
        1) {
        return std::nullopt;  // one table at a time
    }
    if (options.solo && !options.playTable) {
        return std::nullopt;
    }
    // The console plays no road and no table.
    if (options.console && (options.guestLogin || options.untilHome || options.playTable ||
                            options.playTraining || options.watchTable)) {
        return std::nullopt;
    }
    return options;
}

// The console's run: the frame loop until something quits or the bound is reached.
int RunConsole(engine::Engine& engine, platform::Window* window, const Options& options) {
    engine.Run(options.frames, options.seconds);
    int status = 0;
    if (window != nullptr && !options.screenshot.empty()) {
        std::string why;
        if (!platform::WritePng(window->Capture(), options.screenshot, &why)) {
            std::fprintf(stderr, "krvo: the screenshot was not written: %s\n", why.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: krvo [--frames N] [--seconds S] [--backend-host H] "
                     "[--backend-port P] [--guest-login] [--until-home]\n"
                     "            [--play-table V [--solo] | --play-training | --watch-table T]"
                     " [--games N]\n"
                     "            [--window | --headless] [--screenshot FILE --frames N]"
                     " [--device-id ID]\n"
                     "       krvo --console [--backend-host H] [--backend-port P]"
                     " [--window | --headless]\n");
        return 2;
    }
    if (options->deviceId) {
        platform::DeviceId::SetOverride(*options->deviceId);
    }
    engine::Engine engine(engine::ClockKind::Real);
    std::unique_ptr<platform::Window> window;
    if (options->window) {
        try {
            window = std::make_unique<platform::Window>(engine, platform::WindowOptions{});
        } catch (const platform::WindowError& error) {
            std::fprintf(stderr, "krvo: %s\n", error.what());
            return 1;
        }
        // Before the first scene: the game's sound list takes its clips when it starts. Without
        // a sound device the window still opens, silent, and says so.
        if (const std::optional<std::string> error = platform::SdlAudio::Install()) {
            std::fprintf(stderr, "krvo: %s\n", error->c_str());
        }
    }
    krvo::AppStart::Register(options->start);
    if (options->console) {
        engine::Scenes::Load(krvo::AppStart::CONSOLE_FIRST_SCENE);
        const int status = RunConsole(engine, window.get(), *options);
        engine.Quit();
        platform::Services::SetAudio(nullptr);
        window.reset();
        return status;
    }
    bool reachedHome = false;
    bool tableDone = false;
    auto& player = engine::CreateObject("HeadlessPlayer")
                       .AddComponent<krvo::HeadlessPlayer>(krvo::HeadlessPlayerOptions{
                           options->guestLogin, options->untilHome, 3.0, [&] {
                               reachedHome = true;
                           }});
    const bool playsTable = options->playTable || options->playTraining || options->watchTable;
    if (playsTable) {
        krvo::HeadlessTableOptions table;
        table.variantId = options->playTable.value_or(0);
        table.training = options->playTraining;
        table.solo = options->solo;
        table.watchTableId = options->watchTable;
        table.games = options->games;
        table.onTableDone = [&] {
            tableDone = true;
        };
        player.SetTablePlay(std::move(table));
    }
    engine::Scenes::Load(krvo::AppStart::FIRST_SCENE);
    const int64_t frames = engine.Run(options->frames, options->seconds);
    int status = 0;
    if (window && !options->screenshot.empty()) {
        std::string why;
        if (!platform::WritePng(window->Capture(), options->screenshot, &why)) {
            std::fprintf(stderr, "krvo: the screenshot was not written: %s\n", why.c_str());
            status = 1;
        }
    }
    engine.Quit();
    // The sound device closes before the window shuts SDL down.
    platform::Services::SetAudio(nullptr);
    window.reset();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    if (options->untilHome && !reachedHome) {
        engine::Log::Error("[App] the run ended before reaching Home");
        return 1;
    }
    if (playsTable && !tableDone) {
        engine::Log::Error("[App] the run ended before the table's games were played");
        return 1;
    }
    return status;
}
