// A local coin balance kept in storage under "CoinManager_Coin", with events for every change
// and for a take that the balance cannot cover. Main thread only; Instance() owns the one
// manager, loaded on first use.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Event.h"

namespace krvo {

class CoinManager {
public:
    static constexpr std::string_view COIN_KEY = "CoinManager_Coin";

    CoinManager();
    virtual ~CoinManager() = default;
    static CoinManager& Instance();

    // (coin, change)
    engine::Event<int32_t, int32_t> UpdateCoinHandler;
    // (missing)
    engine::Event<int32_t> OutOfCoinHandler;

    [[nodiscard]] int32_t Coin() const { return _coin; }

    // False, changing nothing, for a negative amount; false with OutOfCoin(shortfall) when the
    // balance is smaller than the amount.
    bool Take(int32_t coinChange);
    // False, changing nothing, for a negative amount or one the balance cannot hold.
    bool Add(int32_t coinChange);

    virtual void UpdateCoin(int32_t coin, int32_t change);
    virtual void OutOfCoin(int32_t coin);

private:
    int32_t _coin = 0;
};

}  // namespace krvo
