/*
 * Registers one builder for each of the console's two general popups, then lets the tools add
 * theirs. A builder gets the inner view from BuildFrame, attaches the popup component to the root,
 * and hands it the labels and buttons created under that view.
 */
#include "admin/AdminTemplates.h"

#include "admin/BO_ConfirmPopup.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_ToolTemplates.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

void BuildMessage(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<BO_MessagePopup>();
    popup.SetParts(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                   &AddLabel(view, "Content", {0, 20}, {560, 180}),
                   &AddButton(view, "OkeButton", "OK", {0, -140}));
}

void BuildConfirm(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root);
    auto& popup = root.AddComponent<BO_ConfirmPopup>();
    // SetParts tells the parts apart by position only. The two buttons have the same type, so
    // swapping them would still compile and would exchange OK and Cancel.
    popup.SetParts(&AddLabel(view, "Title", {0, 150}, {560, 60}),
                   &AddLabel(view, "Content", {0, 20}, {560, 180}),
                   &AddButton(view, "OkeButton", "OK", {-130, -140}),
                   &AddButton(view, "CancelButton", "Cancel", {130, -140}));
}

}  // namespace

void RegisterAdminTemplates() {
    engine::Resources::Register(PathOf(BO_MessagePopup::NAME_POPUP), BuildMessage);
    engine::Resources::Register(PathOf(BO_ConfirmPopup::CONFIRM_POPUP), BuildConfirm);
    // The tools' popups.
    BO_ToolTemplates::Register();
}

}  // namespace krvo
