// Owns and advances the top-level tweens (frame step 8), in creation order. A tween created
// during the step is first advanced in the next frame's step; a finished or killed tween is
// freed at the end of a step, never inside its own callbacks. Main thread only. The engine
// keeps one manager as Current(); tests may make their own.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    // Becomes Current() until it is destroyed (or a newer one is made).
    TweenManager();
    // Frees every tween without running callbacks.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    [[nodiscard]] static TweenManager* Current();

    // Makes a tween owned by this manager; it starts playing at the next Update.
    template <class T, class... A>
    T& Create(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& tween = *owned;
        _tweens.push_back(std::move(owned));
        return tween;
    }

    // Advances every tween by the scaled or the unscaled delta, as the tween asks.
    void Update(double deltaTime, double unscaledDeltaTime);

    // Kill the top-level tweens with that target key or id; return how many.
    size_t Kill(const void* targetKey, bool complete = false);
    size_t KillById(std::string_view id, bool complete = false);
    size_t KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const void* targetKey) const;
    // Top-level tweens neither finished nor killed.
    [[nodiscard]] size_t PlayingCount() const;

    // Hands a top-level tween over to a sequence; null when it is not one of ours.
    std::unique_ptr<Tween> Release(Tween& tween);

private:
    template <class Match>
    size_t KillWhere(Match match, bool complete);
    void Collect();

    std::vector<std::unique_ptr<Tween>> _tweens;
    int _updating = 0;
};

}  // namespace engine
