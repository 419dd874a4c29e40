// One mark of the rewarded-video box: shown for a video already taken in the cycle.
// Main thread only; the box's object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class RewardCheckerBox : public BaseView {
public:
    void SetData(bool value) {
        if (engine::SceneObject* checker = _checker.Get()) {
            checker->SetActive(value);
        }
    }
    [[nodiscard]] bool Checked() const { return _checker && _checker->ActiveSelf(); }

    void SetChecker(engine::SceneObject* checker) { _checker = checker; }

private:
    engine::Ref<engine::SceneObject> _checker;
};

}  // namespace krvo
