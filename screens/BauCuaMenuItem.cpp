/*
 * Locks and opens a menu entry by BauCuaService's RemainTime. OnInit goes straight to CheckLock
 * when that time is known and otherwise asks the service first. CheckLock sets the lock picture
 * and _lockGame together and, when locked, starts UnlockWhenOpen to open the entry later. OnSelect
 * first tests _lockGame, which starts true, so taps do nothing until CheckLock has run.
 */
#include "screens/BauCuaMenuItem.h"

#include "backend/AccountManager.h"
#include "foundation/AppControl.h"
#include "foundation/SceneConfig.h"
#include "minigames/BauCuaService.h"

namespace krvo {

void BauCuaMenuItem::OnCreate() {
    CenterItem::OnCreate();
    if (engine::SceneObject* lock = lockObject.Get())
        lock->SetActive(false);
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(false);
}

void BauCuaMenuItem::OnInit() {
    CenterItem::OnInit();
    BauCuaService& service = BauCuaService::Instance();
    // A negative RemainTime stands for not known yet; 0 already means open.
    if (service.RemainTime >= 0) {
        CheckLock();
        return;
    }
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(true);
    engine::Ref<BauCuaMenuItem> self(this);
    service.CheckUnlock(
        [self](int64_t) {
            BauCuaMenuItem* item = self.Get();
            if (!item)
                return;
            if (engine::SceneObject* loading = item->_loadingObject.Get())
                loading->SetActive(false);
            item->CheckLock();
        },
        {});
}

void BauCuaMenuItem::CheckLock() {
    int64_t remain = BauCuaService::Instance().RemainTime;
    bool locked = !AccountManager::Instance().MyAccount.appReview && remain > 0;
    if (engine::SceneObject* lock = lockObject.Get())
        lock->SetActive(locked);
    _lockGame = locked;
    // An earlier wait must not stay alive, or it would open the entry at its old time.
    if (_unlock.IsRunning())
        StopRoutine(_unlock);
    if (!locked)
        return;
    if (TimeBox* box = _timeBox.Get())
        box->UpdateDataMilliseconds(remain);
    _unlock = StartRoutine(UnlockWhenOpen(remain));
}

engine::Routine BauCuaMenuItem::UnlockWhenOpen(int64_t remainMs) {
    // Milliseconds become seconds here: 90,500 waits 90.5 s. The service is not asked again
    // afterwards; the end of the wait is what opens the entry.
    co_await engine::Wait::Seconds(static_cast<double>(remainMs) / 1000.0);
    _lockGame = false;
    if (engine::SceneObject* lock = lockObject.Get())
        lock->SetActive(false);
}

void BauCuaMenuItem::OnSelect() {
    if (_lockGame)
        return;
    AppControl* control = AppControl::Current();
    if (!control)
        return;
    if (control->IsFullLoggedIn())
        control->GotoScene(SceneConfig::BAU_CUA_HOME);
    else
        control->ShowMessageOffLine();
}

}  // namespace krvo
