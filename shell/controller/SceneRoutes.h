// The controller's routes between scenes and the mark that a scene change is in progress (while
// it is set the realtime client hands out no server message). Each route skips the scene that is
// current, otherwise sets the mark and loads the scene at once. Owned by KRVO_Controller, which
// outlives it; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace krvo {

class KRVO_Controller;

class SceneRoutes {
public:
    explicit SceneRoutes(KRVO_Controller& controller) : _controller(controller) {}

    [[nodiscard]] bool IsLoadingScene() const { return _isLoadingScene; }
    void BeginLoadScene() { _isLoadingScene = true; }
    void EndLoadScene() { _isLoadingScene = false; }
    void Goto(std::string_view scene);
    // Sets the tab the friend view opens with, also when "Friend" is current.
    void GotoFriend(int32_t indexTab);
    // Sets the mark at once and reloads the table scene a moment later, current or not.
    void GotoIngame();
    // Remembers the current scene and shows the language pause scene, without the mark.
    void ChangeLanguage(int32_t systemLanguage);
    void GoBackSceneAfterChangeLanguage();

private:
    KRVO_Controller& _controller;
    bool _isLoadingScene = false;
    std::string _sceneBeforeChangeLanguage;
};

}  // namespace krvo
