/*
 * Builds a pointer event naming the target and runs the click handlers on the target's object.
 */
#include "ui/buttons/SameButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerEvents.h"

namespace krvo {

void SameButton::OnClickButtonHandler() {
    engine::Button* target = _targetButton.Get();
    // Only the target's own switch is tested; a switched-off parent does not stop the forwarding.
    if (target == nullptr || !target->Object().ActiveSelf()) {
        return;
    }
    engine::PointerEventData event;
    event.pointerPress = &target->Object();
    engine::EventSystem::Execute<engine::IPointerClickHandler>(
        &target->Object(),
        [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(event); });
}

}  // namespace krvo
