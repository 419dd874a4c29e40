// Builds the card table scene's tree into its root canvas (1280x720 landscape): background,
// the four seats with their panels, the card manager's anchors and counters, effects, chip
// bubbles, chat layer and the button bar, every part named. Main thread only; called by the
// scene builder after the table's templates are registered.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

void BuildInGameScene(engine::SceneObject& root);

}  // namespace krvo
