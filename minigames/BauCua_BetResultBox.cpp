/*
 * Fills the result strip and the history strip slot by slot from a list of faces. The loops stop
 * at the shorter of slots and faces, so a slot without a face keeps what it showed before. Parts
 * that are not set or no longer live are skipped one by one.
 */
#include "minigames/BauCua_BetResultBox.h"

#include <string>

namespace krvo {

void BauCua_BetResultBox::SetDice(const std::array<Die, DICE_COUNT>& dice) {
    for (size_t i = 0; i < dice.size(); ++i) {
        _betItems[i] = dice[i].item;
        _winObjects[i] = dice[i].winObject;
        _texts[i] = dice[i].text;
    }
}

void BauCua_BetResultBox::SetData(const std::vector<int32_t>& betResults,
                                  const std::vector<int32_t>& wins) {
    for (size_t i = 0; i < _betItems.size() && i < betResults.size(); ++i) {
        const int32_t face = betResults[i];
        if (BauCua_BetItem* item = _betItems[i].Get()) {
            item->SetData(face);
        }
        // A face outside wins, or an empty wins, counts as 0. With dice 2, 2, 5, wins[2] = 2 and
        // wins[5] = 0, the first two dice get the mark and "2x", and the third gets neither.
        const int32_t times = IsFace(face) && static_cast<size_t>(face) < wins.size()
                                  ? wins[static_cast<size_t>(face)]
                                  : 0;
        if (engine::SceneObject* mark = _winObjects[i].Get()) {
            mark->SetActive(times > 0);
        }
        if (engine::Text* text = _texts[i].Get()) {
            text->Object().SetActive(times >= 2);
            text->SetText(times >= 2 ? std::to_string(times) + "x" : std::string());
        }
    }
}

void BauCua_HistoryBetResultBox::SetDice(const std::array<BauCua_BetItem*, DICE_COUNT>& dice) {
    for (size_t i = 0; i < dice.size(); ++i) {
        _betItems[i] = dice[i];
    }
}

void BauCua_HistoryBetResultBox::Clear() {
    for (const auto& item : _betItems) {
        if (BauCua_BetItem* live = item.Get()) {
            live->Object().SetActive(false);
        }
    }
}

void BauCua_HistoryBetResultBox::SetData(const std::vector<int32_t>& betResults) {
    for (size_t i = 0; i < _betItems.size() && i < betResults.size(); ++i) {
        if (BauCua_BetItem* item = _betItems[i].Get()) {
            // Clear may have switched this die off, so it is switched on again with each result.
            item->Object().SetActive(true);
            item->SetData(betResults[i]);
        }
    }
}

}  // namespace krvo
