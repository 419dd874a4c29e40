/*
 * Take and Add follow one order: check, change the balance, save it, then raise the event, so
 * listeners run after the save.
 */
#include "ui/state/CoinManager.h"

#include <limits>

#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

CoinManager::CoinManager() : _coin(StorageManager::LoadInt(COIN_KEY, 0)) {
    UpdateCoin(_coin, 0);
}

CoinManager& CoinManager::Instance() {
    static engine::RunLocal<CoinManager> instance;
    return instance.Get();
}

bool CoinManager::Take(int32_t coinChange) {
    // A negative take would add coins past the checks of Add.
    if (coinChange < 0) {
        return false;
    }
    if (_coin < coinChange) {
        // The event carries the shortfall, not the price: a balance of 50 and a take of 80 report
        // 30.
        OutOfCoin(static_cast<int32_t>(static_cast<int64_t>(coinChange) - _coin));
        return false;
    }
    _coin -= coinChange;
    StorageManager::Save(COIN_KEY, _coin);
    // A take is reported as a negative change: 30 from 100 raises (70, -30).
    UpdateCoin(_coin, -coinChange);
    return true;
}

bool CoinManager::Add(int32_t coinChange) {
    // Adding first could overflow, so the limit is lowered instead: with a balance of 2147483640,
    // 7 is accepted and 8 refused.
    if (coinChange < 0 || _coin > std::numeric_limits<int32_t>::max() - coinChange) {
        return false;
    }
    _coin += coinChange;
    StorageManager::Save(COIN_KEY, _coin);
    UpdateCoin(_coin, coinChange);
    return true;
}

void CoinManager::UpdateCoin(int32_t coin, int32_t change) {
    UpdateCoinHandler.Raise(coin, change);
}

void CoinManager::OutOfCoin(int32_t coin) {
    OutOfCoinHandler.Raise(coin);
}

}  // namespace krvo
