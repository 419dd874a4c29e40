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

#include "backend/Qorvex.h"
#include "economy/EconomyPopupTemplates.h"
#include "foundation/AppScenes.h"
#include "foundation/ConnectType.h"
#include "foundation/KRVO_Controller.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "screens/ScreenPopupTemplates.h"
#include "table/RealtimeManager.h"
#include "ui/CanvasConvertSetting.h"
#include "ui/CommonPopupTemplates.h"

namespace {

constexpr const char* FIRST_SCENE = "Start";
// The web-service client's local mode always means this address.
constexpr std::string_view LOCAL_HOST = "127.0.0.1";
constexpr int32_t LOCAL_PORT = 3000;
constexpr double HOME_LINGER_SECONDS = 3.0;

struct Options {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string backendHost{LOCAL_HOST};
    int32_t backendPort = LOCAL_PORT;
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
            options.backendHost = argv[++i];
            if (options.backendHost.empty()) {
                return std::nullopt;
            }
        } else if (arg == "--backend-port" && hasValue) {
            const std::optional<int32_t> port = ParseNumber<int32_t>(argv[++i]);
            if (!port || *port == 0 || *port > 65535) {
                return std::nullopt;
            }
            options.backendPort = *port;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Stands in for the player, who has no screen to tap here: the guest login on each arrival at
// "Login", and the end of the run once the player is home. Kept across scenes.
class HeadlessPlayer : public engine::Component {
public:
    // reachedHome outlives the run, which destroys this component when it quits.
    HeadlessPlayer(bool guestLogin, bool untilHome, bool& reachedHome)
        : _guestLogin(guestLogin), _untilHome(untilHome), _reachedHome(reachedHome) {}

protected:
    void OnCreate() override { Object().SetPersistent(true); }
    void OnFirstFrame() override {
        if (_guestLogin) {
            StartRoutine(TapGuestLogin());
        }
        if (_untilHome) {
            StartRoutine(QuitAtHome());
        }
    }

private:
    static bool IsActive(std::string_view scene) { return engine::Scenes::ActiveName() == scene; }

    // Routines resume after the frame's first-frame hooks, so the screen has started.
    engine::Routine TapGuestLogin() {
        for (;;) {
            co_await engine::Wait::Until([] { return IsActive(krvo::SceneConfig::LOGIN); });
            if (krvo::KRVO_Controller* controller = krvo::KRVO_Controller::Instance()) {
                engine::Log::Info("[App] guest login");
                controller->TLoginSystem();
            }
            co_await engine::Wait::Until([] { return !IsActive(krvo::SceneConfig::LOGIN); });
        }
    }

    engine::Routine QuitAtHome() {
        co_await engine::Wait::Until([] {
            const krvo::KRVO_Controller* controller = krvo::KRVO_Controller::Instance();
            return IsActive(krvo::SceneConfig::HOME) && controller &&
                   controller->SystemConnectType() == krvo::ConnectType::Connected;
        });
        engine::Log::Info("[App] home with the realtime login; ending the run");
        _reachedHome = true;
        co_await engine::Wait::RealSeconds(HOME_LINGER_SECONDS);
        engine::Engine::Require().Quit();
    }

    bool _guestLogin;
    bool _untilHome;
    bool& _reachedHome;
};

void BuildFirstScene(const Options& options, bool& reachedHome) {
    krvo::Qorvex::Fields fields;
    // Local mode is the loopback address on 3000; any other backend is reached directly.
    fields.isLocal = options.backendHost == LOCAL_HOST && options.backendPort == LOCAL_PORT;
    fields.isPreview = true;
    fields.url = "ws://" + options.backendHost;
    fields.previewPort = options.backendPort;
    engine::CreateObject("Qorvex").AddComponent<krvo::Qorvex>(fields);
    engine::CreateObject("RealtimeManager").AddComponent<krvo::RealtimeManager>();
    // The sound list (no clips headless) starts the sound player the popups and buttons use.
    engine::SceneObject& sound = engine::CreateObject("GameSound");
    sound.SetPersistent(true);
    sound.AddComponent<krvo::KRVO_GameSound>();
    krvo::KRVO_Controller& controller =
        engine::CreateObject("KRVO_Controller").AddComponent<krvo::KRVO_Controller>();
    controller.RealtimeHost = options.backendHost;
    engine::CreateObject("HeadlessPlayer")
        .AddComponent<HeadlessPlayer>(options.guestLogin, options.untilHome, reachedHome);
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
    krvo::RegisterCommonPopupTemplates();
    krvo::RegisterScreenPopupTemplates();
    krvo::RegisterEconomyPopupTemplates();
    krvo::RegisterAppScenes();
    // The reference sizes of the adapted canvases, a settings asset with its defaults.
    engine::Resources::Register(
        krvo::CanvasConvertSetting::SETTING_PATH,
        [](engine::SceneObject& root) { root.AddComponent<krvo::CanvasConvertSetting>(); });
    bool reachedHome = false;
    engine::Scenes::Register(FIRST_SCENE, [&] { BuildFirstScene(*options, reachedHome); });
    engine::Scenes::Load(FIRST_SCENE);
    const int64_t frames = engine.Run(options->frames, options->seconds);
    engine.Quit();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    if (options->untilHome && !reachedHome) {
        engine::Log::Error("[App] the run ended before reaching Home");
        return 1;
    }
    return 0;
}
