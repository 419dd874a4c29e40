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
#include "ui/PopupController.h"
#include "ui/ShowEffects.h"

namespace krvo {
namespace {

// The dimmed full-screen root and its "PopupView" panel, which scales in and out.
engine::SceneObject& BuildFrame(engine::SceneObject& root, engine::Vector2 size) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
    engine::RectTransform& view = engine::CreateUiObject("PopupView", &root);
    view.SetSizeDelta(size);
    view.Object().AddComponent<engine::Image>();
    view.Object().AddComponent<ScaleShowEffect>();
    return view.Object();
}

engine::Button& AddButton(engine::SceneObject& parent, std::string name, engine::Vector2 position) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({200, 70});
    rect.Object().AddComponent<engine::Image>();
    return rect.Object().AddComponent<engine::Button>();
}

std::string PathOf(std::string_view name) {
    return std::string(PopupController::RESOURCE_FOLDER) + std::string(name);
}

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
