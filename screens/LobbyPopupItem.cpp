/*
 * Shows one table as a row and turns taps on its buttons into join or watch requests. UpdateData
 * stores the table and redraws from it, and the click handlers later read the same stored copy, so
 * a tap acts on the table last shown. Widgets that are not set are skipped one by one.
 */
#include "screens/LobbyPopupItem.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "table/TableManager.h"
#include "ui/boxes/GameType.h"

namespace krvo {

void LobbyPopupItem::SetParts(engine::Text* idText, engine::Text* titleText, ChipBox* chipBox,
                              std::array<engine::Image*, 4> seats, engine::Button* join,
                              engine::Button* view) {
    _idText = idText;
    _titleText = titleText;
    _chipBox = chipBox;
    for (size_t i = 0; i < seats.size(); ++i)
        _playerImage[i] = seats[i];
    _joinButton = join;
    _viewButton = view;
}

void LobbyPopupItem::UpdateData(const krvo::Table& table) {
    Table = table;
    UpdateView();
}

void LobbyPopupItem::UpdateView() {
    if (engine::Text* id = _idText.Get())
        id->SetText(std::to_string(Table.Id));
    if (ChipBox* chip = _chipBox.Get())
        chip->UpdateData(Table.Bets);
    if (engine::Text* title = _titleText.Get()) {
        // An unknown game type leaves the key null and the title is cleared, so a row that is
        // updated again does not keep its previous title.
        const char* key = nullptr;
        switch (Table.GameType) {
            case static_cast<int32_t>(GameType::Normal):
                key = "game_type_nhatnhiba";
                break;
            case static_cast<int32_t>(GameType::FirstlyWinner):
                key = "game_type_demla";
                break;
            case static_cast<int32_t>(GameType::Destroy):
                key = "game_type_huydiet";
                break;
            default:
                break;
        }
        title->SetText(key ? LanguageManager::Get(key) : std::string());
    }
    bool solo = Table.Type == static_cast<int32_t>(TableType::Solo);
    for (size_t k = 0; k < _playerImage.size(); ++k) {
        engine::Image* seat = _playerImage[k].Get();
        if (!seat)
            continue;
        // A seat the list does not carry counts as free.
        bool taken = k < Table.Seats.size() && !Table.Seats[k];
        // A true entry in Seats means free. With Seats {false, true}, seat 0 is drawn full, seat 1
        // empty, and seats 2 and 3 empty because the list ends before them.
        seat->SetSprite(taken ? FULL_SPRITE : EMPTY_SPRITE);
        // A solo table shows seats 0 and 2 and hides 1 and 3; other types show all four. Both
        // cases set the state, so a row can change type.
        seat->Object().SetActive(k % 2 == 0 || !solo);
    }
}

void LobbyPopupItem::Dispose() {
    engine::Destroy(Object());
}

void LobbyPopupItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* join = _joinButton.Get())
        _subscriptions.Add(join->OnClick.Subscribe([this] { OnClickJoin(); }));
    if (engine::Button* view = _viewButton.Get())
        _subscriptions.Add(view->OnClick.Subscribe([this] { OnClickView(); }));
}

void LobbyPopupItem::OnClickJoin() {
    TableManager& tables = TableManager::Instance();
    // Joining is asked for only if the chip check for the table's variant passes; watching has no
    // such check here.
    if (tables.VaildChip(Table.VariantId))
        tables.JoinTable(Table.VariantId, Table.Id);
}

void LobbyPopupItem::OnClickView() {
    TableManager::Instance().JoinSpectator(Table.Id);
}

}  // namespace krvo
