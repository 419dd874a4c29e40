/*
 * Builds four notification toasts on one common base. BuildToast makes the panel with avatar,
 * level, name and message and returns pointers to them; each builder then adds its buttons, puts
 * its item component on the root and passes the pointers on. Register links each builder to its
 * path. The show effect sits on the panel, not on the root, so an item component and the thing it
 * animates are different objects.
 */
#include "screens/SocialToastTemplates.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/FriendNotificationItem.h"
#include "screens/FriendOnlineNotificationItem.h"
#include "screens/FriendRequestNotification.h"
#include "screens/FriendRequestNotificationItem.h"
#include "screens/InGameInviteNotificationItem.h"
#include "screens/SocialTemplateParts.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;
using namespace social_template;

// Plain pointers into the tree under the root, passed from BuildToast to the item component; they
// own nothing.
struct ToastParts {
    engine::SceneObject* panel = nullptr;
    ScaleShowEffect* effect = nullptr;
    engine::Text* name = nullptr;
    engine::Text* content = nullptr;
    AvatarBox* avatar = nullptr;
    LevelBox* level = nullptr;
};

// Fills everything the toasts share; contentKey is looked up once and gives the message line,
// while the name stays unset for the item component.
ToastParts BuildToast(engine::SceneObject& root, const char* contentKey) {
    Stretch(root.AddComponent<engine::RectTransform>());
    engine::RectTransform& panel = engine::CreateUiObject("Panel", &root);
    // Anchor and pivot are both at the top centre, so the offset is measured from the screen's top
    // edge to the panel's: the toast covers 16 to 126 below it, whatever the canvas height.
    panel.SetAnchors({0.5f, 1}, {0.5f, 1});
    panel.SetPivot({0.5f, 1});
    panel.SetAnchoredPosition({0, -16});
    panel.SetSizeDelta({600, 110});
    panel.Object().AddComponent<engine::Image>().SetColor(DARK);
    ToastParts parts;
    parts.panel = &panel.Object();
    parts.effect = &panel.Object().AddComponent<ScaleShowEffect>();
    parts.avatar = &AddAvatar(panel.Object(), {-245, 0}, 86);
    parts.level = &AddLevel(panel.Object(), {-245, -40});
    // The box covers x -200 to 120: it starts just right of the avatar, which ends at -202, and
    // stops before the accept button, which begins at 125.
    parts.name = &AddLabel(panel.Object(), "Name", {-40, 22}, {320, 40});
    parts.name->SetAlignment(engine::TextAlignment::MiddleLeft);
    parts.name->SetColor(LIGHT_INK);
    parts.content = &AddLabel(panel.Object(), "Content", {-40, -22}, {320, 40});
    parts.content->SetAlignment(engine::TextAlignment::MiddleLeft);
    parts.content->SetColor(LIGHT_INK);
    parts.content->SetFontSize(20);
    parts.content->SetText(LanguageManager::Get(contentKey));
    return parts;
}

// Shrinks a standard button to 110x50. The caption's box is a separate object and is resized as
// well, or it would keep the size AddButton gave it. The lookup needs AddButton to name that child
// Text.
engine::Button& AddSmallButton(engine::SceneObject& parent, std::string name, std::string caption,
                               engine::Vector2 position, engine::Color color) {
    engine::Button& button = AddButton(parent, std::move(name), std::move(caption), position);
    auto* rect = button.Object().GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({110, 50});
    button.Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {110, 50});
    button.Object().GetComponent<engine::Image>()->SetColor(color);
    return button;
}

void BuildInvite(engine::SceneObject& root) {
    ToastParts parts = BuildToast(root, "notification_invite_content");
    engine::Button& accept =
        AddSmallButton(*parts.panel, "AcceptButton", LanguageManager::Get("notification_accept"),
                       {180, 0}, ONLINE);
    engine::Button& decline =
        AddSmallButton(*parts.panel, "DeclineButton", LanguageManager::Get("notification_decline"),
                       {295, 0}, ACCENT);
    // On the root, while the effect handed over next belongs to the panel. The accept and decline
    // buttons are passed in that order; both have the same type, so swapping them would compile
    // unnoticed.
    auto& toast = root.AddComponent<InGameInviteNotificationItem>();
    toast.SetBaseEffect(parts.effect);
    toast.SetParts(parts.name, parts.avatar, &accept, &decline, parts.level);
}

void BuildFriendRequest(engine::SceneObject& root) {
    ToastParts parts = BuildToast(root, "notification_friend_request_content");
    engine::Button& accept =
        AddSmallButton(*parts.panel, "AcceptButton", LanguageManager::Get("notification_accept"),
                       {180, 0}, ONLINE);
    engine::Button& decline =
        AddSmallButton(*parts.panel, "DeclineButton", LanguageManager::Get("notification_decline"),
                       {295, 0}, ACCENT);
    auto& toast = root.AddComponent<FriendRequestNotificationItem>();
    toast.SetBaseEffect(parts.effect);
    toast.SetParts(parts.name, parts.avatar, &accept, &decline, parts.level);
    // A second component on the same root, added last because it takes the finished toast item
    // along with the panel.
    root.AddComponent<FriendRequestNotification>().SetParts(&toast, parts.panel);
}

// Has a single close button in place of the accept and decline pair.
void BuildFriend(engine::SceneObject& root) {
    ToastParts parts = BuildToast(root, "notification_friend_content");
    engine::Button& close = AddSmallButton(*parts.panel, "CloseButton", "X", {270, 0}, ACCENT);
    auto& toast = root.AddComponent<FriendNotificationItem>();
    toast.SetBaseEffect(parts.effect);
    toast.SetParts(parts.name, parts.avatar, &close, parts.level);
}

void BuildFriendOnline(engine::SceneObject& root) {
    ToastParts parts = BuildToast(root, "notification_friend_online_content");
    // The level chip from BuildToast is not passed to this item, so it is hidden here and would
    // otherwise show without a value.
    parts.level->Object().SetActive(false);
    // Lower than the notification host's toasts, so both can show at once.
    parts.panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -140});
    // Takes the effect through SetParts, where the other three use SetBaseEffect. With the offset
    // above, its panel starts at 140, 14 below the lower edge of the others at 126.
    root.AddComponent<FriendOnlineNotificationItem>().SetParts(parts.effect, parts.name,
                                                               parts.avatar);
}

}  // namespace

// The path constants come from the class, so code that loads a toast names the same path.
void SocialToastTemplates::Register() {
    engine::Resources::Register(INVITE_TOAST, BuildInvite);
    engine::Resources::Register(FRIEND_REQUEST_TOAST, BuildFriendRequest);
    engine::Resources::Register(FRIEND_TOAST, BuildFriend);
    engine::Resources::Register(FRIEND_ONLINE_TOAST, BuildFriendOnline);
}

}  // namespace krvo
