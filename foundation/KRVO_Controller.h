// The app controller: lives for the whole run and owns the routes between scenes and the mark
// that a scene change is in progress (while it is set the realtime client hands out no server
// message). So far it holds only what the lifecycle bases call: its instance, the scene-change
// mark and the route home; start-up, login, connection state and the other routes complete it.
// Main thread only; Instance() is null before the first controller is created.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"

namespace krvo {

class KRVO_Controller : public BaseView {
public:
    static constexpr std::string_view HOME_SCENE = "Home";

    // Tags handed to a login's error callback when the platform sign-in itself fails.
    static constexpr std::string_view LOGIN_ERROR_APPLE = "APPLE";
    static constexpr std::string_view LOGIN_ERROR_GOOGLE_PLAY = "GOOGLE_PLAY";
    static constexpr std::string_view LOGIN_ERROR_GAMECENTER = "GAMECENTER";
    static constexpr std::string_view LOGIN_ERROR_FACEBOOK = "FACEBOOK";
    static constexpr std::string_view LOGIN_FAIL = "LOGIN_FAIL";
    // Frame rates: normal, and in save-energy mode.
    static constexpr int32_t NORMAL_FPS = 60;
    static constexpr int32_t SAVE_FPS = 30;
    // Storage key of the app's persisted settings.
    static constexpr std::string_view APP_DATA = "Controller.AppData";

    [[nodiscard]] static KRVO_Controller* Instance() { return _instance.Get(); }

    [[nodiscard]] bool IsLoaddingScene() const { return _isLoadingScene; }
    // Clears the scene-change mark; the root view of each scene calls it once it has started.
    void EndLoadScene();
    void GotoHome();
    void Logout();
    // Placeholders until the controller's start-up and login land.
    void StartGame() {}
    void TLoginSystem() {}

protected:
    // The first controller wins; a later copy removes its whole object.
    void OnCreate() override;

private:
    // Skips the scene that is already current; otherwise marks the change and asks for it.
    void Goto(std::string_view scene);

    static inline engine::Ref<KRVO_Controller> _instance;
    bool _isLoadingScene = false;
};

}  // namespace krvo
