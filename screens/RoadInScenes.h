// The screens of the road into the app, built into the root objects the scene table makes
// (a full-screen canvas named after the scene): "Login", "Language", "Policy" and
// "SetupNewPlayer", laid out for the 1280x720 landscape canvas with every widget named.
// Main thread only; called by the scene builders.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

void BuildLoginScreen(engine::SceneObject& root);
void BuildLanguageScreen(engine::SceneObject& root);
void BuildPolicyScreen(engine::SceneObject& root);
void BuildSetupScreen(engine::SceneObject& root);

}  // namespace krvo
