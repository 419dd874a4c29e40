// Every scene change of the app: at once (the controller's routes), or asynchronously with
// progress and delays, optionally through the blank scene "Empty" to free the memory of the scene
// left behind. Remembers the scene last asked for by name. Asynchronous loads run as routines of
// the TimerManager, so they outlive the screen that asked. Static; main thread only. The state
// belongs to the engine run (a new Engine starts with no current scene); the events are shared.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"

namespace krvo {

class SceneLoader {
public:
    static constexpr const char* EMPTY_SCENE = "Empty";
    // The engine's asynchronous progress stops here while activation is held back.
    static constexpr float ACTIVATION_PROGRESS = 0.9f;

    using Callback = std::function<void()>;

    SceneLoader() = delete;

    // The scene last asked for by name; none before the first load.
    [[nodiscard]] static const std::optional<std::string>& CurrentScene();
    static void LoadInstantly(const std::string& name);
    // The callback runs once the scene has been activated (and the delay waited); a load that
    // never activates (unknown scene, replaced by a later request) never calls it.
    static void Load(const std::string& name, engine::LoadMode mode = engine::LoadMode::Single,
                     Callback callback = {});
    // By build index (SetBuildScenes); leaves CurrentScene unchanged. An index outside the
    // list is logged and loads nothing.
    static void Load(int32_t index, engine::LoadMode mode = engine::LoadMode::Single,
                     Callback callback = {});
    // Through "Empty": Begin, then the blank scene, then the target, then the callback and End.
    // Ignored (callback included) while one is running.
    static void LoadWithFreeMemory(const std::string& name, Callback callback = {});
    static void LoadWithFreeMemory(int32_t index, Callback callback = {});
    static void SetDelay(float delay);
    [[nodiscard]] static float Delay();
    // A load through the blank scene is running.
    [[nodiscard]] static bool IsLoading();

    // The scenes by build index, for the loads by index.
    static void SetBuildScenes(std::vector<std::string> names);

    static inline engine::Event<> BeginLoadSceneHandler, EndLoadSceneHandler;
    static inline engine::Event<float> ProcessLoadSceneHandler;
    // Raised only by LoadInstantly.
    static inline engine::Event<const std::string&> OnLoadSceneCompletedHandler;

private:
    struct State;
    static State& Current();
    [[nodiscard]] static std::optional<std::string> SceneAt(int32_t index);
    static void StartLoad(std::string name, engine::LoadMode mode, float delay, Callback callback,
                          Callback abandoned);
    static void FreeMemoryLoad(std::string name, Callback callback);
    // `abandoned` runs instead of `callback` when the load ends without being activated here.
    static engine::Routine LoadLevel(std::string name, engine::LoadMode mode, float delay,
                                     Callback callback, Callback abandoned);
};

}  // namespace krvo
