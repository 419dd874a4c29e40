// The piggy bank's popup: what it holds, its level and fill, the price of breaking it open
// and of the next level, with the level-step and break-open buttons and their confirmations.
// Main thread only; the popup controller owns it, its widgets are the template's.
#pragma once

#include <string_view>

#include "economy/SaveMoneyService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class SaveMoneyPercentBox;

struct SaveMoneyPopupParts {
    ValueBox* chipBox = nullptr;
    GemBox* levelUpGameBox = nullptr;
    engine::Text* percentText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* updateLevelButton = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Transform* pigTransform = nullptr;
    SaveMoneyPercentBox* saveMoneyPercentBox = nullptr;
    ValueBox* vipPointBox = nullptr;
};

class SaveMoneyPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "SaveMoneyPopup";

    static SaveMoneyPopup* ShowPopup();
    static void HidePopup();

    void UpdateContent(const SaveMoneyService::SaveMoney& data);
    void SetParts(SaveMoneyPopupParts parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickLevelUp();
    void OnClickClaim();

    engine::Ref<ValueBox> _chipBox;
    engine::Ref<GemBox> _levelUpGameBox;
    engine::Ref<engine::Text> _percentText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Button> _updateLevelButton;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Transform> _pigTransform;
    engine::Ref<SaveMoneyPercentBox> _saveMoneyPercentBox;
    engine::Ref<ValueBox> _vipPointBox;
};

}  // namespace krvo
