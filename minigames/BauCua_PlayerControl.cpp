/*
 * Turns a tap on a face into a bet. The stored index picks a level from the table of the room's
 * currency, UpdateToggles hands that level to the toggles, and Bet reads the amount back from the
 * toggle that is on, compares it with the player's balance and passes it to the game controller.
 * The currency is fixed once in OnInit and decides the level table, the storage key, the icons and
 * the balance checked. The controller's result and round end events move the bet places between
 * two parents.
 */
#include "minigames/BauCua_PlayerControl.h"

#include <algorithm>

#include "foundation/StorageManager.h"
#include "minigames/BauCua_GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void BauCua_PlayerControl::SetParts(const Parts& parts) {
    _toggleBets.clear();
    for (BauCua_ToggleBet* toggle : parts.toggles) {
        _toggleBets.emplace_back(toggle);
    }
    for (size_t i = 0; i < parts.places.size(); ++i) {
        _places[i] = parts.places[i];
    }
    _upButton = parts.upButton;
    _downButton = parts.downButton;
    _betPlaceTrans = parts.betPlaceTrans;
    _highlightTrans = parts.highlightTrans;
}

const char* BauCua_PlayerControl::IndexKey() const {
    return _chipTable ? CURRENT_BET_CHIP_INDEX_KEY : CURRENT_BET_GEM_INDEX_KEY;
}

void BauCua_PlayerControl::OnInit() {
    BaseComponent::OnInit();
    _chipTable = BauCua_GameController::IsChipMode();
    // The span only points at the level table; both tables are static constants, so it stays valid
    // for the component's whole life.
    _bets = _chipTable ? std::span<const int64_t>(CHIPS) : std::span<const int64_t>(GEMS);
    // The two currencies have tables of different lengths: an index kept from elsewhere is
    // brought within this one.
    const int32_t stored = StorageManager::LoadInt(IndexKey(), 0);
    // A stored 4 on a gem table, whose last index is 3, becomes 3, and a negative value becomes 0.
    // The corrected index is written back, so storage and screen agree from the start.
    _currentIndex = std::clamp(stored, 0, static_cast<int32_t>(_bets.size()) - 1);
    if (_currentIndex != stored) {
        StorageManager::Save(IndexKey(), _currentIndex);
    }
    UpdateToggles();
    if (engine::Transform* highlight = _highlightTrans.Get()) {
        highlight->Object().SetActive(false);
    }
}

void BauCua_PlayerControl::OnAddEvent() {
    BaseComponent::OnAddEvent();
    for (const auto& place : _places) {
        if (BauCua_BetPlace* live = place.Get()) {
            live->OnBetHandler = [this](BetType face) {
                Bet(face);
            };
        }
    }
    if (engine::Button* up = _upButton.Get()) {
        _subscriptions.Add(up->OnClick.Subscribe([this] { Up(); }));
    }
    if (engine::Button* down = _downButton.Get()) {
        _subscriptions.Add(down->OnClick.Subscribe([this] { Down(); }));
    }
    // The controller has to exist by now; without it this component gets no result or round end
    // events.
    if (BauCua_GameController* game = BauCua_GameController::Instance()) {
        _subscriptions.Add(game->OnShowResultHandler.Subscribe(
            [this](const ShowResultMessage& m) { Highlight(m.betResults); }));
        _subscriptions.Add(game->OnRoundEndHandler.Subscribe([this] { ResetPlaces(); }));
    }
}

// The toggles keep their own copy of the level, so this has to follow each change of the index;
// otherwise BetAmount would still return the old stake.
void BauCua_PlayerControl::UpdateToggles() {
    const std::string type = _chipTable ? "CHIP" : "GEM";
    for (const auto& toggle : _toggleBets) {
        if (BauCua_ToggleBet* live = toggle.Get()) {
            live->SetData(type, _bets[static_cast<size_t>(_currentIndex)]);
        }
    }
}

void BauCua_PlayerControl::Up() {
    // The index stops at the last level instead of wrapping: with four gem levels, index 3 gives
    // min(4, 3) = 3.
    _currentIndex = std::min(_currentIndex + 1, static_cast<int32_t>(_bets.size()) - 1);
    UpdateToggles();
    StorageManager::Save(IndexKey(), _currentIndex);
}

void BauCua_PlayerControl::Down() {
    _currentIndex = std::max(_currentIndex - 1, 0);
    UpdateToggles();
    StorageManager::Save(IndexKey(), _currentIndex);
}

// Toggles are asked in the order given to SetParts, so the earliest one decides if several are on.
int64_t BauCua_PlayerControl::BetAmount() const {
    for (const auto& toggle : _toggleBets) {
        const BauCua_ToggleBet* live = toggle.Get();
        if (live && live->IsSelected()) {
            return live->BetValue();
        }
    }
    return 0;
}

void BauCua_PlayerControl::Bet(BetType face) {
    BauCua_GameController* game = BauCua_GameController::Instance();
    // The balance to check sits on the player's own seat entry, so nothing can be compared or sent
    // before that entry has a player.
    if (game == nullptr || game->MyPlayer == nullptr || !game->MyPlayer->playerInfo) {
        engine::Log::Info("[BauCua] a bet without a seat is not sent");
        return;
    }
    const int64_t amount = BetAmount();
    const RealtimeRoomController::Player& me = *game->MyPlayer->playerInfo;
    if (_chipTable) {
        // A balance equal to the stake is enough: 1000 chips cover a bet of 1000. The balance is
        // only compared here, not reduced.
        if (me.chip < amount) {
            // The links may not be set, and calling an empty std::function would throw.
            if (_links.showNotEnoughMoney) {
                _links.showNotEnoughMoney();
            }
            return;
        }
        game->TakeAction(static_cast<int32_t>(face), "CHIP", amount);
        return;
    }
    if (me.gem < amount) {
        if (_links.showNotEnoughGem) {
            _links.showNotEnoughGem();
        }
        return;
    }
    game->TakeAction(static_cast<int32_t>(face), "GEM", amount);
}

// The dice values index the places directly, so they have to be faces from 0 to FACE_COUNT - 1. A
// face may come up more than once: for 2, 2, 5 the places 2 and 5 end up on the layer.
void BauCua_PlayerControl::Highlight(const std::vector<int32_t>& dice) {
    engine::Transform* highlight = _highlightTrans.Get();
    if (highlight == nullptr) {
        return;
    }
    highlight->Object().SetActive(true);
    for (int32_t face : dice) {
        if (BauCua_BetPlace* place = _places[static_cast<size_t>(face)].Get()) {
            place->Object().SetParent(&highlight->Object(), true);
        }
    }
}

void BauCua_PlayerControl::ResetPlaces() {
    if (engine::Transform* highlight = _highlightTrans.Get()) {
        highlight->Object().SetActive(false);
    }
    engine::Transform* normal = _betPlaceTrans.Get();
    if (normal == nullptr) {
        return;
    }
    // All places go back, not just the highlighted ones, so the last dice need not be remembered.
    // A place left behind would stay hidden with the layer.
    for (const auto& place : _places) {
        if (BauCua_BetPlace* live = place.Get()) {
            live->Object().SetParent(&normal->Object(), true);
        }
    }
}

}  // namespace krvo
