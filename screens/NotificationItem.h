// Base of the toasts of the notification host: shows with its effect, hides itself 6 s later,
// and is gone 1 s after its first hide. Main thread only; the host's object owns the toast.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class NotificationItem : public BaseView {
public:
    static constexpr float AUTO_HIDE_SECONDS = 6.0f;
    static constexpr float DESTROY_SECONDS = 1.0f;

    virtual void Show();
    // The first call plays the hide effect and destroys the toast 1 s later; later calls do
    // nothing.
    virtual void Hide();
    [[nodiscard]] bool IsHiden() const { return _hiden; }

    // What the template sets.
    void SetBaseEffect(BaseEffect* effect) { _baseEffect = effect; }

protected:
    // Both answer buttons off at once, so that a second press sends nothing.
    static void LockButtons(const engine::Ref<engine::Button>& first,
                            const engine::Ref<engine::Button>& second);
    static void UnlockButtons(const engine::Ref<engine::Button>& first,
                              const engine::Ref<engine::Button>& second);

    engine::Ref<BaseEffect> _baseEffect;
    bool _hiden = false;

private:
    engine::Routine AutoHide();
};

}  // namespace krvo
