// State kept outside the scene (plain singletons, caches, process-wide registries) that belongs
// to one engine run: it registers a reset here and the run's end calls it, after every object
// and routine of the run is gone, so that the next run of the same process starts from nothing,
// as a fresh process would. State made while no engine runs is reset by the end of the next run.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RunScope {
public:
    // Calls reset once, at the end of the current run (or of the next one while none runs).
    // Resets run latest first; one that registers another has it run in the same end.
    static void AtEnd(std::function<void()> reset);

    // Calls reset at the end of every run: for static state of a class that lives as long as
    // the process (static events and fields). Register it once, at static initialisation,
    // with an EveryRunEnd object; these run after the once-only resets.
    static void AtEveryEnd(std::function<void()> reset);

    // The end of a run: every registered reset. The engine's destructor calls it.
    static void End();

    // Resets waiting for the end of the run.
    [[nodiscard]] static size_t PendingCount();
};

// Registers a reset for the end of every run from a namespace-scope object of the file that
// owns the state: `const engine::EveryRunEnd clearEvents([] { ... });`.
class EveryRunEnd {
public:
    explicit EveryRunEnd(std::function<void()> reset) { RunScope::AtEveryEnd(std::move(reset)); }
};

// A value made on first use and dropped at the end of the engine run: the storage of a plain
// class's Instance(). The owner's Instance() is the only one that hands it out.
template <class T>
class RunLocal {
public:
    RunLocal() = default;
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    // The run's value, made by make() (returning std::unique_ptr<T>) the first time.
    template <class Make>
    T& Get(Make&& make) {
        if (!_value) {
            _value = std::forward<Make>(make)();
            RunScope::AtEnd([this] { _value.reset(); });
        }
        return *_value;
    }
    // The same, default-constructed; a class may keep that constructor private and befriend
    // RunLocal<T>, so nothing else makes a second copy.
    T& Get() {
        return Get([] { return std::unique_ptr<T>(new T()); });
    }

    [[nodiscard]] bool Exists() const { return _value != nullptr; }

private:
    std::unique_ptr<T> _value;
};

}  // namespace engine
