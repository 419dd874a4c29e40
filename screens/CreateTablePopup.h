// Creates a table: the variant (cycled through the configured ones), a title from the
// variant's list, the game type, the stake (from the list of that game type) and the table
// size. Locked variants and too few chips are refused with their messages; the popup stays open
// until the table scene replaces it. Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/BetSlider.h"
#include "ui/boxes/GameTypeBox.h"
#include "ui/boxes/TableTypeBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class CreateTablePopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view CREATE_TABLE_POPUP = "CreateTablePopup";

    // Null when the template is not this popup.
    static CreateTablePopup* ShowPopup(int32_t variantId);

    [[nodiscard]] int32_t VariantId() const { return _variantId; }
    [[nodiscard]] int64_t Bet() const { return _bet; }
    [[nodiscard]] const std::string& Title() const { return _title; }
    [[nodiscard]] int32_t CurrentTitleIndex() const { return _currentTitleIndex; }

    // What the template sets.
    void SetButtons(engine::Button* create, engine::Button* changeTitle,
                    engine::Button* changeVariant) {
        _createTableButton = create;
        _changeTitleButton = changeTitle;
        _changeVariantButton = changeVariant;
    }
    void SetParts(BetSlider* betSlider, engine::Text* titleText, engine::Text* variantText,
                  engine::SceneObject* lockIcon, TableTypeBox* tableTypeBox,
                  GameTypeBox* gameTypeBox) {
        _betSlider = betSlider;
        _titleTableText = titleText;
        _variantText = variantText;
        _lockIconObject = lockIcon;
        _tableTypeBox = tableTypeBox;
        _gameTypeBox = gameTypeBox;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void LoadVariant(int32_t variantId);
    void SetBets(int32_t variantId, GameType gameType);
    void SelectTitle(int32_t index);
    void OnChangeVariant();
    void OnClickCreate();

    engine::Ref<engine::Button> _createTableButton;
    engine::Ref<engine::Button> _changeTitleButton;
    engine::Ref<engine::Button> _changeVariantButton;
    engine::Ref<BetSlider> _betSlider;
    engine::Ref<engine::Text> _titleTableText;
    engine::Ref<engine::Text> _variantText;
    engine::Ref<engine::SceneObject> _lockIconObject;
    engine::Ref<TableTypeBox> _tableTypeBox;
    engine::Ref<GameTypeBox> _gameTypeBox;

    int32_t _variantId = 0;
    int64_t _bet = 0;
    std::vector<std::string> _titles;
    int32_t _currentTitleIndex = 0;
    std::string _title;
};

}  // namespace krvo
