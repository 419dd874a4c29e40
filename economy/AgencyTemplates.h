// The agency's templates, laid out for 1280x720: the popups "AgencyTransferPopup" and
// "AgencyTransactionsPopup" (its line template inside its list) and the builder of the scene
// "Agency" under its full-screen root. Main thread only; Register once per engine run, before
// the first of these popups opens.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

class AgencyTemplates {
public:
    static void Register();
    static void BuildAgencyScene(engine::SceneObject& root);
};

}  // namespace krvo
