/*
 * Starts a timed routine on the first frame; the controller is looked up only after the wait.
 */
#include "screens/LanguageView.h"

#include "foundation/AppControl.h"

namespace krvo {

void LanguageView::OnFirstFrame() {
    StartRoutine(GoBackLater());
}

engine::Routine LanguageView::GoBackLater() {
    co_await engine::Wait::Seconds(WAIT_SECONDS);
    if (AppControl* controller = AppControl::Current()) {
        controller->GoBackSceneAfterChangeLanguage();
    }
}

}  // namespace krvo
