/*
 * Builds small UI trees under a given parent and returns the component that a template builder
 * wires next. AddBox is the base of the avatar, the level chip and the badge's dot, while the
 * scroll list is assembled from bare UI objects. The references and the ScrollList pointers own
 * nothing; they point into the new tree and are good only while it lives. AddRowTemplate instead
 * copies a registered template, and runs RegisterSocialTemplates first when the path is unknown.
 */
#include "screens/SocialTemplateParts.h"

#include "screens/SocialTemplates.h"

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/MessageBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo::social_template {

// Raycasting is left as the new image has it, so a caller whose box is mere decoration turns it
// off itself; otherwise the box could take clicks meant for a button beneath.
engine::Image& AddBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

AvatarBox& AddAvatar(engine::SceneObject& parent, engine::Vector2 position, float size) {
    engine::Image& image =
        AddBox(parent, "AvatarBox", position, {size, size}, {0.55f, 0.62f, 0.72f, 1});
    image.SetSprite("Avatar/default");
    // Off so that clicks reach what lies behind; the chat and request rows turn it on again when
    // they make the avatar a button.
    image.SetRaycastTarget(false);
    return image.Object().AddComponent<AvatarBox>();
}

LevelBox& AddLevel(engine::SceneObject& parent, engine::Vector2 position) {
    engine::Image& back = AddBox(parent, "LevelBox", position, {60, 28}, DARK);
    back.SetRaycastTarget(false);
    engine::Text& label = popup_template::AddLabel(back.Object(), "Text", {0, 0}, {60, 28});
    label.SetColor(LIGHT_INK);
    label.SetFontSize(18);
    auto& level = back.Object().AddComponent<LevelBox>();
    level.SetParts(&label, false);
    return level;
}

MessageBox& AddBadge(engine::SceneObject& parent, std::string name, engine::Vector2 position) {
    engine::RectTransform& holder = engine::CreateUiObject(std::move(name), &parent);
    holder.SetAnchoredPosition(position);
    holder.SetSizeDelta({36, 36});
    // The dot is a child of the holder that carries the MessageBox, so hiding the dot leaves the
    // component's own object active.
    engine::Image& dot = AddBox(holder.Object(), "Root", {0, 0}, {36, 36}, ACCENT);
    dot.SetRaycastTarget(false);
    engine::Text& label = popup_template::AddLabel(dot.Object(), "Text", {0, 0}, {36, 36});
    label.SetColor(engine::Color::White());
    label.SetFontSize(18);
    dot.Object().SetActive(false);
    auto& box = holder.Object().AddComponent<MessageBox>();
    box.SetParts(&dot.Object(), &label, false);
    return box;
}

ScrollList AddScrollList(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                         engine::Vector2 size, float spacing) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& scroll = rect.Object().AddComponent<engine::ScrollView>();
    scroll.SetHorizontal(false);
    engine::RectTransform& viewport = engine::CreateUiObject("Viewport", &rect.Object());
    popup_template::Stretch(viewport);
    viewport.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::CreateUiObject("Content", &viewport.Object());
    // Anchored along the viewport's top edge with a top pivot: a width delta of 0 means the full
    // viewport width, and added height extends downwards while the first row stays put.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, size.y});
    auto& column = content.Object().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetPadding({4, 4, 4, 4});
    column.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // Rows keep the size their builder gave them and the fitter sums them: three 90-high rows at
    // the default spacing need 3 * 90 + 2 * 6 + 2 * 4 = 290.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    auto& fitter = content.Object().AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::FitMode::PreferredSize);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    return {&scroll, &viewport, &content};
}

engine::SceneObject& AddRowTemplate(engine::SceneObject& parent, const char* path,
                                    std::string name) {
    // A scene built before the templates were registered (a test of the scene table alone)
    // registers them, as the package list does.
    if (!engine::Resources::Exists(path)) {
        RegisterSocialTemplates();
    }
    // The load result is dereferenced, so path must be one that RegisterSocialTemplates registers.
    engine::SceneObject& row = engine::Instantiate(*engine::Resources::Load(path), &parent, false);
    row.SetName(std::move(name));
    return row;
}

}  // namespace krvo::social_template
