// Registers the staff console's popup templates under "Popups/" + class name: BO_MessagePopup
// and BO_ConfirmPopup here, the tools' popups in their own block. Main thread only; call once
// per engine run, before the first console popup opens.
#pragma once

namespace krvo {

void RegisterAdminTemplates();

}  // namespace krvo
