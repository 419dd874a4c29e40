/*
 * Shows the icon that matches the manager's flag, and on a tap flips, saves and announces that
 * flag.
 */
#include "ui/skin/DarkLightSkinButtonControl.h"

#include "ui/skin/DarkLightSkinManager.h"

namespace krvo {

void DarkLightSkinButtonControl::OnInit() {
    BaseButtonControl::OnInit();
    ShowIcons();
}

void DarkLightSkinButtonControl::OnClickButtonHandler() {
    BaseButtonControl::OnClickButtonHandler();
    DarkLightSkinManager& skin = DarkLightSkinManager::Instance();
    // SetIsDark changes only the flag in memory, so the save and the event must follow; flipping
    // first lets listeners that ask the manager see the new value.
    skin.SetIsDark(!skin.IsDark());
    skin.SaveLocal();
    skin.OnUpdateSkin(skin.IsDark());
    ShowIcons();
}

void DarkLightSkinButtonControl::ShowIcons() {
    const bool dark = DarkLightSkinManager::Instance().IsDark();
    if (engine::SceneObject* light = _lightIcon.Get()) {
        light->SetActive(!dark);
    }
    if (engine::SceneObject* darkIcon = _darkIcon.Get()) {
        darkIcon->SetActive(dark);
    }
}

}  // namespace krvo
