/*
 * Builds the floating chat button in code, once: the canvas host, the button with its label, and
 * the unread dot that a ChatNotification on the button switches. A second call hands back the
 * instance already there. The press handler is wired in OnAddEvent, which needs the button
 * reference that Place sets.
 */
#include "screens/ChatLayer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/ChatNotification.h"
#include "screens/SocialTemplateParts.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/WorldChatPopup.h"

namespace krvo {

ChatLayer* ChatLayer::Place() {
    if (ChatLayer* placed = Instance()) {
        return placed;
    }
    engine::SceneObject& object = popup_template::OverlayHost("ChatLayer", SORTING_ORDER);
    // At the left edge, above the middle: clear of the bars and of the table's side seats.
    engine::RectTransform& buttonRect = engine::CreateUiObject("OpenChatButton", &object);
    buttonRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    buttonRect.SetAnchoredPosition({44, 150});
    buttonRect.SetSizeDelta({68, 68});
    buttonRect.Object().AddComponent<engine::Image>().SetColor(social_template::DARK);
    engine::Button& button = buttonRect.Object().AddComponent<engine::Button>();
    engine::Text& label = popup_template::AddLabel(buttonRect.Object(), "Text", {0, 0}, {68, 68});
    label.SetText("Chat");
    label.SetColor(social_template::LIGHT_INK);
    engine::Image& dot = social_template::AddBox(buttonRect.Object(), "Unread", {26, 26}, {18, 18},
                                                 social_template::ACCENT);
    // The dot lies over the button's corner; as a raycast target it would catch taps meant for the
    // button.
    dot.SetRaycastTarget(false);
    dot.Object().SetActive(false);
    buttonRect.Object().AddComponent<ChatNotification>().SetRoot(&dot.Object());
    object.AddComponent<ChatLayer>().SetOpenButton(&button);
    // Switched on last, once the button and dot references are set: OnAddEvent subscribes nothing
    // when it finds no button.
    object.SetActive(true);
    return Instance();
}

void ChatLayer::OnAddEvent() {
    if (engine::Button* open = _openChatButton.Get()) {
        _subscriptions.Add(open->OnClick.Subscribe([] { WorldChatPopup::ShowPopup(); }));
    }
}

}  // namespace krvo
