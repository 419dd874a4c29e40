// A lock shown over a table variant the signed-in player has not unlocked yet; rechecked each
// time it becomes active. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"

namespace krvo {

class LevelLockObject : public BaseView {
public:
    // What the template sets.
    void SetVariantId(int32_t variantId) { _variantId = variantId; }
    [[nodiscard]] int32_t VariantId() const { return _variantId; }

protected:
    void OnActive() override;

private:
    int32_t _variantId = 1;
};

}  // namespace krvo
