/*
 * Runs a toast's life: Show plays the effect and starts a timer that ends in Hide, and Hide plays
 * the closing effect and schedules the destruction of the object.
 */
#include "screens/NotificationItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

void NotificationItem::Show() {
    if (BaseEffect* effect = _baseEffect.Get()) {
        effect->ShowEffect();
    }
    StartRoutine(AutoHide());
}

engine::Routine NotificationItem::AutoHide() {
    co_await engine::Wait::Seconds(AUTO_HIDE_SECONDS);
    // A virtual call, so a derived toast's own Hide runs here too.
    Hide();
}

void NotificationItem::Hide() {
    // A toast closed at 5.5 s lives until 6.5 s, so the timer still calls Hide at 6 s; the flag
    // stops a second effect and a second destruction.
    if (_hiden) {
        return;
    }
    _hiden = true;
    if (BaseEffect* effect = _baseEffect.Get()) {
        effect->HideEffect(true);
    }
    // The delay keeps the object alive while the hide effect plays.
    engine::Destroy(Object(), DESTROY_SECONDS);
}

void NotificationItem::LockButtons(const engine::Ref<engine::Button>& first,
                                   const engine::Ref<engine::Button>& second) {
    // Addresses are listed so that the loop reads the caller's Refs without copying them.
    for (const auto* button : {&first, &second}) {
        if (engine::Button* b = button->Get()) {
            b->SetInteractable(false);
        }
    }
}

void NotificationItem::UnlockButtons(const engine::Ref<engine::Button>& first,
                                     const engine::Ref<engine::Button>& second) {
    for (const auto* button : {&first, &second}) {
        if (engine::Button* b = button->Get()) {
            b->SetInteractable(true);
        }
    }
}

}  // namespace krvo
