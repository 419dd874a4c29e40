/*
 * Builds the pieces that popup templates share. Objects are created under a parent, sized, and
 * given their images, buttons and labels in code. BuildFrame makes the dimmed root and returns its
 * panel, on which Place, AddLabel and AddButton then put the contents. OverlayHost is the one
 * builder here that makes a root object of its own.
 */
#include "ui/popups/PopupTemplateParts.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupController.h"

namespace krvo::popup_template {

engine::RectTransform& Place(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::SceneObject& OverlayHost(std::string name, int sortingOrder) {
    engine::RectTransform& host = engine::CreateUiObject(std::move(name));
    Stretch(host);
    engine::SceneObject& object = host.Object();
    // Deactivated before the canvas is added, so the canvas too waits until the caller activates
    // the host.
    object.SetActive(false);
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(sortingOrder);
    return object;
}

engine::Image& Fill(engine::RectTransform& rect, engine::Color colour) {
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::RectTransform& Stretch(engine::RectTransform& rect) {
    // Anchors on opposite corners with zero offsets make the rect follow its parent at any size; a
    // minimum offset of {10, 10} would inset the lower left by 10.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

engine::SceneObject& BuildFrame(engine::SceneObject& root, engine::Vector2 size) {
    Stretch(root.AddComponent<engine::RectTransform>());
    // Unlike Fill, this leaves the raycast setting at its default.
    root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
    engine::RectTransform& view = engine::CreateUiObject("PopupView", &root);
    view.SetSizeDelta(size);
    engine::Image& panel = view.Object().AddComponent<engine::Image>();
    panel.SetSprite("UI/Panel");
    panel.SetType(engine::ImageType::Sliced);
    // The effect sits on the panel, not the root, so the dimming keeps covering the screen while
    // the panel scales.
    view.Object().AddComponent<ScaleShowEffect>();
    return view.Object();
}

engine::Button& AddButton(engine::SceneObject& parent, std::string name, engine::Vector2 position) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({200, 70});
    engine::Image& face = rect.Object().AddComponent<engine::Image>();
    face.SetSprite("UI/Button");
    face.SetType(engine::ImageType::Sliced);
    return rect.Object().AddComponent<engine::Button>();
}

engine::Button& AddButton(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position) {
    engine::Button& button = AddButton(parent, std::move(name), position);
    // The label covers the whole button, so its size must change together with the {200, 70} in
    // the overload above.
    engine::Text& label = AddLabel(button.Object(), "Text", {0, 0}, {200, 70});
    label.SetText(std::move(caption));
    // Replaces the dark INK that AddLabel has just set.
    label.SetColor(engine::Color::White());
    return button;
}

std::string PathOf(std::string_view name) {
    // No separator is added here; the folder constant carries it, so "WorldChatPopup" gives
    // "Popups/WorldChatPopup".
    return std::string(PopupController::RESOURCE_FOLDER) + std::string(name);
}

}  // namespace krvo::popup_template
