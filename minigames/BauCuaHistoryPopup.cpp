/*
 * Fills the popup from the results kept by BauCua_GameController, then follows its update event.
 * OnShow adds a row for each stored result and draws the counts; the handler subscribed in
 * OnAddEvent does the same for each later one. AddRow keeps _histories oldest first, while the
 * rows on screen run the other way. The face counts are read from the controller, not summed from
 * the rows, so they do not shrink when an old row is dropped.
 */
#include "minigames/BauCuaHistoryPopup.h"

#include "foundation/DateTimeHelper.h"
#include "foundation/NumberFormat.h"
#include "minigames/BauCua_GameController.h"
#include "platform/engine/Args.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void BauCuaHistoryPopupItem::SetParts(const std::array<BauCua_BetItem*, DICE_COUNT>& dice,
                                      engine::Text* date) {
    for (size_t i = 0; i < dice.size(); ++i) {
        _betItems[i] = dice[i];
    }
    _dateText = date;
}

void BauCuaHistoryPopupItem::SetData(const History& history) {
    // Stops at the shorter of the two lists; a die without a result keeps the picture it had.
    for (size_t i = 0; i < _betItems.size() && i < history.betResults.size(); ++i) {
        if (BauCua_BetItem* item = _betItems[i].Get()) {
            item->SetData(history.betResults[i]);
        }
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(DateTimeHelper::FromMillisecondsLocal(history.when).Format(DATE_FORMAT));
    }
}

const std::string& BauCuaHistoryPopupItem::DateText() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // date label.
    static const std::string NONE;
    const engine::Text* date = _dateText.Get();
    return date ? date->GetText() : NONE;
}

void BauCuaHistoryCountBetItem::SetData(int32_t value) {
    // Kept even without a label, so Value() gives the last count either way.
    _value = value;
    if (engine::Text* text = _countText.Get()) {
        text->SetText(NumberFormat::N0(static_cast<int64_t>(value)));
    }
}

void BauCuaHistoryPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(NAME_POPUP, engine::Args{}, PopupController::DEFAULT_DELAY);
    }
}

void BauCuaHistoryPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(NAME_POPUP);
    }
}

void BauCuaHistoryPopup::SetParts(const std::array<BauCuaHistoryCountBetItem*, FACE_COUNT>& counts,
                                  engine::Transform* rows) {
    for (size_t i = 0; i < counts.size(); ++i) {
        _countBetBoxs[i] = counts[i];
    }
    _rows = rows;
}

std::vector<BauCuaHistoryPopupItem*> BauCuaHistoryPopup::Rows() const {
    std::vector<BauCuaHistoryPopupItem*> rows;
    // Rows already destroyed are left out, so the result can be shorter than _histories.
    for (const auto& row : _histories) {
        if (BauCuaHistoryPopupItem* live = row.Get()) {
            rows.push_back(live);
        }
    }
    return rows;
}

BauCuaHistoryCountBetItem* BauCuaHistoryPopup::CountItem(size_t face) const {
    return face < _countBetBoxs.size() ? _countBetBoxs[face].Get() : nullptr;
}

void BauCuaHistoryPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (const BauCua_GameController* game = BauCua_GameController::Instance()) {
        for (const History& history : game->Histories) {
            AddRow(history);
        }
    }
    DrawCounts();
}

void BauCuaHistoryPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (BauCua_GameController* game = BauCua_GameController::Instance()) {
        _subscriptions.Add(game->OnUpdateHistoriesHandler.Subscribe([this](const History& h) {
            AddRow(h);
            DrawCounts();
        }));
    }
}

void BauCuaHistoryPopup::AddRow(const History& history) {
    engine::Transform* parent = _rows.Get();
    const std::optional<engine::Template> source = engine::Resources::Load(ROW_TEMPLATE);
    if (parent == nullptr || !source) {
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(*source, &parent->Object());
    BauCuaHistoryPopupItem* row = copy.GetComponent<BauCuaHistoryPopupItem>();
    // Without the row component the copy could be neither filled nor tracked in _histories, so it
    // is destroyed at once.
    if (row == nullptr) {
        engine::Destroy(copy);
        return;
    }
    row->SetData(history);
    // Results are added oldest first, so putting each new row on top leaves the newest there.
    copy.SetAsFirstSibling();
    _histories.emplace_back(row);
    // A call adds one row, so dropping one is enough: the 11th row makes the size 11, and the
    // front entry, the oldest, goes.
    if (_histories.size() > MAX_ROWS) {
        if (BauCuaHistoryPopupItem* oldest = _histories.front().Get()) {
            engine::Destroy(oldest->Object());
        }
        _histories.erase(_histories.begin());
    }
}

void BauCuaHistoryPopup::DrawCounts() {
    const BauCua_GameController* game = BauCua_GameController::Instance();
    for (size_t face = 0; face < _countBetBoxs.size(); ++face) {
        if (BauCuaHistoryCountBetItem* item = _countBetBoxs[face].Get()) {
            // Without a game controller the counts show 0 instead of keeping old numbers.
            item->SetData(game ? game->CountBets[face] : 0);
        }
    }
}

}  // namespace krvo
