/*
 * Opens and closes the popup through account_popup by its NAME_POPUP, passing no data.
 */
#include "screens/LevelPopup.h"

#include "screens/AccountPopupSupport.h"

namespace krvo {

BasePopup* LevelPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void LevelPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

}  // namespace krvo
