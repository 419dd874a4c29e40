// The krvo app: builds the first scene with the objects kept for the whole run (the web-service
// client, the realtime manager, the controller), registers every scene and popup template, and
// runs the frame loop headless on the real clock. The log shows every scene change and popup.
//
//   --frames N / --seconds S   bound the run (without either it runs until something quits)
//   --backend-host H           the web-service backend (default 127.0.0.1)
//   --backend-port P           its port (default 3000)
//   --guest-login              taps the guest login once the "Login" screen has started
//   --until-home               ends the run 3 s after "Home" is reached with the realtime login
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "shell/AppStart.h"
#include "shell/HeadlessPlayer.h"

namespace {

struct Options {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    krvo::AppStart::Options start;
    bool guestLogin = false;
    bool untilHome = false;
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
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: krvo [--frames N] [--seconds S] [--backend-host H] "
                     "[--backend-port P] [--guest-login] [--until-home]\n");
        return 2;
    }
    engine::Engine engine(engine::ClockKind::Real);
    krvo::AppStart::Register(options->start);
    bool reachedHome = false;
    engine::CreateObject("HeadlessPlayer")
        .AddComponent<krvo::HeadlessPlayer>(
            krvo::HeadlessPlayerOptions{options->guestLogin, options->untilHome, 3.0, [&] {
                                            reachedHome = true;
                                        }});
    engine::Scenes::Load(krvo::AppStart::FIRST_SCENE);
    const int64_t frames = engine.Run(options->frames, options->seconds);
    engine.Quit();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    if (options->untilHome && !reachedHome) {
        engine::Log::Error("[App] the run ended before reaching Home");
        return 1;
    }
    return 0;
}
