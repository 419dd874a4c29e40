// Single-instance base of managers that are found or made on demand (TimerManager,
// PopupController, WebserviceManager, ...): T derives from Singleton<T>.
//
// Instance() returns the first active object's T, or makes a persistent object
// "(singleton) T" with one. Once any T is destroyed the run counts as quitting and Instance()
// returns null for the rest of it, so callers that can run at quit time test for null. The
// state is per type and per engine run. Main thread only; the per-type lock never waits.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

namespace detail {

// The static state of Singleton<T> and SingletonBaseView<T>, and their shared lookup.
template <class T>
class SingletonState {
public:
    static T* Instance() {
        engine::Engine* run = engine::Engine::Current();
        if (!run) {
            return nullptr;
        }
        ForgetEarlierRun(*run);
        if (_applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                                 "' already destroyed on application quit. Won't create again - "
                                 "returning null.");
            return nullptr;
        }
        // A monitor in spirit: T's own creation hook may ask for the instance again.
        const std::lock_guard<std::recursive_mutex> guard(_lock);
        if (T* alive = _instance.Get()) {
            return alive;
        }
        if (_instance.Id().generation != 0) {
            // The one we handed out was destroyed and its destroy hook has not run yet; it is
            // quitting already, and a new one made now would outlive the rule.
            _applicationIsQuitting = true;
            _instance.Reset();
            return nullptr;
        }
        _instance = engine::FindObjectOfType<T>();
        if (engine::FindObjectsOfType<T>().size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
        } else if (!_instance) {
            const std::string typeName = engine::TypeNameOf<T>();
            engine::SceneObject& singleton = engine::CreateObject("(singleton) " + typeName);
            _instance = &singleton.AddComponent<T>();
            singleton.SetPersistent(true);
            engine::Log::Info("[Singleton] An instance of " + typeName +
                              " is needed in the scene, so '" + singleton.ToString() +
                              "' was created and is kept across scene loads.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " +
                              _instance->Object().Name());
        }
        return _instance.Get();
    }

    static bool ApplicationIsQuitting() {
        if (engine::Engine* run = engine::Engine::Current()) {
            ForgetEarlierRun(*run);
        }
        return _applicationIsQuitting;
    }

    static void MarkQuitting() {
        if (engine::Engine* run = engine::Engine::Current()) {
            ForgetEarlierRun(*run);
        }
        _applicationIsQuitting = true;
    }

private:
    static void ForgetEarlierRun(const engine::Engine& run) {
        if (_runId != run.RunId()) {
            _runId = run.RunId();
            _instance.Reset();
            _applicationIsQuitting = false;
        }
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuitting = false;
    static inline uint64_t _runId = 0;
};

}  // namespace detail

template <class T>
class Singleton : public engine::Component {
public:
    [[nodiscard]] static T* Instance() { return detail::SingletonState<T>::Instance(); }
    [[nodiscard]] static bool ApplicationIsQuitting() {
        return detail::SingletonState<T>::ApplicationIsQuitting();
    }

protected:
    Singleton() = default;

    // Any T going away ends the run's instance for good, even one that was not the instance.
    void OnDestroy() override { detail::SingletonState<T>::MarkQuitting(); }
};

}  // namespace krvo
