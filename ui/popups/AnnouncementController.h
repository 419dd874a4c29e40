// The announcement bar: scrolls queued texts across the screen from right to left, three
// passes each, one text at a time. Nothing queues a text yet, so the bar stays hidden. A view
// of its scene; the scene owns the bar, the moving layout and the label it refers to. Main
// thread only.
#pragma once

#include <deque>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class AnnouncementController : public BaseView {
public:
    static constexpr float CHECK_SECONDS = 3;
    static constexpr float PASS_SECONDS = 20;
    static constexpr int PASSES = 3;

    // What the template sets.
    void SetParts(engine::SceneObject* bar, engine::RectTransform* layout, engine::Text* label) {
        _bar = bar;
        _layout = layout;
        _label = label;
    }

    void AddMessage(const std::string& message) { _messages.push_back(message); }
    // Shows the text at once, stopping a text that is scrolling.
    void ShowMessage(const std::string& message);

    [[nodiscard]] size_t QueuedCount() const { return _messages.size(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine CheckQueue();

    engine::Ref<engine::SceneObject> _bar;
    engine::Ref<engine::RectTransform> _layout;
    engine::Ref<engine::Text> _label;
    std::deque<std::string> _messages;
};

}  // namespace krvo
