// The console's two scenes, "BO_Login" and "BO_Home", registered beside the app's; nothing in
// the player app loads them. Each is a full-screen canvas named after the scene: the login
// view with its two fields and button, and the home view with the tools' areas, which
// BuildHomeTools fills. Main thread only; call once per engine run.
#pragma once

#include "admin/BO_HomeView.h"

namespace krvo {

void RegisterAdminScenes();

// Places the console's tools in the areas of "BO_Home" (admin/BO_HomeTools.cpp).
void BuildHomeTools(const BO_HomeView::Areas& areas);

}  // namespace krvo
