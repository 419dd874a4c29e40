/*
 * Shows one variant and turns a click on either button into a join request. The variant id given
 * at opening arrives as the popup's data and then drives the label, the lock icon and the join.
 * The boxes are read only at the click, so the latest choice counts.
 */
#include "screens/QuickJoinPopup.h"

#include <any>
#include <string>

#include "backend/LevelUnlockHelper.h"
#include "foundation/LanguageManager.h"
#include "screens/Lobby.h"
#include "table/TableManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

QuickJoinPopup* QuickJoinPopup::ShowPopup(int32_t variantId) {
    PopupController* popups = PopupController::Instance();
    if (!popups)
        return nullptr;
    BasePopup* popup = popups->ShowPopup(std::string(QUICK_JOIN_POPUP), variantId);
    return dynamic_cast<QuickJoinPopup*>(popup);
}

void QuickJoinPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // The cast needs exactly an int32_t; other data leaves the id unchanged, 0 on a new popup.
    if (const auto* id = std::any_cast<int32_t>(&data))
        _variantId = *id;
    if (engine::Text* text = _variantText.Get())
        text->SetText(LanguageManager::Get("VARIANT_" + std::to_string(_variantId)));
    if (engine::SceneObject* lock = _lockIconObject.Get())
        lock->SetActive(!LevelUnlockHelper::CheckLevelUnlock(_variantId));
}

void QuickJoinPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    for (const auto& ref : {_soloButton, _fullButton})
        if (engine::Button* button = ref.Get())
            _subscriptions.Add(button->OnClick.Subscribe([this] { OnJoin(); }));
}

void QuickJoinPopup::OnJoin() {
    // Checked again at the click, since the icon reflects the moment of opening and does not
    // disable the buttons.
    if (!LevelUnlockHelper::CheckLevelUnlock(_variantId)) {
        Lobby::ShowLevelMessage(_variantId, {});
        return;
    }
    GameTypeBox* gameTypeBox = _gameTypeBox.Get();
    TableTypeBox* tableTypeBox = _tableTypeBox.Get();
    TableManager::Instance().Join(
        _variantId, static_cast<int32_t>(gameTypeBox ? gameTypeBox->GameType() : GameType::Normal),
        tableTypeBox ? tableTypeBox->TableTypeValue() : 0);
}

}  // namespace krvo
