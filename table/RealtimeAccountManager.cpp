#include "table/RealtimeAccountManager.h"

namespace krvo {

RealtimeAccountManager& RealtimeAccountManager::Instance() {
    static RealtimeAccountManager instance;
    return instance;
}

void RealtimeAccountManager::UpdateChip(const std::string& accountId, int64_t chip) {
    platform::ParamObject params;
    params.PutUtfString("accountId", accountId).PutLong("chip", chip);
    Instance().Send(CMD_UPDATE_CHIP, params);
}

void RealtimeAccountManager::UpdateGem(const std::string&, int64_t) {}

void RealtimeAccountManager::UpdateInfoPlayer(const Account& account) {
    platform::ParamObject params;
    params.PutUtfString("accountId", account.Id())
        .PutUtfString("name", account.name)
        .PutLong("chip", account.chip)
        .PutLong("gem", account.gem)
        .PutUtfString("skin.borderId", account.borderId);
    Send(CMD_INFO_PLAYER, params);
}

bool RealtimeAccountManager::Send(int32_t, const platform::ParamObject&) {
    return false;
}

}  // namespace krvo
