// A weak handle to a tween. It reads empty once the tween completed or was killed, and never
// resolves to a later tween (serial numbers are never reused). Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween);  // NOLINT: a tween converts to its handle

    [[nodiscard]] Tween* Get() const;
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    Tween* operator->() const { return Get(); }
    [[nodiscard]] bool IsActive() const { return Get() != nullptr; }
    // Does nothing when the tween is already gone.
    void Kill(bool complete = false) const;
    void Reset() { _serial = 0; }

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    uint64_t _serial = 0;
};

}  // namespace engine
