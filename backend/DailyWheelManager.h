// The player's daily-wheel state for the wheel screens: stores each state the plain-HTTP
// service answers with status 200, counts the free-token wait down on a 1 s timer and raises
// events when a state arrives and when a free token is ready. Single instance made on first
// use, kept for the whole run (not a registered service: no pushes, ticks or reset).
// DailyWheelData belongs to it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backend/DailyWheelService.h"
#include "foundation/TimerManager.h"
#include "platform/engine/Event.h"

namespace krvo {

class DailyWheelManager {
public:
    template <class T>
    using Callback = std::function<void(const ServiceResponse<T>&)>;

    [[nodiscard]] static DailyWheelManager& Instance();
    DailyWheelManager();
    virtual ~DailyWheelManager() = default;

    std::optional<DailyWheel> DailyWheelData;
    engine::Event<> LoadDailyWheelHandler;
    engine::Event<> FreeTokenHandler;

    virtual void InitService(std::function<void(bool)> callback);
    virtual void ResetService() {}
    virtual void OnFreeToken();
    virtual void OnLoadDailyWheel();

    void GetDailyWheel(Callback<DailyWheel> callback);
    void GetFreeToken(Callback<DailyWheel> callback);
    void AddMoreToken(Callback<DailyWheel> callback);
    void Accept(Callback<DailyWheel> callback);
    // Passed through; the state is not touched.
    void GetResult(Callback<DailyWheelResult> callback);

    [[nodiscard]] const TimerManager::Timer& CountdownTimer() const { return *_countdownTimer; }

private:
    Callback<DailyWheel> StateRule(Callback<DailyWheel> callback);
    void RestartCountdown();
    void OnCountdown(TimerManager::Timer& timer);

    std::unique_ptr<TimerManager::Timer> _countdownTimer;
};

}  // namespace krvo
