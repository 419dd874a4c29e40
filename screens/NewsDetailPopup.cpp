/*
 * Opens and closes the popup by its name through the account popup helpers, without data.
 */
#include "screens/NewsDetailPopup.h"

#include "screens/AccountPopupSupport.h"

namespace krvo {

BasePopup* NewsDetailPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void NewsDetailPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

}  // namespace krvo
