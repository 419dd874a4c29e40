/*
 * Polls a queue of texts from a routine started on the first frame and shows the oldest when the
 * bar is free. The bar's active state is the busy flag: ShowMessage turns it on, and the end of
 * the scroll turns it off so that a later poll can go ahead.
 */
#include "ui/popups/AnnouncementController.h"

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UiSystem.h"

namespace krvo {

void AnnouncementController::OnFirstFrame() {
    BaseView::OnFirstFrame();
    // A bar left active would count as busy in CheckQueue and hold the queue back.
    if (engine::SceneObject* bar = _bar.Get())
        bar->SetActive(false);
    StartRoutine(CheckQueue());
}

engine::Routine AnnouncementController::CheckQueue() {
    for (;;) {
        co_await engine::Wait::Seconds(CHECK_SECONDS);
        engine::SceneObject* bar = _bar.Get();
        if (bar && !bar->ActiveSelf() && !_messages.empty()) {
            std::string next = std::move(_messages.front());
            _messages.pop_front();
            ShowMessage(next);
        }
    }
}

void AnnouncementController::ShowMessage(const std::string& message) {
    engine::SceneObject* bar = _bar.Get();
    engine::RectTransform* layout = _layout.Get();
    if (!bar || !layout)
        return;
    bar->SetActive(true);
    if (engine::Text* label = _label.Get())
        label->SetText(message);
    float start = 0;
    if (auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform()))
        start = own->Width();
    layout->SetAnchoredPosition({start, 0});
    // The layout runs now so that the width read next belongs to the new text. With an own width
    // of 1080 and a layout 300 wide, x goes from 1080 to -300.
    if (engine::UiSystem* ui = engine::UiSystem::Current())
        ui->RunLayout();
    float width = layout->Width();
    engine::Tweens::Kill(layout);
    // The three passes take 60 seconds and the bar may be gone by then, so the callback holds a
    // reference and tests it.
    engine::Ref<engine::SceneObject> barRef(bar);
    engine::Tweens::AnchorMove(*layout, {-width, 0}, PASS_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(PASSES, engine::LoopType::Restart)
        .OnComplete([barRef] {
            if (engine::SceneObject* live = barRef.Get())
                live->SetActive(false);
        });
}

}  // namespace krvo
