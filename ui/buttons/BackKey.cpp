/*
 * Asks the current event system about keys going down; with no event system both queries answer
 * false.
 */
#include "ui/buttons/BackKey.h"

#include "platform/engine/ui/EventSystem.h"

namespace krvo {

bool BackKey::IsPressBackKey() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->KeyDown(engine::Key::Back);
}

bool BackKey::IsPressAnyKey() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->AnyKeyDown();
}

}  // namespace krvo
