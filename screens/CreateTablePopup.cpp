/*
 * Fills the table form from the variant configuration and hands the choices to TableManager.
 * ShowPopup passes the variant to OnShow through the popup data, and both OnShow and the change
 * button end in LoadVariant, which refreshes stakes, title, name and lock together. The taps keep
 * _variantId, _bet and _title current, so OnClickCreate sends those fields and reads only the game
 * type and table size from their boxes.
 */
#include "screens/CreateTablePopup.h"

#include <any>

#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/Random.h"
#include "screens/Lobby.h"
#include "table/TableManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

// The id is used as a position in the list. Null comes back while no configuration is loaded or
// when the id is out of range: with 5 variants, 0 to 4 give an entry.
const VariantConfig* VariantAt(int32_t variantId) {
    const auto& app = ConfigManager::Instance().App();
    if (!app || variantId < 0 || static_cast<size_t>(variantId) >= app->variants.size())
        return nullptr;
    return &app->variants[static_cast<size_t>(variantId)];
}

}  // namespace

CreateTablePopup* CreateTablePopup::ShowPopup(int32_t variantId) {
    engine::Args data;
    data.Set("Variant", variantId);
    PopupController* popups = PopupController::Instance();
    if (!popups)
        return nullptr;
    BasePopup* popup = popups->ShowPopup(std::string(CREATE_TABLE_POPUP), data);
    // The cast turns both a null popup and a popup of another class into null.
    return dynamic_cast<CreateTablePopup*>(popup);
}

void CreateTablePopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (!table)
        return;
    _variantId = table->GetOr<int32_t>("Variant", 0);
    LoadVariant(_variantId);
}

void CreateTablePopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* button = _createTableButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickCreate(); }));
    if (engine::Button* button = _changeTitleButton.Get())
        _subscriptions.Add(
            button->OnClick.Subscribe([this] { SelectTitle(_currentTitleIndex + 1); }));
    if (engine::Button* button = _changeVariantButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnChangeVariant(); }));
    if (GameTypeBox* box = _gameTypeBox.Get())
        _subscriptions.Add(box->SelectedGameTypeHandler.Subscribe(
            [this](GameType type) { SetBets(_variantId, type); }));
    if (BetSlider* slider = _betSlider.Get())
        _subscriptions.Add(slider->SelectBetHandler.Subscribe([this](int64_t bet) { _bet = bet; }));
}

void CreateTablePopup::LoadVariant(int32_t variantId) {
    GameTypeBox* gameTypeBox = _gameTypeBox.Get();
    // The stakes depend on the game type, so the box's current choice is read; without a box it is
    // Normal.
    SetBets(variantId, gameTypeBox ? gameTypeBox->GameType() : GameType::Normal);
    const VariantConfig* variant = VariantAt(variantId);
    _titles = variant ? variant->titles : std::vector<std::string>{};
    if (engine::Text* text = _variantText.Get())
        text->SetText(LanguageManager::Get("VARIANT_" + std::to_string(variantId)));
    // _titles must already hold the new variant's list here, since SelectTitle indexes it.
    SelectTitle(_titles.empty() ? 0
                                : engine::Random::Range(0, static_cast<int32_t>(_titles.size())));
    if (engine::SceneObject* lock = _lockIconObject.Get())
        lock->SetActive(!LevelUnlockHelper::CheckLevelUnlock(variantId));
}

void CreateTablePopup::SetBets(int32_t variantId, GameType gameType) {
    const VariantConfig* variant = VariantAt(variantId);
    BetSlider* slider = _betSlider.Get();
    if (!variant || !slider)
        return;
    const std::vector<int64_t>& bets =
        gameType == GameType::Normal ? variant->bets_nnb : variant->bets;
    if (bets.empty()) {
        engine::Log::Error("[CreateTable] variant " + std::to_string(variantId) + " has no bets");
        _bet = 0;
        return;
    }
    slider->UpdateData(bets);
    // UpdateData comes first, so that the bet read back belongs to the new list.
    _bet = slider->BetSelected();
}

void CreateTablePopup::SelectTitle(int32_t index) {
    // A variant without titles gives an empty title.
    if (_titles.empty()) {
        _currentTitleIndex = 0;
        _title.clear();
    } else {
        // The remainder wraps the next-title tap: with 3 titles, index 2 + 1 = 3 gives 0.
        _currentTitleIndex = index % static_cast<int32_t>(_titles.size());
        _title = _titles[static_cast<size_t>(_currentTitleIndex)];
    }
    if (engine::Text* text = _titleTableText.Get())
        text->SetText(_title);
}

void CreateTablePopup::OnChangeVariant() {
    const auto& app = ConfigManager::Instance().App();
    if (!app || app->variants.size() < 2)
        return;
    _variantId += 1;
    // Past the last entry's id the cycle goes on from the second entry, which is why fewer than
    // two variants stop above: with ids 0 to 3, a tap at 3 makes 4 and then 1.
    if (app->variants.back().variant_id < _variantId)
        _variantId = app->variants[1].variant_id;
    LoadVariant(_variantId);
}

void CreateTablePopup::OnClickCreate() {
    // A locked variant can be loaded and shown, so the level is tested here, at the tap.
    if (!LevelUnlockHelper::CheckLevelUnlock(_variantId)) {
        Lobby::ShowLevelMessage(_variantId, {});
        return;
    }
    TableManager& tables = TableManager::Instance();
    if (!tables.VaildChip(_variantId))
        return;
    GameTypeBox* gameTypeBox = _gameTypeBox.Get();
    TableTypeBox* tableTypeBox = _tableTypeBox.Get();
    tables.CreateTable(
        _variantId, _bet, _title,
        static_cast<int32_t>(gameTypeBox ? gameTypeBox->GameType() : GameType::Normal),
        tableTypeBox ? tableTypeBox->TableTypeValue() : 0);
}

}  // namespace krvo
