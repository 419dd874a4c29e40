/*
 * Gates the inherited queue step behind two conditions, checked afresh on each call before any
 * entry is removed.
 */
#include "ui/popups/KRVO_PopupQueue.h"

#include "platform/engine/Scenes.h"
#include "ui/state/ServiceReadiness.h"

namespace krvo {

void KRVO_PopupQueue::OnProcessShowPopup() {
    if (ServiceReadiness::IsInitService() && engine::Scenes::ActiveName() == HOME_SCENE) {
        PopupQueue::OnProcessShowPopup();
    }
}

}  // namespace krvo
