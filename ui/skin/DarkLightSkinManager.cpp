/*
 * Keeps the flag in memory, in storage and with the listeners in step: the two skin setters change
 * it, save it and then raise the event.
 */
#include "ui/skin/DarkLightSkinManager.h"

#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

// Loading raises no event, so a listener has to read IsDark once for its starting state.
DarkLightSkinManager::DarkLightSkinManager()
    : _isDark(StorageManager::LoadBool(IS_DARK_KEY, true)) {}

DarkLightSkinManager& DarkLightSkinManager::Instance() {
    static engine::RunLocal<DarkLightSkinManager> instance;
    return instance.Get();
}

void DarkLightSkinManager::SetDarkSkin() {
    _isDark = true;
    SaveLocal();
    OnUpdateSkin(_isDark);
}

void DarkLightSkinManager::SetLightSkin() {
    _isDark = false;
    SaveLocal();
    OnUpdateSkin(_isDark);
}

void DarkLightSkinManager::SaveLocal() {
    StorageManager::Save(IS_DARK_KEY, _isDark);
}

void DarkLightSkinManager::OnUpdateSkin(bool isDark) {
    UpdateSkinHandler.Raise(isDark);
}

}  // namespace krvo
