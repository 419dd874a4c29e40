/*
 * Shows a lock over a feature and lifts it when the given time is reached. SetData either unlocks
 * at once or starts a countdown routine that ends in Unlock. The overlay's active state is the
 * only record of being locked, so without an overlay IsLocked reports false.
 */
#include "screens/LockFeatureBox.h"

#include "platform/engine/Clock.h"

namespace krvo {

bool LockFeatureBox::IsLocked() const {
    const engine::SceneObject* root = _root.Get();
    return root && root->ActiveSelf();
}

void LockFeatureBox::SetData(int64_t time) {
    int64_t now = engine::Clock::NowUtcMs();
    if (now >= time) {
        Unlock();
        return;
    }
    if (engine::Button* button = _lockButton.Get())
        button->SetInteractable(false);
    if (engine::SceneObject* root = _root.Get())
        root->SetActive(true);
    // Two running countdowns would both subtract from remainTime and unlock too early.
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    remainTime = time - now;
    if (TimeBox* box = _timeBox.Get())
        box->UpdateDataMilliseconds(remainTime);
    _countdown = StartRoutine(CountDown());
}

void LockFeatureBox::Unlock() {
    if (engine::Button* button = _lockButton.Get())
        button->SetInteractable(true);
    if (engine::SceneObject* root = _root.Get())
        root->SetActive(false);
}

engine::Routine LockFeatureBox::CountDown() {
    for (;;) {
        co_await engine::Wait::Seconds(1);
        // Counts in whole seconds and not by the clock: 2500 goes to 1500, 500 and -500, so the
        // lock lifts after the third wait.
        remainTime -= 1000;
        if (remainTime <= 0) {
            Unlock();
            co_return;
        }
    }
}

}  // namespace krvo
