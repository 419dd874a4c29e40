// Named scenes: a builder per name that creates the scene's objects. A load takes effect at the
// end of a frame: every non-persistent object is destroyed (unless the load is additive), then
// the builder runs (creation and enable hooks at once, first-frame hooks at the start of the next
// frame). Registrations belong
// to the current Engine. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Single replaces the loaded scene (persistent objects stay); Additive builds the new scene's
// objects beside the current ones and leaves ActiveName unchanged.
enum class LoadMode { Single, Additive };

struct AsyncLoadState {
    float progress = 0;
    bool allowActivation = true;
    bool done = false;
};

// Progress of an asynchronous scene load. Progress runs from 0 to 0.9 over the frames after the
// request and holds at 0.9 while activation is not allowed; when the scene has replaced the old
// one it reads 1 and IsDone() is true. Activation is allowed by default. An empty handle (unknown
// scene) reads done with progress 0. A load replaced by a later request also reads done.
class AsyncLoad {
public:
    AsyncLoad() = default;
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool IsDone() const;
    [[nodiscard]] bool AllowActivation() const;
    void SetAllowActivation(bool allow);
    explicit operator bool() const { return _state != nullptr; }

private:
    friend class Scenes;
    explicit AsyncLoad(std::shared_ptr<AsyncLoadState> state) : _state(std::move(state)) {}
    std::shared_ptr<AsyncLoadState> _state;
};

class Scenes {
public:
    // Throws Error when the name is empty or already registered.
    static void Register(std::string name, std::function<void()> builder);
    [[nodiscard]] static bool Exists(std::string_view name);
    // Unknown names are logged as errors and change nothing. A later request replaces an earlier
    // one that has not taken effect yet.
    static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    static AsyncLoad LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // The last scene that took effect; empty before the first.
    [[nodiscard]] static const std::string& ActiveName();

private:
    static bool Request(Engine& engine, std::string_view name);
};

}  // namespace engine
