// Lifecycle base of the root view of each scene: two frames after its start it tells the app
// controller that the scene load has ended, and it binds an optional home button that goes
// back to "Home" unless a view overrides OnClickHomeButtonHandler. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BaseSceneView : public BaseView {
public:
    // Set while building the scene, before the view's events are added; null: no home button.
    void SetHomeButton(engine::Button* button) { _homeButton = button; }

protected:
    void OnFirstFrame() override;
    void OnAddEvent() override;

    virtual void OnClickHomeButtonHandler();

private:
    engine::Routine EndLoadSceneLater();

    engine::Ref<engine::Button> _homeButton;
};

}  // namespace krvo
