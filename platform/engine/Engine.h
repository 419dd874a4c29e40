// The frame loop and the owner of everything in it: the scene's objects, the routines, time,
// scenes, templates and the input queue. One Engine per app or test (Engine::Current()); the
// thread that constructs it becomes the main thread. Its destructor destroys every object
// (running their disable and destroy hooks) and every routine, then ends the state registered
// with RunScope.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Template.h"

namespace engine {

class SceneObject;
class Component;
class AsyncLoad;

namespace detail {
const std::vector<Component*>& AllComponents();
}  // namespace detail

enum class ClockKind { Real, Manual };

// Where the engine calls the systems that plug into it (tweens, layout, drawing).
enum class FramePhase { Tweens, Layout, Draw };

class Engine {
public:
    explicit Engine(ClockKind clock = ClockKind::Manual);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    [[nodiscard]] static Engine* Current();
    // The running engine; throws Error when there is none.
    [[nodiscard]] static Engine& Require();

    // One frame. With the manual clock dt is the frame's unscaled delta; with the real clock the
    // delta is the time since the previous frame (dt for the first).
    void Step(double dt = 1.0 / 60, std::source_location where = std::source_location::current());
    // Manual clock: frames of 1/60 s (the last one shorter) until that much game time passed
    // (unscaled time while the time scale is 0, so it always ends).
    void Advance(double seconds);
    // Manual clock: frames of 1/60 s until the predicate holds (tested before each frame) or
    // limitSeconds of game time passed; returns whether it holds.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds);
    // Runs frames until Quit or a bound is reached; with the real clock it sleeps to the target
    // frame rate. Returns the number of frames run.
    int64_t Run(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds);

    // OnApplicationQuit on every component, then every object is destroyed. Inside a frame it
    // takes effect when the frame ends.
    void Quit();
    [[nodiscard]] bool IsQuitting() const { return _quitRequested || _quitDone; }
    // OnApplicationPause(paused) on every active, enabled component.
    void Pause(bool paused);

    using SystemId = uint64_t;
    SystemId AddFrameSystem(FramePhase phase, std::function<void()> system);
    bool RemoveFrameSystem(SystemId id);
    void SetInputDispatcher(std::function<void(const std::vector<InputEvent>&)> dispatcher);

    // A number that no other Engine of this process had: state kept per run (outside any
    // object) compares it to tell a new run from the one it was set in.
    [[nodiscard]] uint64_t RunId() const { return _runId; }
    [[nodiscard]] ClockKind Clock() const { return _clockKind; }
    [[nodiscard]] bool InsideFrame() const { return _step != 0; }
    // The step of the frame being run (1 to 13, see ARCHITECTURE.md), 0 between frames.
    [[nodiscard]] int CurrentStep() const { return _step; }
    // Live counts, for tests that check nothing is left behind.
    [[nodiscard]] size_t ObjectCount() const;
    [[nodiscard]] size_t RoutineCount() const { return _routines.RunningCount(); }
    [[nodiscard]] std::vector<SceneObject*> RootObjects() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Time;
    friend class Scenes;
    friend class Resources;
    friend class Input;
    friend class AsyncLoad;
    friend class RoutineHandle;
    friend class detail::RoutineScheduler;
    friend SceneObject& CreateObject(std::string name, SceneObject* parent);
    friend SceneObject& Instantiate(const Template& source, SceneObject* parent);
    friend SceneObject& Instantiate(const Template& source, SceneObject* parent, bool active);
    friend void Destroy(SceneObject& object);
    friend void Destroy(Component& component);
    friend void Destroy(SceneObject& object, double seconds);
    friend void DestroyImmediate(SceneObject& object);
    friend const std::vector<Component*>& detail::AllComponents();

    struct TimeState {
        double delta = 0;
        double unscaledDelta = 0;
        double gameTime = 0;
        double unscaledTime = 0;
        int64_t frameCount = 0;
        double timeScale = 1;
        int32_t targetFrameRate = 60;
        double fixedAccumulator = 0;
        int64_t fixedStepCount = 0;
    };

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncLoadState> async;  // null for a plain load
        LoadMode mode = LoadMode::Single;
    };

    struct DelayedDestroy {
        Ref<SceneObject> target;
        double dueTime;
    };

    struct FrameSystem {
        SystemId id;
        FramePhase phase;
        std::function<void()> run;
    };

    // The frame, step by step.
    void AdvanceTime(double dt);
    void RunPostedActions();
    void RunFirstFrameHooks();
    void RunFixedSteps();
    void DispatchInput();
    void RunFrameHooks();
    void ResumeRoutines();
    void RunFrameSystems(FramePhase phase);
    void RunLateFrameHooks();
    void ResumeEndOfFrameRoutines();
    void FlushDestroys();
    void ApplySceneLoad();

    // Object and component bookkeeping.
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void RequestDestroy(SceneObject& object, double seconds);
    void DestroyNow(SceneObject& object);
    SceneObject& NewObject(std::string name, SceneObject* parent, bool detached);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ConfigureTree(SceneObject& object);
    SceneObject& InstantiateTree(const Template& source, SceneObject* parent,
                                 std::optional<bool> active);
    void DiscardImmediately(SceneObject& object);
    template <class F>
    void GuardHook(Component& component, const char* hook, F&& call);
    void RegisterComponent(Component& component);
    void QueueFirstFrame(Component& component);
    void MarkDestroyed(SceneObject& object);
    void MarkDestroyed(Component& component);
    void FreeObject(SceneObject& object);
    void FreeObjects(const std::vector<SceneObject*>& objects);
    void FreeComponent(Component& component);
    void RunDestroyHooks(SceneObject& object);
    void UnlistComponent(Component& component);
    void CompactComponents();
    void DestroyEverything();
    void FinishQuit();
    template <class Hook>
    void ForEachUpdatable(Hook hook);

    void CallHook(Component& component, void (Component::*hook)(), const char* name);

    ClockKind _clockKind;
    uint64_t _runId;
    std::chrono::steady_clock::time_point _lastFrameStart{};
    bool _clockStarted = false;
    TimeState _time;
    int _step = 0;
    int _hookDepth = 0;
    bool _quitRequested = false;
    bool _quitDone = false;

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components;  // creation order; null where freed
    size_t _freedComponents = 0;
    int _componentIteration = 0;
    uint64_t _nextCreationIndex = 1;
    std::vector<Component*> _firstFrameQueue;
    std::vector<SceneObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::vector<DelayedDestroy> _delayedDestroys;
    detail::RoutineScheduler _routines;

    std::vector<FrameSystem> _systems;
    SystemId _nextSystemId = 1;
    std::vector<InputEvent> _input;
    std::function<void(const std::vector<InputEvent>&)> _inputDispatcher;

    std::map<std::string, std::function<void()>, std::less<>> _scenes;
    std::string _activeScene;
    std::optional<PendingLoad> _pendingLoad;
    std::map<std::string, std::shared_ptr<const Template::Entry>, std::less<>> _templates;
    std::set<std::string, std::less<>> _sprites;
};

}  // namespace engine
