// A thin wrapper over the animation controller on its object: play from the start or on,
// freeze, and hand the clips' key events to the one listener in KeyHandler. Main thread only;
// the object owns it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Animator.h"

namespace krvo {

class AnimatorHandler : public engine::Component {
public:
    // Its user sets and clears it; empty means nobody listens.
    std::function<void(const std::string&)> KeyHandler;

    void PlayAnimation(bool isReset);
    void StopAnimation();
    void SetKey(const std::string& key);

protected:
    void OnConfigure() override;
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace krvo
