/*
 * Loads scenes through one routine, LoadLevel(), and reports each stage through static events. A
 * plain load goes straight to that routine, while LoadWithFreeMemory() passes through an empty
 * scene first and marks the whole transition with isLoading. All calls share one State, which is
 * replaced when a new engine run begins. StartLoad() needs a TimerManager to run on;
 * LoadInstantly() bypasses both the routine and the manager.
 */
#include "foundation/SceneLoader.h"

#include <utility>

#include "foundation/TimerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

namespace {

// The scene events' subscribers belong to the run that added them.
const engine::EveryRunEnd endOfRun([] {
    SceneLoader::BeginLoadSceneHandler.Clear();
    SceneLoader::EndLoadSceneHandler.Clear();
    SceneLoader::ProcessLoadSceneHandler.Clear();
    SceneLoader::OnLoadSceneCompletedHandler.Clear();
});

}  // namespace

struct SceneLoader::State {
    uint64_t runId = 0;
    engine::AsyncLoad async;
    bool isLoading = false;
    std::optional<std::string> sceneName;
    float delay = 0.0f;
    std::vector<std::string> buildScenes;
};

SceneLoader::State& SceneLoader::Current() {
    static State state;
    // The static outlives a run, so a changed run id resets it, including the delay, the loading
    // flag and the build scene list. With no current engine the state is kept as it is.
    if (const engine::Engine* run = engine::Engine::Current(); run && run->RunId() != state.runId) {
        state = State{};
        state.runId = run->RunId();
    }
    return state;
}

const std::optional<std::string>& SceneLoader::CurrentScene() {
    return Current().sceneName;
}

void SceneLoader::LoadInstantly(const std::string& name) {
    Current().sceneName = name;
    engine::Log::Info("Scene: " + name);
    engine::Scenes::Load(name, engine::LoadMode::Single);
    // Raised as soon as the load call returns; this path raises none of the begin, progress or end
    // events.
    OnLoadSceneCompletedHandler.Raise(name);
}

void SceneLoader::Load(const std::string& name, engine::LoadMode mode, Callback callback) {
    Current().sceneName = name;
    StartLoad(name, mode, 0.0f, std::move(callback), {});
}

void SceneLoader::Load(int32_t index, engine::LoadMode mode, Callback callback) {
    if (std::optional<std::string> name = SceneAt(index)) {
        StartLoad(std::move(*name), mode, 0.0f, std::move(callback), {});
    }
}

void SceneLoader::LoadWithFreeMemory(const std::string& name, Callback callback) {
    // During a transition the request is dropped and its callback is not called. The plain Load()
    // functions do not look at this flag.
    if (Current().isLoading) {
        return;
    }
    Current().sceneName = name;
    FreeMemoryLoad(name, std::move(callback));
}

void SceneLoader::LoadWithFreeMemory(int32_t index, Callback callback) {
    if (Current().isLoading) {
        return;
    }
    if (std::optional<std::string> name = SceneAt(index)) {
        FreeMemoryLoad(std::move(*name), std::move(callback));
    }
}

void SceneLoader::SetDelay(float delay) {
    Current().delay = delay;
}

float SceneLoader::Delay() {
    return Current().delay;
}

bool SceneLoader::IsLoading() {
    return Current().isLoading;
}

void SceneLoader::SetBuildScenes(std::vector<std::string> names) {
    Current().buildScenes = std::move(names);
}

std::optional<std::string> SceneLoader::SceneAt(int32_t index) {
    const std::vector<std::string>& scenes = Current().buildScenes;
    // With 3 scenes, indexes 0 to 2 pass; -1 and 3 log an error, and the callers then start
    // nothing.
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
        engine::Log::Error("[SceneLoader] no scene at build index " + std::to_string(index));
        return std::nullopt;
    }
    return scenes[static_cast<size_t>(index)];
}

void SceneLoader::FreeMemoryLoad(std::string name, Callback callback) {
    State& state = Current();
    state.isLoading = true;
    // Reset before the event is raised, so a delay set by a subscriber survives to the StartLoad()
    // call below, and without one the delay is 0.
    state.delay = 0.0f;
    // The transition overlay answers by setting its own delay.
    BeginLoadSceneHandler.Raise();
    // A load that cannot complete still ends the transition, or every later one would be
    // ignored for the rest of the run.
    const Callback abandoned = [] {
        Current().isLoading = false;
        EndLoadSceneHandler.Raise();
    };
    // The empty scene replaces the old one before the target starts to load, so the two need not
    // be in memory together. Only this first step uses the delay; the second runs with 0.
    StartLoad(
        EMPTY_SCENE, engine::LoadMode::Single, state.delay,
        [name = std::move(name), callback = std::move(callback), abandoned] {
            StartLoad(
                name, engine::LoadMode::Single, 0.0f,
                [callback] {
                    // The flag drops last, so a LoadWithFreeMemory() call made from the callback
                    // or from an end subscriber is still ignored.
                    if (callback) {
                        callback();
                    }
                    EndLoadSceneHandler.Raise();
                    Current().isLoading = false;
                },
                abandoned);
        },
        abandoned);
}

void SceneLoader::StartLoad(std::string name, engine::LoadMode mode, float delay, Callback callback,
                            Callback abandoned) {
    // Without a manager no routine can run, so the abandoned handler is called right away. Plain
    // loads pass none, hence the check.
    if (!TimerManager::Instance()) {
        engine::Log::Error("[SceneLoader] no timer manager to load '" + name + "' on");
        if (abandoned) {
            abandoned();
        }
        return;
    }
    TimerManager::RunThread(
        LoadLevel(std::move(name), mode, delay, std::move(callback), std::move(abandoned)));
}

// The parameters are taken by value because the routine goes on after its caller has returned.
engine::Routine SceneLoader::LoadLevel(std::string name, engine::LoadMode mode, float delay,
                                       Callback callback, Callback abandoned) {
    ProcessLoadSceneHandler.Raise(0.0f);
    co_await engine::Wait::Seconds(delay);
    engine::AsyncLoad async = engine::Scenes::LoadAsync(name, mode);
    // Activation is held so that subscribers get a progress of 1 before the scene switches.
    async.SetAllowActivation(false);
    Current().async = async;
    bool activated = false;
    while (!async.IsDone()) {
        ProcessLoadSceneHandler.Raise(async.Progress());
        // Entered once, since activation is allowed from then on. A delay of 2 means 2 seconds
        // before loading starts and 2 more between activation and the callback.
        if (async.Progress() >= ACTIVATION_PROGRESS && !async.AllowActivation()) {
            ProcessLoadSceneHandler.Raise(1.0f);
            engine::Log::Info("Scene: " + name);
            async.SetAllowActivation(true);
            activated = true;
            co_await engine::Wait::Seconds(delay);
            if (callback) {
                callback();
            }
        }
        co_await engine::Wait::Frame();
    }
    // The load finished without passing through the activation step, so the callback did not run
    // and the abandoned handler closes the transition instead.
    if (!activated && abandoned) {
        abandoned();
    }
}

}  // namespace krvo
