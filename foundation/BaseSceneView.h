// Lifecycle base of the root view of each scene: two frames after its start it tells the app
// controller that the scene load has ended, and it binds an optional home button that goes
// back to "Home" unless a view overrides OnClickHomeButtonHandler.
//
// The home button is given as the click event of the component that stands for it; the view
// touches that event only while the component exists. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace krvo {

class BaseSceneView : public BaseView {
public:
    // Set while building the scene, before the view's events are added. onClick must belong to
    // button (it is only touched while button still exists).
    void SetHomeButton(engine::Component& button, engine::Event<>& onClick);

protected:
    void OnFirstFrame() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

    virtual void OnClickHomeButtonHandler();

private:
    engine::Routine EndLoadSceneLater();

    engine::Ref<engine::Component> _homeButton;
    engine::Event<>* _homeButtonClick = nullptr;
    engine::Subscription _homeButtonListener = 0;
};

}  // namespace krvo
