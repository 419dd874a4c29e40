/*
 * Extends the base show and hide steps, running the base first and then playing the same sound for
 * both.
 */
#include "ui/popups/KRVO_BasePopup.h"

#include "ui/sound/UiSoundCall.h"

namespace krvo {

void KRVO_BasePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    UiSoundCall::PlayGameSound(UiSoundCall::POPUP, 0.0f, false);
}

void KRVO_BasePopup::OnHide() {
    BasePopup::OnHide();
    UiSoundCall::PlayGameSound(UiSoundCall::POPUP, 0.0f, false);
}

}  // namespace krvo
