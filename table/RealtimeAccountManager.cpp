/*
 * Translates between account data and the realtime server's numbered commands. Outgoing calls fill
 * a parameter object and hand it to Send with a command number, and several also publish amounts
 * as user variables through the realtime manager. Incoming commands are switched on their number
 * and passed to the account or table service. The class adds no fields of its own.
 */
#include "table/RealtimeAccountManager.h"

#include <vector>

#include "backend/AccountManager.h"
#include "backend/TableService.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "table/AccountMessages.h"
#include "table/RealtimeManager.h"

namespace krvo {

namespace {

// User variables carry amounts as doubles.
platform::UserVariable Amount(const char* name, int64_t value) {
    // A double holds each whole number exactly up to 2^53 (9007199254740992); a larger amount may
    // be rounded.
    return {name, platform::ParamValue(static_cast<double>(value))};
}

void Publish(const std::vector<platform::UserVariable>& variables) {
    // Without a realtime manager the update is dropped; with one, UpdateUserVariable still drops
    // it until the zone login has succeeded.
    if (RealtimeManager* manager = RealtimeManager::Instance()) {
        manager->UpdateUserVariable(variables);
    }
}

}  // namespace

RealtimeAccountManager& RealtimeAccountManager::Instance() {
    static engine::RunLocal<RealtimeAccountManager> instance;
    return instance.Get();
}

void RealtimeAccountManager::UpdateChip(const std::string& accountId, int64_t chip) {
    platform::ParamObject params;
    params.PutUtfString("accountId", accountId).PutLong("chip", chip);
    // This method is static, so it sends through the shared instance.
    Instance().Send(CMD_UPDATE_CHIP, params);
    Publish({Amount("chip", chip)});
}

void RealtimeAccountManager::UpdateGem(const std::string& /*accountId*/, int64_t gem) {
    Publish({Amount("gem", gem)});
}

void RealtimeAccountManager::UpdateInfoPlayer(const Account& account) {
    platform::ParamObject params;
    params.PutUtfString("accountId", account.Id())
        .PutUtfString("name", account.name)
        .PutLong("chip", account.chip)
        .PutLong("gem", account.gem)
        .PutUtfString("skin.borderId", account.borderId);
    Send(CMD_INFO_PLAYER, params);
    // The account id and the border travel in the command alone; only these three become
    // variables.
    Publish({{"name", platform::ParamValue(account.name)},
             Amount("chip", account.chip),
             Amount("gem", account.gem)});
}

void RealtimeAccountManager::ValidateChip(const std::string& accountId, int64_t transactionId) {
    platform::ParamObject params;
    params.PutUtfString("accountId", accountId).PutLong("transactionId", transactionId);
    Send(CMD_VALIDATE_TRANSACTION, params);
}

void RealtimeAccountManager::OnReponseExtension(int32_t cmd, const platform::ParamObject& params) {
    AccountManager& account = AccountManager::Instance();
    switch (cmd) {
        case CMD_COUNT_GAMES:
            account.CounGames(CountGamesMessage(params).AccountId, {}, {});
            return;
        case CMD_COUNT_WON:
            // CounWon is given no account id, so a win that names another player has to be
            // filtered out here.
            if (CountWonMessage(params).AccountId == account.MyAccount.Id()) {
                account.CounWon({}, {});
            }
            return;
        // The braces give the message its own scope; without them the later case labels would jump
        // past its initialisation, which C++ rejects.
        case CMD_END_GAME: {
            const EndGameMessage message(params);
            TableService::Instance().UpdateEndGame(message.AccountId, message.IsWin,
                                                   message.VariantId, {}, {});
            return;
        }
        case CMD_TRANSACTION: {
            const TransactionMessage message = ReadTransactionMessage(params);
            // Without its id the web service could not apply it once only.
            if (message.transactionId.empty()) {
                engine::Log::Warning("[Realtime] dropped a transaction without an id");
                return;
            }
            account.Transaction(message);
            return;
        }
        default:
            return;
    }
}

}  // namespace krvo
