/*
 * Finds the animator on its own object, subscribes to its clip events and forwards each key
 * through SetKey to KeyHandler. Without an animator, playing and stopping do nothing.
 */
#include "ui/effects/AnimatorHandler.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void AnimatorHandler::OnConfigure() {
    if (!_animator) {
        _animator = Object().GetComponent<engine::Animator>();
    }
}

void AnimatorHandler::OnCreate() {
    OnConfigure();
    if (engine::Animator* animator = _animator.Get()) {
        animator->OnClipEvent.Add(this, [this](const std::string& key) { SetKey(key); });
    }
}

// With isReset the current state restarts from time 0; without it a frozen clip goes on from where
// StopAnimation left it.
void AnimatorHandler::PlayAnimation(bool isReset) {
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    if (isReset) {
        animator->Play(animator->CurrentState(), 0.0f);
    }
    animator->SetSpeed(1.0f);
}

void AnimatorHandler::StopAnimation() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetSpeed(0.0f);
    }
}

void AnimatorHandler::SetKey(const std::string& key) {
    // Calling an empty std::function would throw.
    if (KeyHandler) {
        KeyHandler(key);
    }
}

}  // namespace krvo
