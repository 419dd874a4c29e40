#include "foundation/BaseSceneView.h"

#include "foundation/KRVO_Controller.h"

namespace krvo {

void BaseSceneView::SetHomeButton(engine::Component& button, engine::Event<>& onClick) {
    _homeButton = &button;
    _homeButtonClick = &onClick;
}

void BaseSceneView::OnFirstFrame() {
    BaseView::OnFirstFrame();
    StartRoutine(EndLoadSceneLater());
}

// Not when the engine reports the scene loaded: the realtime messages wait until the new
// scene's views have run their start.
engine::Routine BaseSceneView::EndLoadSceneLater() {
    co_await engine::Wait::Frames(2);
    if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
        controller->EndLoadScene();
    }
}

void BaseSceneView::OnAddEvent() {
    BaseView::OnAddEvent();
    if (_homeButton && _homeButtonClick) {
        const engine::Ref<BaseSceneView> self(this);
        _homeButtonListener = _homeButtonClick->Add([self] {
            if (BaseSceneView* view = self.Get()) {
                view->OnClickHomeButtonHandler();
            }
        });
    }
}

void BaseSceneView::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (_homeButtonListener != 0) {
        if (_homeButton && _homeButtonClick) {
            _homeButtonClick->Remove(_homeButtonListener);
        }
        _homeButtonListener = 0;
    }
}

void BaseSceneView::OnClickHomeButtonHandler() {
    if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
        controller->GotoHome();
    }
}

}  // namespace krvo
