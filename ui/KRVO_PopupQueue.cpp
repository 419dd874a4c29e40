/*
 * Holds the popup queue back until the init service reports ready and the home scene is active.
 */
#include "ui/KRVO_PopupQueue.h"

#include <utility>

#include "platform/engine/Scenes.h"

namespace krvo {
namespace {

std::function<bool()>& InitServiceSource() {
    // Created on first use, so the source can be set during static initialisation.
    static std::function<bool()> source;
    return source;
}

}  // namespace

void KRVO_PopupQueue::SetInitServiceSource(std::function<bool()> source) {
    InitServiceSource() = std::move(source);
}

bool KRVO_PopupQueue::IsInitService() {
    // An unset source counts as not ready, and testing it first avoids calling an empty function,
    // which would throw.
    return InitServiceSource() && InitServiceSource()();
}

void KRVO_PopupQueue::OnProcessShowPopup() {
    if (IsInitService() && engine::Scenes::ActiveName() == HOME_SCENE) {
        PopupQueue::OnProcessShowPopup();
    }
}

}  // namespace krvo
