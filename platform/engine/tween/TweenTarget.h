// What a tween acts on: a key that kill-by-target matches (usually the address of the
// component being animated) and a check that the target still lives. A tween whose target
// has died stops silently at its next step. Main thread only; a plain value.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"

namespace engine {

class TweenTarget {
public:
    // No target: the tween lives until it completes or is killed.
    TweenTarget() = default;
    // `isAlive` empty means the target never dies (a plain key used for grouping).
    TweenTarget(const void* key, std::function<bool()> isAlive)
        : _key(key), _isAlive(std::move(isAlive)) {}

    // A scene object or component: the key is the address of the whole object (what
    // Tweens::Kill(&component) passes), and it dies when it is destroyed.
    template <class T>
    [[nodiscard]] static TweenTarget Of(const T& target) {
        if constexpr (std::is_polymorphic_v<T>) {
            return Of(dynamic_cast<const void*>(&target), target.Id());
        } else {
            return Of(static_cast<const void*>(&target), target.Id());
        }
    }
    [[nodiscard]] static TweenTarget Of(const void* key, ObjectId id);

    [[nodiscard]] const void* Key() const { return _key; }
    [[nodiscard]] bool IsSet() const { return _key != nullptr; }
    [[nodiscard]] bool IsAlive() const { return !_isAlive || _isAlive(); }

private:
    const void* _key = nullptr;
    std::function<bool()> _isAlive;
};

}  // namespace engine
