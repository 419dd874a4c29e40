// How the app starts: everything it registers once per engine run (the links from the lower
// layers up, scenes, popup templates, settings assets) and the first scene, which holds the objects
// kept for the whole run (the web-service client, the realtime manager, the sound list, the popup
// queue, the toast host, the reward-flight layer, the rewarded-ad cycle, the platform helpers and
// the controller). Shared by the app, its end-to-end tests and its benchmarks. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class AppStart {
public:
    static constexpr const char* FIRST_SCENE = "Start";
    // The staff console's first scene: the web-service client and the console's controller
    // in place of the app's.
    static constexpr const char* CONSOLE_FIRST_SCENE = "BO_Start";
    // The web-service client's local mode always means this address.
    static constexpr const char* LOCAL_HOST = "127.0.0.1";
    static constexpr int32_t LOCAL_PORT = 3000;

    struct Options {
        std::string backendHost = LOCAL_HOST;
        int32_t backendPort = LOCAL_PORT;
    };

    // Registers the scenes, templates and settings assets, and the first scenes built from
    // options; call once per engine run, then load FIRST_SCENE (or CONSOLE_FIRST_SCENE).
    static void Register(const Options& options);

private:
    static void BuildFirstScene(const Options& options);
    static void BuildConsoleFirstScene(const Options& options);
};

}  // namespace krvo
