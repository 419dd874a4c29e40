/*
 * Rebuilds the gift list from an account whenever SetData is called: old rows go, the gifts are
 * sorted, and a clone of the template row is filled for each. The template is switched off
 * beforehand in OnConfigure, so it does not show as a row itself.
 */
#include "screens/IngameGiftBox.h"

#include <algorithm>

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Text.h"

namespace krvo {

void IngameGiftBox::OnConfigure() {
    BaseView::OnConfigure();
    if (IngameGiftBoxItem* base = _baseIngameGiftBoxItem.Get()) {
        base->Object().SetActive(false);
    }
}

void IngameGiftBox::SetData(Account& account) {
    // The row objects need destroying here, since clearing the vector drops just the references to
    // them.
    for (auto& item : items) {
        if (IngameGiftBoxItem* row = item.Get()) {
            engine::Destroy(row->Object());
        }
    }
    items.clear();
    if (engine::Text* point = _giftPointText.Get()) {
        point->SetText(engine::text::ReplaceAll(
            LanguageManager::Get("PROFILE_POPUP_INGAME_GIFT"), "[POINT]",
            NumberFormat::N0(static_cast<int64_t>(account.ingameGift.point))));
    }
    auto& gifts = account.ingameGift.gifts;
    // Being stable, the sort keeps equal numbers in their earlier order: 5, 9, 5 becomes 9 and
    // then the two fives as they stood.
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const auto& a, const auto& b) { return a.number > b.number; });
    if (engine::SceneObject* noData = _noData.Get()) {
        noData->SetActive(gifts.empty());
    }
    if (engine::SceneObject* hasData = _hasData.Get()) {
        hasData->SetActive(!gifts.empty());
    }
    IngameGiftBoxItem* base = _baseIngameGiftBoxItem.Get();
    if (base == nullptr) {
        return;
    }
    for (const auto& gift : gifts) {
        IngameGiftBoxItem* row = EngineUtils::Clone(*base);
        row->SetData(gift);
        items.emplace_back(row);
    }
}

}  // namespace krvo
