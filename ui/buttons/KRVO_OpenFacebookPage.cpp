/*
 * Hands the click to the fan page helper; without a helper the click does nothing.
 */
#include "ui/buttons/KRVO_OpenFacebookPage.h"

#include "foundation/KRVO_FanPageFacebookHelper.h"

namespace krvo {

void KRVO_OpenFacebookPage::OnClickButtonHandler() {
    if (KRVO_FanPageFacebookHelper* helper = KRVO_FanPageFacebookHelper::Instance()) {
        helper->OpenFanPage();
    }
}

}  // namespace krvo
