/*
 * Fills the box's texts from TableManager: table number, game type, variant and bet in OnActive,
 * the watcher count in OnInit and then from the spectator events.
 */
#include "table/TableInfoBox.h"

#include "foundation/ChipHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "table/TableManager.h"

namespace krvo {

void TableInfoBox::SetParts(const Parts& parts) {
    _tableIdText = parts.tableIdText;
    _gameTypeText = parts.gameTypeText;
    _tableTypeText = parts.tableTypeText;
    _viewText = parts.viewText;
}

std::string TableInfoBox::GameTypeText(int32_t gameType) {
    switch (gameType) {
        case 0:
            return LanguageManager::Get("game_type_nhatnhiba");
        case 1:
            return LanguageManager::Get("game_type_demla");
        case 2:
            return LanguageManager::Get("game_type_huydiet");
        default:
            return {};
    }
}

void TableInfoBox::ShowSpectators(int32_t count) {
    if (engine::Text* view = _viewText.Get()) {
        view->SetText(NumberFormat::N0(static_cast<int64_t>(count)));
    }
}

void TableInfoBox::OnInit() {
    BaseView::OnInit();
    // Shows the count stored at the join, since the events subscribed below report later changes
    // only.
    ShowSpectators(TableManager::Instance().NumberSpectator);
}

void TableInfoBox::OnActive() {
    BaseView::OnActive();
    const TableManager& table = TableManager::Instance();
    if (engine::Text* id = _tableIdText.Get()) {
        id->SetText(std::to_string(table.Id));
    }
    if (engine::Text* type = _gameTypeText.Get()) {
        type->SetText(GameTypeText(table.GameType));
    }
    if (engine::Text* variant = _tableTypeText.Get()) {
        // The variant id is part of the language key, so variant 2 looks up VARIANT_2; a new
        // variant needs a text under its own key.
        variant->SetText(LanguageManager::Get("VARIANT_" + std::to_string(table.VariantId)) + ": " +
                         ChipHelper::FormatChip(table.Bets));
    }
}

void TableInfoBox::OnAddEvent() {
    BaseView::OnAddEvent();
    const engine::Ref<TableInfoBox> self(this);
    // One handler serves joining and leaving, because both messages carry the new total and
    // nothing is added or subtracted here.
    const auto show = [self](const SpectatorMessage& m) {
        if (TableInfoBox* box = self.Get()) {
            box->ShowSpectators(m.NumberSpectator);
        }
    };
    TableManager& table = TableManager::Instance();
    _subscriptions.Add(table.JoinSpectatorHandler.Subscribe(show));
    _subscriptions.Add(table.LeaveSpectatorHandler.Subscribe(show));
}

}  // namespace krvo
