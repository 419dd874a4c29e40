/*
 * Polls the back key every frame and, when the popup controller reports no active popup, opens a
 * confirm popup whose answer comes back through OnQuitAnswer. A declined question changes nothing.
 */
#include "ui/buttons/Common_QuitApplication.h"

#include "platform/engine/Engine.h"
#include "ui/buttons/BackKey.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

// The one handler every quit question shares.
void OnQuitAnswer(bool confirmed) {
    if (confirmed) {
        engine::Engine::Require().Quit();
    }
}

}  // namespace

void Common_QuitApplication::OnFrame() {
    if (!BackKey::IsPressBackKey()) {
        return;
    }
    PopupController* controller = PopupController::Instance();
    if (controller != nullptr && !controller->HasActivePopup()) {
        ConfirmPopup::ShowPopup(MESSAGE_TITLE, MESSAGE_CONTENT, OnQuitAnswer, 0.0f);
    }
}

}  // namespace krvo
