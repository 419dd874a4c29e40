// The device's haptics: a light impact under the finger. Main thread only.
//
// LocalHaptics has no motor: it counts the impacts asked for, for its caller to read.
#pragma once

#include <cstddef>

namespace platform {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void LightImpact() = 0;
};

class LocalHaptics final : public IHaptics {
public:
    void LightImpact() override { ++_impacts; }
    [[nodiscard]] size_t Impacts() const { return _impacts; }

private:
    size_t _impacts = 0;
};

}  // namespace platform
