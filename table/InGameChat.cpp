#include "table/InGameChat.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

namespace {
constexpr const char* BUBBLE_NAME = "ChatBubble";
}

void InGameChat::SendSytemMessage(engine::RectTransform& place, const std::string& text) {
    for (engine::SceneObject* child : place.Object().Children()) {
        if (child->Name() == BUBBLE_NAME) {
            engine::Destroy(*child);
        }
    }
    engine::RectTransform& bubble = engine::CreateUiObject(BUBBLE_NAME, &place.Object());
    bubble.SetSizeDelta({220, 40});
    engine::Text& label = bubble.Object().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(26);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetRaycastTarget(false);
    engine::Destroy(bubble.Object(), BUBBLE_SECONDS);
}

}  // namespace krvo
