// Registers the templates of the account popups under "Popups/" + class name: the
// remembered-logins popup with its three slots, the login, registration, link,
// change-password, delete and report popups, and the plain level and news-detail popups. Each
// is a dimmed root with a "PopupView" panel holding its named fields, switches and buttons,
// laid out for the 1280x720 canvas. Also the input-field and switch parts other popup
// templates place. Main thread only; call once per engine run, before the first one opens.
#pragma once

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

void RegisterAccountPopupTemplates();

namespace popup_template {

// A white field with its "Text" label; password fields show stars.
engine::InputField& AddInput(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, bool password = false,
                             engine::Vector2 size = {420, 60});
// A switch: a box that is green when on, with its caption to the right.
engine::Toggle& AddToggle(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position);

}  // namespace popup_template
}  // namespace krvo
