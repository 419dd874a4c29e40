/*
 * Stores scene builders by name in the current Engine and turns load requests into its single
 * pending load; no builder runs here. Load and LoadAsync both go through Request first and then
 * write the pending load themselves. An AsyncLoad handle and the pending load share one
 * AsyncLoadState, so progress read and activation set through the handle concern that same load.
 */
#include "platform/engine/Scenes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Error.h"
#include "platform/engine/Log.h"

namespace engine {

float AsyncLoad::Progress() const {
    return _state ? _state->progress : 0.0f;
}

// A handle without state counts as done, so a loop that waits on it ends instead of hanging.
bool AsyncLoad::IsDone() const {
    return !_state || _state->done;
}

bool AsyncLoad::AllowActivation() const {
    return _state && _state->allowActivation;
}

void AsyncLoad::SetAllowActivation(bool allow) {
    if (_state) {
        _state->allowActivation = allow;
    }
}

void Scenes::Register(std::string name, std::function<void()> builder) {
    Engine& engine = Engine::Require();
    if (name.empty() || !builder) {
        throw Error("Scenes::Register needs a name and a builder");
    }
    if (engine._scenes.contains(name)) {
        throw Error("Scenes::Register: '" + name + "' is already registered");
    }
    engine._scenes.emplace(std::move(name), std::move(builder));
}

bool Scenes::Exists(std::string_view name) {
    const Engine* engine = Engine::Current();
    return engine && engine->_scenes.find(name) != engine->_scenes.end();
}

// Must run before the caller overwrites _pendingLoad, because the replaced load's state is reached
// through it. An unknown name returns first, leaving an earlier pending load untouched.
bool Scenes::Request(Engine& engine, std::string_view name) {
    if (engine._scenes.find(name) == engine._scenes.end()) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    if (engine._pendingLoad && engine._pendingLoad->async) {
        engine._pendingLoad->async->done = true;  // replaced: its waiters must not wait for ever
    }
    return true;
}

void Scenes::Load(std::string_view name, LoadMode mode) {
    Engine& engine = Engine::Require();
    if (Request(engine, name)) {
        // The null state marks a load that has no handle to update.
        engine._pendingLoad = Engine::PendingLoad{std::string(name), nullptr, mode};
    }
}

AsyncLoad Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    Engine& engine = Engine::Require();
    if (!Request(engine, name)) {
        return {};
    }
    auto state = std::make_shared<AsyncLoadState>();
    engine._pendingLoad = Engine::PendingLoad{std::string(name), state, mode};
    return AsyncLoad(state);
}

const std::string& Scenes::ActiveName() {
    // Gives the returned reference something lasting to point at when there is no Engine.
    static const std::string none;
    const Engine* engine = Engine::Current();
    return engine ? engine->_activeScene : none;
}

}  // namespace engine
