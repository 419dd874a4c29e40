/*
 * Holds popup names with their data and opens them one at a time, in the order they were added. A
 * routine started on the first frame polls the controller and calls the virtual OnProcessShowPopup
 * only when no popup is open. A derived queue can override that step to delay opening.
 */
#include "ui/popups/PopupQueue.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void PopupQueue::OnCreate() {
    _instance = this;
    Object().SetPersistent(true);
}

void PopupQueue::OnFirstFrame() {
    StartRoutine(QueueRoutine());
}

engine::Routine PopupQueue::QueueRoutine() {
    while (true) {
        // Together with the wait at the end of the loop, this puts about 2 s between checks, so
        // that is also the least gap between two queued popups.
        co_await engine::Wait::Seconds(1.0);
        PopupController* controller = PopupController::Instance();
        if (controller != nullptr && !controller->HasActivePopup()) {
            // A queued name without a template must not end the queue for the rest of the run.
            try {
                OnProcessShowPopup();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[PopupQueue] ") + e.what());
            }
        }
        co_await engine::Wait::Seconds(1.0);
    }
}

void PopupQueue::AddPopup(const std::string& popup, PopupData data) {
    _popupQueues.push_back({popup, std::move(data)});
}

void PopupQueue::RemoveShowPopup(std::string_view popup) {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    // Drops every waiting entry with this name; a popup that is already open is not affected.
    std::erase_if(_popupQueues, [&](const Entry& entry) { return entry.popup == popup; });
}

void PopupQueue::RemoveAll() {
    _popupQueues.clear();
}

std::vector<std::string> PopupQueue::QueuedNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : _popupQueues) {
        names.push_back(entry.popup);
    }
    return names;
}

void PopupQueue::OnProcessShowPopup() {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    if (_popupQueues.empty()) {
        return;
    }
    // The entry leaves the queue before the popup opens. If ShowPopup throws for an unknown name,
    // that entry is gone and the next check moves on to the following one instead of failing on it
    // again.
    Entry entry = std::move(_popupQueues.front());
    _popupQueues.erase(_popupQueues.begin());
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(entry.popup, std::move(entry.data), PopupController::DEFAULT_DELAY);
    }
}

}  // namespace krvo
