/*
 * Weighs the signed-in account against the remote configuration; a missing account, missing
 * configuration or unlisted variant ends in false.
 */
#include "backend/LevelUnlockHelper.h"

#include <string>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "platform/engine/Log.h"

namespace krvo {

bool LevelUnlockHelper::CheckLevelUnlock(int32_t variantId) {
    const Account& account = AccountManager::Instance().MyAccount;
    if (!account.id) {
        return false;
    }
    const auto& app = ConfigManager::Instance().App();
    if (!app || variantId < 0 || static_cast<size_t>(variantId) >= app->unlock_level.size()) {
        engine::Log::Warning("CheckLevelUnlock: no unlock level for variant " +
                             std::to_string(variantId));
        return false;
    }
    // The range check comes first, so even a VIP is refused an unlisted variant. With unlock_level
    // {1, 5}, variant 1 needs level 5.
    return account.vipLevel > 0 ||
           account.experience.level >= app->unlock_level[static_cast<size_t>(variantId)];
}

}  // namespace krvo
