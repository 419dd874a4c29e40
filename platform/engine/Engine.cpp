/*
 * Runs the frame loop and controls the lifetime of scene objects. Step runs time, hooks, routines,
 * systems, destroys and scene loads in a fixed order; Advance, RunUntil and Run decide how often
 * to call it and with which delta. Destroying has two halves: a request marks the target at once,
 * which empties its Refs, and FlushDestroys later runs the hooks and frees the memory. The
 * component list is in creation order and keeps null holes where components were freed, until
 * CompactComponents closes them.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/Error.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
// Outlives the engines, so each one started in this process gets an id one higher than the last.
uint64_t g_lastRunId = 0;

// Slack for comparing summed doubles, so a time that falls short by rounding alone counts as
// reached.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kFrame = 1.0 / 60;
// Hooks that keep creating objects while everything is being destroyed would never let the
// engine shut down; after this many rounds the rest is freed without hooks.
constexpr int kMaxShutdownRounds = 64;

size_t CountTree(const SceneObject& object) {
    size_t n = 1;
    for (SceneObject* child : object.Children()) {
        n += CountTree(*child);
    }
    return n;
}

// Sets the step number for the duration of one frame step.
class StepScope {
public:
    StepScope(int& step, int value) : _step(step) { _step = value; }
    // Resets the number even when a step throws; otherwise the next Step would be refused as
    // nested.
    ~StepScope() { _step = 0; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    int& _step;
};

}  // namespace

Engine::Engine(ClockKind clock) : _clockKind(clock), _runId(g_lastRunId + 1) {
    if (g_current) {
        throw Error("an Engine is already running");
    }
    // Recorded only after the check, so a refused second engine uses up no id and leaves the
    // running one in place.
    g_lastRunId = _runId;
    g_current = this;
    MainThread::BindToCurrentThread();
}

Engine::~Engine() {
    DestroyEverything();
    _routines.EndAll();
    // With the run's objects gone, the state it kept outside them goes too.
    RunScope::End();
    // Cleared last, because the destroy hooks run above may still call Engine::Current or Require.
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Require() {
    if (!g_current) {
        throw Error("no Engine is running");
    }
    return *g_current;
}

// ---- The frame ----

void Engine::Step(double dt, std::source_location where) {
    AssertMainThread(where);
    // A nested Step would run hooks and free objects while the outer frame is still walking them.
    if (_step != 0) {
        throw Error("Engine::Step called inside a frame");
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        throw Error("Engine::Step needs a finite, non-negative delta");
    }
    if (_quitDone) {
        return;
    }
    {
        // The number stays above 0 until the scope ends. That is what refuses a nested Step or
        // DestroyNow and makes Quit wait.
        StepScope scope(_step, 1);
        AdvanceTime(dt);
        _step = 2;
        RunPostedActions();
        _step = 3;
        RunFirstFrameHooks();
        _step = 4;
        RunFixedSteps();
        _step = 5;
        DispatchInput();
        _step = 6;
        RunFrameHooks();
        _step = 7;
        ResumeRoutines();
        _step = 8;
        RunFrameSystems(FramePhase::Tweens);
        _step = 9;
        RunLateFrameHooks();
        _step = 10;
        RunFrameSystems(FramePhase::Layout);
        RunFrameSystems(FramePhase::Draw);
        _step = 11;
        ResumeEndOfFrameRoutines();
        _step = 12;
        // Runs after the last hooks and routines of the frame, so what they destroyed is freed in
        // this frame, before a new scene is built.
        FlushDestroys();
        _step = 13;
        ApplySceneLoad();
    }
    // A Quit called during the frame is carried out here, when no step is running any more.
    if (_quitRequested && !_quitDone) {
        FinishQuit();
    }
}

void Engine::AdvanceTime(double dt) {
    double raw = dt;
    // With the real clock the given delta counts only for the first frame, which has no earlier
    // start to measure from.
    if (_clockKind == ClockKind::Real) {
        const auto now = Clock::Monotonic();
        if (_clockStarted) {
            raw = std::chrono::duration<double>(now - _lastFrameStart).count();
        }
        _lastFrameStart = now;
        _clockStarted = true;
    }
    ++_time.frameCount;
    _time.unscaledDelta = raw;
    _time.unscaledTime += raw;
    // The cap applies before the scale and only to game time; the unscaled values keep the full
    // length of a slow frame.
    _time.delta = std::min(raw, Time::MAX_DELTA) * _time.timeScale;
    _time.gameTime += _time.delta;
}

void Engine::RunPostedActions() {
    MainThread::Drain();
}

void Engine::RunFirstFrameHooks() {
    // Components enabled while this step runs are served in the same step.
    while (!_firstFrameQueue.empty()) {
        std::vector<Component*> batch;
        // Swapped out so that hooks can queue more components while the batch is walked; the outer
        // loop picks those up.
        batch.swap(_firstFrameQueue);
        // Sorted by creation, as the queue itself is in the order the components were enabled.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->_creationIndex < b->_creationIndex;
        });
        for (Component* c : batch) {
            // Cleared before the checks, so a component skipped because it is disabled can be
            // queued again when it is enabled.
            c->_firstFrameQueued = false;
            if (c->_destroyed || !c->_enabledState || c->_firstFrameDone) {
                continue;
            }
            // Set before the hook, so a component that turns itself off and on inside it is not
            // queued a second time.
            c->_firstFrameDone = true;
            CallHook(*c, &Component::OnFirstFrame, "OnFirstFrame");
        }
    }
}

void Engine::RunFixedSteps() {
    // Time left over carries to the next frame: with a fixed delta of 0.02, 0.05 accumulated gives
    // two steps and leaves 0.01. A time scale of 0 adds nothing.
    _time.fixedAccumulator += _time.delta;
    while (_time.fixedAccumulator + kTimeEpsilon >= Time::FIXED_DELTA) {
        // The tolerance can let a step run slightly early; max keeps the remainder from going
        // below zero.
        _time.fixedAccumulator = std::max(0.0, _time.fixedAccumulator - Time::FIXED_DELTA);
        ++_time.fixedStepCount;
        ForEachUpdatable(
            [this](Component& c) { CallHook(c, &Component::OnFixedStep, "OnFixedStep"); });
        _routines.ResumeAfterFixedStep(_time.fixedStepCount);
    }
}

void Engine::DispatchInput() {
    std::vector<InputEvent> events;
    // Events that arrive during dispatch wait for the next frame. Without a dispatcher the events
    // taken here are dropped, not kept.
    events.swap(_input);
    if (events.empty() || !_inputDispatcher) {
        return;
    }
    GuardedCall("Input dispatch failed", [&] { _inputDispatcher(events); });
}

void Engine::RunFrameHooks() {
    ForEachUpdatable([this](Component& c) { CallHook(c, &Component::OnFrame, "OnFrame"); });
}

void Engine::ResumeRoutines() {
    _routines.ResumeAfterFrame();
}

void Engine::RunFrameSystems(FramePhase phase) {
    // A snapshot: systems added or removed by a system take effect from the next frame.
    const std::vector<FrameSystem> systems = _systems;
    for (const FrameSystem& system : systems) {
        if (system.phase != phase) {
            continue;
        }
        GuardedCall("Frame system failed", system.run);
    }
}

void Engine::RunLateFrameHooks() {
    ForEachUpdatable([this](Component& c) { CallHook(c, &Component::OnLateFrame, "OnLateFrame"); });
}

void Engine::ResumeEndOfFrameRoutines() {
    _routines.ResumeAtEndOfFrame(_time.frameCount);
}

void Engine::FlushDestroys() {
    if (!_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
            // The target was destroyed before its time came, so the entry is just removed.
            if (!d.target) {
                return true;
            }
            if (_time.gameTime >= d.dueTime) {
                // Collected first, so that destroying starts only once erase_if has finished with
                // the list.
                due.push_back(d);
                return true;
            }
            return false;
        });
        for (const DelayedDestroy& d : due) {
            // Checked again: if a parent and its child are both due, destroying the parent has
            // already emptied the child's Ref.
            if (SceneObject* o = d.target.Get()) {
                RequestDestroy(*o);
            }
        }
    }
    // Destroy hooks may destroy more; components first, since a component queued on its own is
    // never part of an object queued later (Destroy skips what is already destroyed).
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        while (!_destroyComponents.empty()) {
            std::vector<Component*> batch;
            // Hooks may queue further components, which would upset a walk over the live vector;
            // the loop takes them next.
            batch.swap(_destroyComponents);
            for (Component* c : batch) {
                // The component is already marked destroyed, so the hooks it is still owed are
                // read from _enabledState and _created. One that never had OnCreate gets no
                // OnDestroy.
                if (c->_enabledState) {
                    c->_enabledState = false;
                    CallHook(*c, &Component::OnDisable, "OnDisable");
                }
                if (c->_created) {
                    CallHook(*c, &Component::OnDestroy, "OnDestroy");
                }
                FreeComponent(*c);
            }
        }
        if (!_destroyObjects.empty()) {
            std::vector<SceneObject*> batch;
            batch.swap(_destroyObjects);
            for (SceneObject* o : batch) {
                // Marks again to catch children and components added since the request.
                MarkDestroyed(*o);
                RunDestroyHooks(*o);
            }
            // Freed together after every hook of the batch, because one entry may lie inside
            // another and its pointer must stay valid until then.
            FreeObjects(batch);
        }
    }
    CompactComponents();
}

void Engine::ApplySceneLoad() {
    if (!_pendingLoad) {
        return;
    }
    if (const auto& async = _pendingLoad->async) {
        // An asynchronous load that starts at 0 shows 0.45, then 0.9, and is built on the third
        // frame at the earliest. It stays at 0.9 until activation is allowed.
        if (async->progress < 0.9f) {
            async->progress = std::min(0.9f, async->progress + 0.45f);
            return;
        }
        if (!async->allowActivation) {
            return;
        }
    }
    // Taken out before any hook or builder runs, so a load they request becomes the new pending
    // one and is not wiped by the reset.
    PendingLoad load = std::move(*_pendingLoad);
    _pendingLoad.reset();
    // Single mode clears the old scene completely, destroy hooks included, before the new one is
    // built; persistent roots stay. In the other mode nothing is destroyed and the active scene
    // name doesn't change.
    if (load.mode == LoadMode::Single) {
        for (SceneObject* root : RootObjects()) {
            if (!root->_persistent) {
                RequestDestroy(*root);
            }
        }
        FlushDestroys();
        _activeScene = load.name;
    }
    const auto builder = _scenes.at(load.name);
    GuardedCall([&] { return "Scene '" + load.name + "' failed to build"; }, builder);
    if (load.async) {
        load.async->progress = 1;
        load.async->done = true;
    }
}

// ---- Driving frames ----

void Engine::Advance(double seconds) {
    if (_clockKind != ClockKind::Manual) {
        throw Error("Engine::Advance needs the manual clock");
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw Error("Engine::Advance needs a finite, non-negative time");
    }
    // Counts game time while the scale is above 0: at scale 2, 0.02 s left needs one step of 0.01.
    // At scale 0 game time stands still, so plain step time is counted and the loop can end.
    double remaining = seconds;
    while (remaining > kTimeEpsilon && !IsQuitting()) {
        const double scale = _time.timeScale;
        if (scale > 0) {
            const double before = _time.gameTime;
            Step(std::min(kFrame, remaining / scale));
            // Measured rather than assumed, since the cap in AdvanceTime can make the game advance
            // less than was asked.
            remaining -= _time.gameTime - before;
        } else {
            const double dt = std::min(kFrame, remaining);
            Step(dt);
            remaining -= dt;
        }
    }
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    if (_clockKind != ClockKind::Manual) {
        throw Error("Engine::RunUntil needs the manual clock");
    }
    // Tested before any step, so a condition that already holds costs no frame, even with a limit
    // of 0.
    if (predicate()) {
        return true;
    }
    double elapsed = 0;
    while (elapsed + kTimeEpsilon < limitSeconds && !IsQuitting()) {
        const double before = _time.gameTime;
        Step(kFrame);
        // A paused game adds no game time, so each frame then counts as 1/60 s and the limit is
        // still reached.
        elapsed += _time.timeScale > 0 ? _time.gameTime - before : kFrame;
        if (predicate()) {
            return true;
        }
    }
    return false;
}

int64_t Engine::Run(std::optional<int64_t> maxFrames, std::optional<double> maxSeconds) {
    int64_t frames = 0;
    const double start = _time.unscaledTime;
    while (!IsQuitting()) {
        if (maxFrames && frames >= *maxFrames) {
            break;
        }
        // Tested only between frames, so the last frame may run past the limit.
        if (maxSeconds && _time.unscaledTime - start + kTimeEpsilon >= *maxSeconds) {
            break;
        }
        // Read for each frame, so a new rate applies from the next one; zero or less means 60.
        const int32_t fps = _time.targetFrameRate > 0 ? _time.targetFrameRate : 60;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        const auto frameStart = Clock::Monotonic();
        Step(1.0 / fps);
        ++frames;
        if (_clockKind == ClockKind::Real) {
            // Waits until a point in time, so the work done is part of the period: at 60 fps, 10
            // ms of work leaves about 6.7 ms to sleep. With the manual clock frames follow without
            // a pause.
            std::this_thread::sleep_until(frameStart + period);
        }
    }
    return frames;
}

void Engine::Quit() {
    if (_quitRequested || _quitDone) {
        return;
    }
    _quitRequested = true;
    // Quitting destroys every object, so it happens at once only when no frame, hook or routine is
    // running. Otherwise the end of a Step does it.
    if (_step == 0 && _hookDepth == 0 && !_routines.InsideRoutine()) {
        FinishQuit();
    }
}

void Engine::FinishQuit() {
    // A copy, because hooks may create components and so grow the list. Null entries are slots of
    // freed components.
    const std::vector<Component*> snapshot = _components;
    for (Component* c : snapshot) {
        if (c && !c->_destroyed && c->_enabledState) {
            CallHook(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
        }
    }
    DestroyEverything();
    // From here on Step returns without doing anything.
    _quitDone = true;
}

void Engine::Pause(bool paused) {
    const std::vector<Component*> snapshot = _components;
    for (Component* c : snapshot) {
        if (c && !c->_destroyed && c->_enabledState) {
            // Goes to GuardHook directly, since CallHook takes only hooks without parameters.
            GuardHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

Engine::SystemId Engine::AddFrameSystem(FramePhase phase, std::function<void()> system) {
    if (!system) {
        throw Error("AddFrameSystem needs a function");
    }
    const SystemId id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(system)});
    return id;
}

bool Engine::RemoveFrameSystem(SystemId id) {
    return std::erase_if(_systems, [id](const FrameSystem& s) { return s.id == id; }) > 0;
}

void Engine::SetInputDispatcher(std::function<void(const std::vector<InputEvent>&)> dispatcher) {
    _inputDispatcher = std::move(dispatcher);
}

size_t Engine::ObjectCount() const {
    size_t n = 0;
    for (const auto& root : _roots) {
        n += CountTree(*root);
    }
    return n;
}

// Returns a separate list, so callers can destroy roots while they loop over it. Roots already
// marked are left out.
std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        if (!root->_destroyed) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

// ---- Bookkeeping ----

template <class F>
void Engine::GuardHook(Component& component, const char* hook, F&& call) {
    // Covers hooks that run outside a frame too: while the depth is above 0, Quit waits and
    // DestroyNow refuses.
    ++_hookDepth;
    GuardedCall([&] { return component.TypeName() + "." + hook + " failed"; },
                std::forward<F>(call), "");
    --_hookDepth;
}

void Engine::CallHook(Component& component, void (Component::*hook)(), const char* name) {
    GuardHook(component, name, [&] { (component.*hook)(); });
}

template <class Hook>
void Engine::ForEachUpdatable(Hook hook) {
    // While this is above 0 CompactComponents leaves the list alone, so the indexes used here stay
    // valid. It is a counter because walks can nest.
    ++_componentIteration;
    const size_t count = _components.size();  // components added meanwhile wait a frame
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index, as a hook that adds components can make the vector reallocate. A null
        // is a component freed earlier.
        Component* c = _components[i];
        if (c && c->_enabledState && c->_firstFrameDone && !c->_destroyed && !c->_hookless) {
            hook(*c);
        }
    }
    --_componentIteration;
}

SceneObject& Engine::NewObject(std::string name, SceneObject* parent, bool detached) {
    if (parent && parent->_destroyed) {
        throw Error("cannot create '" + name + "' under destroyed object '" + parent->_name + "'");
    }
    auto object = std::make_unique<SceneObject>(SceneObject::PassKey{}, std::move(name));
    SceneObject& created = *object;
    created._detached = detached;
    auto transform = std::make_unique<Transform>();
    transform->_object = &created;
    // Keeps the transform out of the first-frame queue and the per-frame walks.
    transform->_hookless = true;
    created._transform = transform.get();
    created._components.push_back(std::move(transform));
    RegisterComponent(*created._transform);
    created._parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    return created;
}

void Engine::RequestDestroy(SceneObject& object) {
    if (object._destroyed) {
        return;
    }
    // Marking takes effect now; the memory stays until FlushDestroys, so pointers held further up
    // the call stack remain usable for the rest of the step.
    MarkDestroyed(object);
    _destroyObjects.push_back(&object);
}

void Engine::RequestDestroy(Component& component) {
    if (component._destroyed) {
        return;
    }
    // The object keeps a raw pointer to its transform, so the two must go together.
    if (&component == component._object->_transform) {
        throw Error("a Transform cannot be destroyed; destroy its object '" +
                    component._object->_name + "'");
    }
    MarkDestroyed(component);
    _destroyComponents.push_back(&component);
}

void Engine::RequestDestroy(SceneObject& object, double seconds) {
    if (!object._destroyed) {
        // Holds a Ref, not a pointer, because the object may be destroyed some other way before
        // the time is up.
        _delayedDestroys.push_back(
            {Ref<SceneObject>(object), Time::DueTime(_time.gameTime, seconds)});
    }
}

void Engine::DestroyNow(SceneObject& object) {
    // Memory is freed before this returns, which would pull objects away from a frame, hook or
    // routine still using them.
    if (_step != 0 || _hookDepth > 0 || _routines.InsideRoutine()) {
        throw Error("DestroyImmediate of '" + object._name +
                    "' inside a frame, a hook or a routine; use Destroy");
    }
    MarkDestroyed(object);
    RunDestroyHooks(object);
    // The hooks may have added children or components, which must be marked before they are freed.
    MarkDestroyed(object);
    FreeObject(object);
    CompactComponents();
}

void Engine::RegisterComponent(Component& component) {
    // The creation index is never reused and sets the first-frame order; the list index is only
    // the current slot and changes on compaction.
    component._creationIndex = _nextCreationIndex++;
    component._listIndex = _components.size();
    _components.push_back(&component);
}

void Engine::QueueFirstFrame(Component& component) {
    // Ensures that OnFirstFrame runs at most once, however often the component is disabled and
    // enabled.
    if (component._firstFrameDone || component._firstFrameQueued || component._hookless) {
        return;
    }
    component._firstFrameQueued = true;
    _firstFrameQueue.push_back(&component);
}

void Engine::ActivateComponent(Component& c) {
    if (c._destroyed) {
        return;
    }
    if (!c._created) {
        c._created = true;
        CallHook(c, &Component::OnCreate, "OnCreate");
    }
    // OnCreate may have destroyed the component or deactivated its object, in which case OnEnable
    // must not follow.
    if (c._destroyed || !c._object->_activeInHierarchy) {
        return;
    }
    if (c._enabled && !c._enabledState) {
        // Set before the hook, so that SetEnabled(false) inside OnEnable finds the component
        // enabled and runs OnDisable.
        c._enabledState = true;
        QueueFirstFrame(c);
        CallHook(c, &Component::OnEnable, "OnEnable");
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (c._destroyed) {
        return;
    }
    // Routines stop even for a component that was already disabled; SetEnabled(false) on its own
    // does not stop them.
    _routines.StopAll(c);
    if (c._enabledState) {
        c._enabledState = false;
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
}

void Engine::ConfigureTree(SceneObject& object) {
    // Walked by index, since OnConfigure may add components to this object; those are configured
    // in the same loop.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        // A template instantiated inside another one's builder was configured already.
        if (!c._destroyed && !c._configured) {
            c._configured = true;
            CallHook(c, &Component::OnConfigure, "OnConfigure");
        }
    }
    for (SceneObject* child : object.Children()) {
        ConfigureTree(*child);
    }
}

void Engine::MarkDestroyed(SceneObject& object) {
    if (!object._destroyed) {
        object._destroyed = true;
        object.ReleaseId();
    }
    // Continues below an object that is already marked, so a second call reaches what was added
    // after the first.
    for (const auto& c : object._components) {
        MarkDestroyed(*c);
    }
    for (const auto& child : object._children) {
        MarkDestroyed(*child);
    }
}

void Engine::MarkDestroyed(Component& component) {
    if (component._destroyed) {
        return;
    }
    component._destroyed = true;
    // Empties every Ref to the component, although its memory stays for now.
    component.ReleaseId();
    _routines.StopAll(component);
}

void Engine::RunDestroyHooks(SceneObject& object) {
    // Disable hooks of the whole tree first, then destroy hooks.
    std::vector<Component*> tree;
    // The tree is gathered before any hook runs, so hooks that change it don't disturb the walk.
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (o._hooksDone) {
            return;  // a descendant destroyed earlier in the same batch
        }
        o._hooksDone = true;
        for (const auto& c : o._components) {
            tree.push_back(c.get());
        }
        for (const auto& child : o._children) {
            collect(*child);
        }
    };
    collect(object);
    for (Component* c : tree) {
        if (c->_enabledState) {
            c->_enabledState = false;
            CallHook(*c, &Component::OnDisable, "OnDisable");
        }
    }
    for (Component* c : tree) {
        if (c->_created) {
            CallHook(*c, &Component::OnDestroy, "OnDestroy");
        }
    }
}

void Engine::UnlistComponent(Component& component) {
    if (component._listIndex < _components.size() &&
        _components[component._listIndex] == &component) {
        // Leaves a hole rather than erasing, which would shift the slots under a running walk and
        // make the other list indexes wrong.
        _components[component._listIndex] = nullptr;
        ++_freedComponents;
    }
    if (component._firstFrameQueued) {
        // The queues hold raw pointers, so the component must leave them before its memory goes.
        std::erase(_firstFrameQueue, &component);
        component._firstFrameQueued = false;
    }
    if (!_destroyComponents.empty()) {
        std::erase(_destroyComponents, &component);
    }
}

void Engine::FreeComponent(Component& component) {
    // Has to come first: the erase below destroys the component.
    UnlistComponent(component);
    SceneObject& object = *component._object;
    std::erase_if(object._components,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::FreeObject(SceneObject& object) {
    FreeObjects({&object});
}

void Engine::FreeObjects(const std::vector<SceneObject*>& objects) {
    std::function<void(SceneObject&)> unlist = [&](SceneObject& o) {
        for (const auto& c : o._components) {
            UnlistComponent(*c);
        }
        for (const auto& child : o._children) {
            unlist(*child);
        }
    };
    for (SceneObject* o : objects) {
        MarkDestroyed(*o);  // children added by destroy hooks go with it
        // Flagged for the whole batch before the ancestor test below, so the result doesn't depend
        // on the order of the objects.
        o->_freeing = true;
    }
    // Each object leaves its owner's list once, in one pass per owner; objects inside another
    // freed object go with it.
    std::vector<SceneObject*> owners;
    for (SceneObject* o : objects) {
        bool insideFreed = false;
        // Looks up the parents for one that is being freed; that one unlists and frees this object
        // along with its own subtree.
        for (const SceneObject* p = o->_parent; p && !insideFreed; p = p->_parent) {
            insideFreed = p->_freeing;
        }
        if (insideFreed) {
            continue;
        }
        unlist(*o);
        if (std::find(owners.begin(), owners.end(), o->_parent) == owners.end()) {
            owners.push_back(o->_parent);
        }
    }
    if (!_destroyObjects.empty()) {
        std::erase_if(_destroyObjects, [](const SceneObject* o) { return o->_freeing; });
    }
    // A null owner stands for the root list. Erasing the owning pointers frees the objects with
    // their subtrees.
    for (SceneObject* owner : owners) {
        std::erase_if(owner ? owner->_children : _roots,
                      [](const std::unique_ptr<SceneObject>& o) { return o->_freeing; });
    }
}

void Engine::DiscardImmediately(SceneObject& object) {
    MarkDestroyed(object);
    FreeObject(object);
}

void Engine::CompactComponents() {
    // With a walk in progress the holes stay, and a later call closes them.
    if (_freedComponents == 0 || _componentIteration > 0) {
        return;
    }
    std::erase(_components, nullptr);
    // Renumbered so that UnlistComponent still finds each component in its slot.
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_listIndex = i;
    }
    _freedComponents = 0;
}

void Engine::DestroyEverything() {
    // Dropped first, so the flushes below have no delayed entries left over from before.
    _pendingLoad.reset();
    _delayedDestroys.clear();
    // Destroy hooks may create new roots, so rounds repeat until none are left or the limit is
    // reached.
    for (int round = 0; round < kMaxShutdownRounds && !_roots.empty(); ++round) {
        for (SceneObject* root : RootObjects()) {
            RequestDestroy(*root);
        }
        FlushDestroys();
    }
    // Roots that outlast the rounds are freed one by one, and no hooks run that could add more.
    while (!_roots.empty()) {
        DiscardImmediately(*_roots.back());
    }
    CompactComponents();
    _firstFrameQueue.clear();
    _input.clear();
}

}  // namespace engine
