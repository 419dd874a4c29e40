// The entry points for making and stopping tweens on the current tween manager (the running
// engine's). Every call throws engine::Error when no manager exists. Main thread only; the
// returned tween belongs to the manager: keep a TweenHandle, not the reference.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/Tweener.h"

namespace engine {

class Tweens {
public:
    [[nodiscard]] static TweenManager& Manager();

    // A tween of any float, double or integer property (integers interpolate exactly):
    // To(getter, setter, int64_t{1000}, 0.5f).
    template <class T>
    static Tweener<T>& To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end,
                          float duration) {
        return Manager().Create<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    }

    static Sequence& CreateSequence();

    // Kill the top-level tweens with that target key (the address given to TweenTarget) or id.
    static size_t Kill(const void* targetKey, bool complete = false);
    static size_t KillById(std::string_view id, bool complete = false);
    static size_t KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const void* targetKey);
};

}  // namespace engine
