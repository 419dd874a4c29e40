/*
 * Registers a builder for each of five popups under the path PathOf makes from its name. A builder
 * usually has BuildFrame prepare the root, adds the popup component to the root and places labels
 * and buttons on the view it got back. Where the component needs those parts, the builder passes
 * them to it. Registration must come before a popup is opened by name.
 */
#include "ui/popups/CommonPopupTemplates.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/DemoPopups.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/WorldChatPopup.h"

namespace krvo {
namespace {

using namespace popup_template;

void BuildConfirm(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<ConfirmPopup>();
    popup.SetLabels(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                    &AddLabel(view, "Content", {0, 20}, {560, 180}));
    popup.SetButtons(&AddButton(view, "OkeButton", "OK", {-130, -140}),
                     &AddButton(view, "CancelButton", "Cancel", {130, -140}));
}

// Used for two popup classes that share one look; Popup must offer SetLabels for two labels and
// SetButton for one button.
template <class Popup>
void BuildMessage(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<Popup>();
    popup.SetLabels(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                    &AddLabel(view, "Content", {0, 20}, {560, 180}));
    // The single button sits at x 0, between the places of the confirm popup's pair at -130 and
    // 130.
    popup.SetButton(&AddButton(view, "OkeButton", "OK", {0, -140}));
}

void BuildLoading(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    root.AddComponent<LoadingPopup>();
    // The label is only placed on the view; the component is given no pointer to it.
    AddLabel(view, "Spinner", {0, 0}, {120, 120});
}

void BuildWorldChat(engine::SceneObject& root) {
    // When BuildTemplate is set it has to do the whole job, frame and component included, since
    // this function returns right after it. Otherwise the popup is a bare frame with its
    // component.
    if (WorldChatPopup::BuildTemplate) {
        WorldChatPopup::BuildTemplate(root);
        return;
    }
    BuildFrame(root);
    root.AddComponent<WorldChatPopup>();
}

}  // namespace

void RegisterCommonPopupTemplates() {
    engine::Resources::Register(PathOf(ConfirmPopup::CONFIRM_POPUP), BuildConfirm);
    engine::Resources::Register(PathOf(MessagePopup::MESSAGE_POPUP), BuildMessage<MessagePopup>);
    engine::Resources::Register(PathOf(LoadingPopup::LOADING_POPUP), BuildLoading);
    engine::Resources::Register(PathOf(WorldChatPopup::WORLD_CHAT_POPUP), BuildWorldChat);
    engine::Resources::Register(PathOf(DemoMessagePopup::DEMO_MESSAGE_POPUP),
                                BuildMessage<DemoMessagePopup>);
}

}  // namespace krvo
