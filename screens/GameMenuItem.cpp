/*
 * Fills a carousel entry from the app config by its variantId and decides where a selection leads.
 * UpdateView runs at init and again when the web services report completion, since the lock cannot
 * be judged before the services are ready.
 */
#include "screens/GameMenuItem.h"

#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "backend/WebserviceManager.h"
#include "foundation/AppControl.h"
#include "screens/CreateTablePopup.h"
#include "screens/Lobby.h"
#include "screens/QuickJoinPopup.h"
#include "table/TableManager.h"

namespace krvo {

void GameMenuItem::OnInit() {
    CenterItem::OnInit();
    if (engine::SceneObject* bottom = _bottom.Get())
        bottom->SetActive(false);
    UpdateView();
}

void GameMenuItem::OnAddEvent() {
    CenterItem::OnAddEvent();
    if (engine::Button* quick = _quickPlayButton.Get())
        _subscriptions.Add(
            quick->OnClick.Subscribe([this] { QuickJoinPopup::ShowPopup(variantId); }));
    if (engine::Button* create = _createButton.Get())
        _subscriptions.Add(
            create->OnClick.Subscribe([this] { CreateTablePopup::ShowPopup(variantId); }));
    if (WebserviceManager* registry = WebserviceManager::Instance())
        _subscriptions.Add(
            registry->InitWebserviceCompleteHandler.Subscribe([this] { UpdateView(); }));
}

void GameMenuItem::UpdateView() {
    const auto& app = ConfigManager::Instance().App();
    AppControl* control = AppControl::Current();
    bool ready = control && control->IsInitService();
    if (LockBox* lock = _lockBox.Get()) {
        // The sign is tested before the cast, because a negative id cast to size_t would become a
        // huge index.
        bool listed =
            app && variantId >= 0 && static_cast<size_t>(variantId) < app->unlock_level.size();
        if (ready && listed)
            lock->SetData(app->unlock_level[static_cast<size_t>(variantId)]);
        lock->Object().SetActive(ready && !LevelUnlockHelper::CheckLevelUnlock(variantId));
    }
    // unlock_level and variants are separate lists, so the id needs its own bounds check here.
    // With 5 variants, ids 0 to 4 pass.
    if (!app || variantId < 0 || static_cast<size_t>(variantId) >= app->variants.size())
        return;
    const VariantConfig& variant = app->variants[static_cast<size_t>(variantId)];
    // The last bet is shown as the limit, so it is the highest only while the config lists bets in
    // ascending order. Calling back() on an empty list is undefined, hence the check.
    if (ChipBox* chip = _limitChipBox.Get(); chip && !variant.bets.empty())
        chip->UpdateData(variant.bets.back());
    if (GameMenuExperienceBox* experience = _gameMenuExperienceBox.Get())
        experience->SetData(variant.experience);
}

void GameMenuItem::OnCenter() {
    CenterItem::OnCenter();
    if (engine::SceneObject* bottom = _bottom.Get())
        bottom->SetActive(true);
}

void GameMenuItem::OnOver() {
    CenterItem::OnOver();
    if (engine::SceneObject* bottom = _bottom.Get())
        bottom->SetActive(false);
}

void GameMenuItem::OnSelect() {
    OnCenter();
    const auto& app = ConfigManager::Instance().App();
    // Tested before the login, so with the lobby switched off quick join opens for an offline
    // player too. Without a loaded config this step is skipped and the login decides.
    if (app && !app->turnOnLobby) {
        QuickJoinPopup::ShowPopup(variantId);
        return;
    }
    AppControl* control = AppControl::Current();
    if (!control || !control->IsFullLoggedIn()) {
        if (control)
            control->ShowMessageOffLine();
        return;
    }
    // Training needs a full login but comes before the level check, so a locked level does not
    // block it.
    if (_train) {
        TableManager::Instance().JoinTrainMode();
        return;
    }
    if (LevelUnlockHelper::CheckLevelUnlock(variantId)) {
        TableManager::Instance().EnterSubscribeTable(variantId);
        return;
    }
    Lobby::ShowLevelMessage(variantId, {});
}

}  // namespace krvo
