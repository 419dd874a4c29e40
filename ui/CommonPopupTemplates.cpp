/*
 * Builds the common popups in code and registers each builder under its resource path. A builder
 * first makes the shared frame, a dimmed root with a panel inside, then adds the popup component
 * to the root and, where the popup has them, labels and buttons to the panel. Confirm and message
 * popups also receive pointers to those parts, so the parts must stay in the same object tree as
 * the popup.
 */
#include "ui/CommonPopupTemplates.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/ConfirmPopup.h"
#include "ui/DemoPopups.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/PopupController.h"
#include "ui/ShowEffects.h"
#include "ui/WorldChatPopup.h"

namespace krvo {
namespace {

// Anchors at the parent's corners with zero offsets make the edges coincide, so the rect follows
// the parent's size.
engine::RectTransform& Stretch(engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

// The dimmed full-screen root and its "PopupView" panel, which scales in and out.
engine::SceneObject& BuildFrame(engine::SceneObject& root) {
    Stretch(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
    engine::RectTransform& view = engine::CreateUiObject("PopupView", &root);
    view.SetSizeDelta({600, 400});
    view.Object().AddComponent<engine::Image>();
    // Sits on the panel and not on the root, so the dimmed background does not scale along.
    view.Object().AddComponent<ScaleShowEffect>();
    return view.Object();
}

// Returns the text component rather than the object, so callers can set the text or hand the label
// to a popup.
engine::Text& AddLabel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    engine::Text& text = rect.Object().AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    return text;
}

engine::Button& AddButton(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position) {
    engine::RectTransform& rect = engine::CreateUiObject(name, &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({200, 70});
    rect.Object().AddComponent<engine::Image>();
    engine::Button& button = rect.Object().AddComponent<engine::Button>();
    // The caption is a child with the button's own size of 200 by 70, so it is centred on the
    // button.
    AddLabel(rect.Object(), "Text", {0, 0}, {200, 70}).SetText(std::move(caption));
    return button;
}

// Adds no separator, so the folder constant has to end with its own. The view is turned into a
// string first because it cannot be appended to one with operator+ before C++26.
std::string PathOf(std::string_view name) {
    return std::string(PopupController::RESOURCE_FOLDER) + std::string(name);
}

// Offsets are from the middle of the 600 by 400 panel. The title covers y 120 to 180, the content
// -70 to 110 and the buttons -175 to -105, so the rows do not overlap. The buttons, 200 wide at x
// -130 and 130, leave a gap of 60.
void BuildConfirm(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<ConfirmPopup>();
    popup.SetLabels(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                    &AddLabel(view, "Content", {0, 20}, {560, 180}));
    popup.SetButtons(&AddButton(view, "OkeButton", "OK", {-130, -140}),
                     &AddButton(view, "CancelButton", "Cancel", {130, -140}));
}

// Works for a popup type that has SetLabels and SetButton; its single button sits in the middle of
// the row that the confirm popup splits in two.
template <class Popup>
void BuildMessage(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<Popup>();
    popup.SetLabels(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                    &AddLabel(view, "Content", {0, 20}, {560, 180}));
    popup.SetButton(&AddButton(view, "OkeButton", "OK", {0, -140}));
}

void BuildLoading(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    root.AddComponent<LoadingPopup>();
    // The label gets no text here and is not handed to the popup.
    AddLabel(view, "Spinner", {0, 0}, {120, 120});
}

void BuildWorldChat(engine::SceneObject& root) {
    BuildFrame(root);
    root.AddComponent<WorldChatPopup>();
}

}  // namespace

// Passes the builders as functions. A new popup needs its own line here, under the same name that
// is used to show it.
void RegisterCommonPopupTemplates() {
    engine::Resources::Register(PathOf(ConfirmPopup::CONFIRM_POPUP), BuildConfirm);
    engine::Resources::Register(PathOf(MessagePopup::MESSAGE_POPUP), BuildMessage<MessagePopup>);
    engine::Resources::Register(PathOf(LoadingPopup::LOADING_POPUP), BuildLoading);
    engine::Resources::Register(PathOf(WorldChatPopup::WORLD_CHAT_POPUP), BuildWorldChat);
    engine::Resources::Register(PathOf(DemoMessagePopup::DEMO_MESSAGE_POPUP),
                                BuildMessage<DemoMessagePopup>);
}

}  // namespace krvo
