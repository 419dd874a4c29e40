/*
 * Switches the carousel entry between wheel picture and countdown from the data DailyWheelManager
 * holds, and opens the wheel scene on select. OnActive hides both first; UpdateView then picks
 * one, if the service is already initialised or else when the manager reports a load. As long as
 * there is no data, UpdateView changes nothing.
 */
#include "screens/DailyWheelItem.h"

#include "backend/DailyWheelManager.h"
#include "foundation/AppControl.h"
#include "foundation/SceneConfig.h"

namespace krvo {

void DailyWheelItem::OnActive() {
    CenterItem::OnActive();
    if (TimeBox* countdown = _countdownTime.Get())
        countdown->Object().SetActive(false);
    if (engine::SceneObject* wheel = _wheelBox.Get())
        wheel->SetActive(false);
    AppControl* control = AppControl::Current();
    if (control && control->IsInitService())
        UpdateView();
}

void DailyWheelItem::OnAddEvent() {
    CenterItem::OnAddEvent();
    _subscriptions.Add(
        DailyWheelManager::Instance().LoadDailyWheelHandler.Subscribe([this] { UpdateView(); }));
}

void DailyWheelItem::UpdateView() {
    const auto& data = DailyWheelManager::Instance().DailyWheelData;
    if (!data)
        return;
    // The value is in milliseconds: 5000 shows the countdown, while 0 or less shows the wheel.
    bool free = data->remainTimeFreeToken <= 0;
    if (TimeBox* countdown = _countdownTime.Get()) {
        countdown->Object().SetActive(!free);
        if (!free)
            countdown->UpdateDataMilliseconds(data->remainTimeFreeToken);
    }
    if (engine::SceneObject* wheel = _wheelBox.Get())
        wheel->SetActive(free);
}

void DailyWheelItem::OnSelect() {
    OnCenter();
    AppControl* control = AppControl::Current();
    if (!control)
        return;
    if (control->IsInitService())
        control->GotoScene(SceneConfig::DAILY_WHEEL);
    else
        control->ShowMessageOffLine();
}

}  // namespace krvo
