// The dice table's history popup: the last 10 results, newest on top, each with its dice and
// local time, and how often each face came up since the table scene opened; rows added while
// it is open. Made anew from its template on every show. Main thread only; the controller owns
// the open popup, the popup its rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/BauCuaMessages.h"
#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_BetItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

// One row: three dice and the date.
class BauCuaHistoryPopupItem : public engine::Component {
public:
    static constexpr const char* DATE_FORMAT = "dd/MM/yyyy HH:mm:ss";

    void SetData(const History& history);
    [[nodiscard]] const std::string& DateText() const;

    // What the template sets.
    void SetParts(const std::array<BauCua_BetItem*, DICE_COUNT>& dice, engine::Text* date);

private:
    std::array<engine::Ref<BauCua_BetItem>, DICE_COUNT> _betItems;
    engine::Ref<engine::Text> _dateText;
};

// How many dice showed one face.
class BauCuaHistoryCountBetItem : public engine::Component {
public:
    void SetData(int32_t value);
    [[nodiscard]] int32_t Value() const { return _value; }

    // What the template sets.
    void SetText(engine::Text* text) { _countText = text; }

private:
    engine::Ref<engine::Text> _countText;
    int32_t _value = 0;
};

class BauCuaHistoryPopup : public BasePopup {
public:
    static constexpr const char* NAME_POPUP = "BauCuaHistoryPopup";
    static constexpr const char* ROW_TEMPLATE = "BauCua/HistoryRow";
    static constexpr size_t MAX_ROWS = 10;

    static void ShowPopup();
    static void HidePopup();

    // Rows shown, oldest first.
    [[nodiscard]] std::vector<BauCuaHistoryPopupItem*> Rows() const;
    [[nodiscard]] BauCuaHistoryCountBetItem* CountItem(size_t face) const;

    // What the template sets.
    void SetParts(const std::array<BauCuaHistoryCountBetItem*, FACE_COUNT>& counts,
                  engine::Transform* rows);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void AddRow(const History& history);
    void DrawCounts();

    std::array<engine::Ref<BauCuaHistoryCountBetItem>, FACE_COUNT> _countBetBoxs;
    engine::Ref<engine::Transform> _rows;
    std::vector<engine::Ref<BauCuaHistoryPopupItem>> _histories;
};

}  // namespace krvo
