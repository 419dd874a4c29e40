/*
 * Keeps the wheel state in step with the server's answers. The four calls that return a DailyWheel
 * wrap their callback in StateRule, which stores the state, raises the load event and restarts the
 * countdown before the caller hears the answer; GetResult goes straight to the service. The timer
 * then writes the remaining wait back into that same state until the free token is due.
 */
#include "backend/DailyWheelManager.h"

#include "platform/engine/RunScope.h"

namespace krvo {

DailyWheelManager& DailyWheelManager::Instance() {
    static engine::RunLocal<DailyWheelManager> instance;
    return instance.Get();
}

DailyWheelManager::DailyWheelManager()
    : _countdownTimer(std::make_unique<TimerManager::Timer>(
          1.0f, 1, [this](TimerManager::Timer& timer) { OnCountdown(timer); })) {}

void DailyWheelManager::InitService(std::function<void(bool)> callback) {
    GetDailyWheel([callback](const ServiceResponse<DailyWheel>& response) {
        if (callback)
            callback(response.Code == 200);
    });
}

void DailyWheelManager::OnFreeToken() {
    if (FreeTokenHandler.Count() > 0)
        FreeTokenHandler.Raise();
}

void DailyWheelManager::OnLoadDailyWheel() {
    if (LoadDailyWheelHandler.Count() > 0)
        LoadDailyWheelHandler.Raise();
}

DailyWheelManager::Callback<DailyWheel> DailyWheelManager::StateRule(
    Callback<DailyWheel> callback) {
    return [this, callback = std::move(callback)](const ServiceResponse<DailyWheel>& response) {
        // Any other answer leaves the stored state and the running countdown alone, yet still
        // reaches the caller below.
        if (response.Code == 200 && response.Data) {
            DailyWheelData = response.Data;
            OnLoadDailyWheel();
            RestartCountdown();
        }
        if (callback)
            callback(response);
    };
}

void DailyWheelManager::GetDailyWheel(Callback<DailyWheel> callback) {
    DailyWheelService::GetDailyWheel(StateRule(std::move(callback)));
}

void DailyWheelManager::GetFreeToken(Callback<DailyWheel> callback) {
    DailyWheelService::GetFreeToken(StateRule(std::move(callback)));
}

void DailyWheelManager::AddMoreToken(Callback<DailyWheel> callback) {
    DailyWheelService::AddMore(StateRule(std::move(callback)));
}

void DailyWheelManager::Accept(Callback<DailyWheel> callback) {
    DailyWheelService::AcceptDailyWheel(StateRule(std::move(callback)));
}

void DailyWheelManager::GetResult(Callback<DailyWheelResult> callback) {
    DailyWheelService::GetResult(std::move(callback));
}

void DailyWheelManager::RestartCountdown() {
    // Milliseconds become whole seconds: 9999 gives 10000 / 1000 = 10, and 0 gives 0, which raises
    // the free-token event at once instead of starting the timer.
    int64_t seconds = (DailyWheelData->remainTimeFreeToken + 1) / 1000;
    if (seconds <= 0) {
        OnFreeToken();
        _countdownTimer->StopTimer();
        return;
    }
    _countdownTimer->Config(1.0f, seconds);
    _countdownTimer->StartTimer();
}

void DailyWheelManager::OnCountdown(TimerManager::Timer& timer) {
    if (!DailyWheelData)
        return;
    // Written back in milliseconds (3 seconds as 3000) and before the event, so at a count of 0 a
    // handler already finds FreeToken() true.
    DailyWheelData->remainTimeFreeToken = timer.CountDown() * 1000;
    if (timer.CountDown() <= 0)
        OnFreeToken();
}

}  // namespace krvo
