// The krvo app: registers its scenes and runs the frame loop headless on the real clock.
// "--frames N" or "--seconds S" bound the run; without either it runs until something quits.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace {

struct Options {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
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
        if ((arg == "--frames" || arg == "--seconds") && i + 1 < argc) {
            const std::string_view value = argv[++i];
            if (arg == "--frames") {
                options.frames = ParseNumber<int64_t>(value);
                if (!options.frames) {
                    return std::nullopt;
                }
            } else {
                options.seconds = ParseNumber<double>(value);
                if (!options.seconds) {
                    return std::nullopt;
                }
            }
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
        std::fprintf(stderr, "usage: krvo [--frames N] [--seconds S]\n");
        return 2;
    }
    engine::Engine engine(engine::ClockKind::Real);
    engine::Scenes::Register("Start", [] {});
    engine::Scenes::Load("Start");
    const int64_t frames = engine.Run(options->frames, options->seconds);
    engine.Quit();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    return 0;
}
