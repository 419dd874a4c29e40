#include "foundation/BaseSceneView.h"

#include "foundation/AppControl.h"

namespace krvo {

void BaseSceneView::OnFirstFrame() {
    BaseView::OnFirstFrame();
    StartRoutine(EndLoadSceneLater());
}

// Not when the engine reports the scene loaded: the realtime messages wait until the new
// scene's views have run their start.
engine::Routine BaseSceneView::EndLoadSceneLater() {
    co_await engine::Wait::Frames(2);
    if (AppControl* controller = AppControl::Current()) {
        controller->EndLoadScene();
    }
}

void BaseSceneView::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _homeButton.Get()) {
        const engine::Ref<BaseSceneView> self(this);
        _subscriptions.Add(button->OnClick.Subscribe([self] {
            if (BaseSceneView* view = self.Get()) {
                view->OnClickHomeButtonHandler();
            }
        }));
    }
}

void BaseSceneView::OnClickHomeButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        controller->GotoHome();
    }
}

}  // namespace krvo
