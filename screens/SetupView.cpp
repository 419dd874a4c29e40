/*
 * Runs a queue of set-up steps, one at a time. OnInit fills the queue and starts it; ShowNextView
 * shows the front step and returns, and the step's hide handler calls it again for the next. A
 * step that cannot be loaded or has the wrong type is logged and passed over, so the queue still
 * reaches Finish.
 */
#include "screens/SetupView.h"

#include "foundation/AppControl.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/BaseSetupView.h"
#include "screens/CardStyleView.h"
#include "screens/UpdateNameView.h"

namespace krvo {

void SetupView::OnInit() {
    BaseView::OnInit();
    _views.push_back({std::string(UpdateNameView::UPDATE_NAME_VIEW), {}});
    // The card-style step comes once per installation.
    if (AppControl* controller = AppControl::Current();
        controller && !controller->AppData().setNewCard) {
        _views.push_back({std::string(CardStyleView::CARD_STYLE_VIEW), {}});
        // Stored when the step is queued, not when it is completed, so closing the app halfway
        // does not bring the step back.
        controller->AppData().setNewCard = true;
        controller->SaveAppData();
    }
    ShowNextView();
}

void SetupView::ShowNextView() {
    while (!_views.empty()) {
        // Taken off the queue before it is shown, so the next call starts with the following step.
        SetupViewQueue entry = std::move(_views.front());
        _views.pop_front();
        const std::string path = std::string(RESOURCE_FOLDER) + entry.name;
        const std::optional<engine::Template> source = engine::Resources::Load(path);
        if (!source) {
            engine::Log::Error("[Setup] no set-up step " + path);
            continue;
        }
        engine::SceneObject& object = engine::Instantiate(*source, &Object());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform())) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        // Beneath a step that is still fading out.
        object.SetAsFirstSibling();
        auto* step = object.GetComponent<BaseSetupView>();
        if (step == nullptr) {
            engine::Log::Error("[Setup] " + path + " is not a set-up step");
            // The object already hangs under this view, so it has to be removed before going on.
            engine::Destroy(object);
            continue;
        }
        engine::Ref<SetupView> self(this);
        // Set before Show, so the handler is in place however soon the step hides. The Ref covers
        // a step that outlives this view.
        step->HideViewHandler = [self] {
            if (self) {
                self->ShowNextView();
            }
        };
        step->Show(entry.data);
        return;
    }
    Finish();
}

void SetupView::Finish() {
    // A repeated hide call on an empty queue would otherwise hand over to the controller twice.
    if (_finished) {
        return;
    }
    _finished = true;
    if (AppControl* controller = AppControl::Current()) {
        controller->ProcessAfterSetupNewPlayer();
    }
}

}  // namespace krvo
