/*
 * Builds four popups of its own and gathers the template registration of the other screen modules
 * into one call. Each builder makes the frame, puts the popup component on the root and passes it
 * the widgets placed on the panel. The labels and buttons get no text here, unlike those of the
 * road-in templates, so the wording is left to the popup classes.
 */
#include "screens/ScreenPopupTemplates.h"

#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/BanPopup.h"
#include "screens/HomeTemplates.h"
#include "screens/LevelUpPopup.h"
#include "screens/LobbyTemplates.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/ProfilePopupTemplates.h"
#include "screens/RewardPopupTemplates.h"
#include "screens/RewardTemplates.h"
#include "screens/RoadInTemplates.h"
#include "screens/SocialTemplates.h"
#include "screens/UpdatePopup.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

void BuildBan(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 450});
    auto& popup = root.AddComponent<BanPopup>();
    popup.SetContentText(&AddLabel(view, "Content", {0, 40}, {640, 220}));
    // The arguments are told apart by position alone: log out, copy, contact, from left to right
    // on the panel. Keep this order when moving buttons, or a button gets another one's action.
    popup.SetButtons(&AddButton(view, "LogoutButton", {-220, -160}),
                     &AddButton(view, "CopyButton", {0, -160}),
                     &AddButton(view, "ContactButton", {220, -160}));
}

void BuildUpdate(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 500});
    auto& popup = root.AddComponent<UpdatePopup>();
    popup.SetLabels(&AddLabel(view, "Title", {0, 200}, {640, 60}),
                    &AddLabel(view, "Content", {0, 40}, {640, 240}),
                    &AddLabel(view, "CurrentVersion", {0, -110}, {640, 40}));
    popup.SetButtons(&AddButton(view, "UpdateButton", {0, -190}),
                     &AddButton(view, "CloseButton", {310, 210}));
}

void BuildDeleteAccount(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 450});
    auto& popup = root.AddComponent<MessageTempleDeleteAccountPopup>();
    // This popup is given a RichText label, so the type is named; the other labels use AddLabel's
    // default.
    popup.SetContentText(&AddLabel<engine::RichText>(view, "Content", {0, 40}, {640, 220}));
    popup.SetRestoreButton(&AddButton(view, "RestoreButton", {0, -160}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", {310, 185}));
}

void BuildLevelUp(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 400});
    auto& popup = root.AddComponent<LevelUpPopup>();
    // The name starts at x = -120, 10 units right of the avatar, which ends at -130. Its lower
    // edge is at y = 80, just where the level box begins, so the two stack without overlapping.
    popup.SetLabels(&AddLabel(view, "Name", {80, 110}, {400, 60}),
                    &AddLabel(view, "Content", {0, -20}, {560, 100}));
    popup.SetBoxes(&box_template::AddAvatar(view, "AvatarBox", {-190, 110}, {120, 120}),
                   &box_template::AddLevel(view, "LevelBox", {80, 60}, {400, 40}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", {0, -140}));
}

}  // namespace

// A builder added above has no effect until it is registered here. The path comes from the popup
// class's own name constant, so renaming the constant moves the template along with it.
void RegisterScreenPopupTemplates() {
    RegisterProfilePopupTemplates();
    RegisterRoadInTemplates();
    engine::Resources::Register(PathOf(BanPopup::BAN_POPUP), BuildBan);
    engine::Resources::Register(PathOf(UpdatePopup::UPDATE), BuildUpdate);
    engine::Resources::Register(PathOf(MessageTempleDeleteAccountPopup::NAME_POPUP),
                                BuildDeleteAccount);
    engine::Resources::Register(PathOf(LevelUpPopup::LEVEL_UP_POPUP), BuildLevelUp);
    RegisterAccountPopupTemplates();
    RegisterRewardPopupTemplates();
    RegisterSocialTemplates();
    RegisterLobbyTemplates();
    RegisterHomeTemplates();
    RewardTemplates::Register();
}

}  // namespace krvo
