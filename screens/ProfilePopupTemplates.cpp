#include "screens/ProfilePopupTemplates.h"

#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/MiniProfilePopup.h"
#include "screens/ProfilePopup.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

void BuildProfile(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {900, 600});
    auto& popup = root.AddComponent<ProfilePopup>();
    popup.SetCloseButton(&AddButton(view, "CloseButton", {400, 250}));
}

void BuildMiniProfile(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 400});
    auto& popup = root.AddComponent<MiniProfilePopup>();
    popup.SetCloseButton(&AddButton(view, "CloseButton", {250, 150}));
    popup.SetButtons(&AddButton(view, "AddFriendButton", {-130, -140}),
                     &AddButton(view, "ReportButton", {130, -140}));
}

}  // namespace

void RegisterProfilePopupTemplates() {
    engine::Resources::Register(PathOf(ProfilePopup::PROFILE_POPUP), BuildProfile);
    engine::Resources::Register(PathOf(MiniProfilePopup::MINI_PROFILE_POPUP), BuildMiniProfile);
}

}  // namespace krvo
