/*
 * Asks the engine to quit directly, without a confirm popup.
 */
#include "ui/buttons/QuitAppButton.h"

#include "platform/engine/Engine.h"

namespace krvo {

void QuitAppButton::OnClickButtonHandler() {
    engine::Engine::Require().Quit();
}

}  // namespace krvo
