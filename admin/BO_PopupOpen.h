// How every console popup opens and closes by its template name: the table of its arguments,
// a delay (0.3 s unless given), and the opened popup when it is of the class asked for. Main
// thread only; the popup controller owns what it opens.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

class BO_PopupOpen {
public:
    BO_PopupOpen() = delete;
    static constexpr float DELAY = 0.3f;

    template <class Popup>
    static Popup* Show(std::string_view name, engine::Args table = {}, float delay = DELAY) {
        PopupController* controller = PopupController::Instance();
        if (controller == nullptr) {
            return nullptr;
        }
        return dynamic_cast<Popup*>(
            controller->ShowPopup(std::string(name), std::move(table), delay));
    }
    static void Hide(std::string_view name) {
        if (PopupController* controller = PopupController::Instance()) {
            controller->HidePopup(name);
        }
    }
};

}  // namespace krvo
