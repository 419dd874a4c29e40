/*
 * Paints one calendar day from the record it was given and from the shared BonusManager, which
 * knows the current day and what was taken. SetData stores the record and repaints everything; a
 * later claim only reads the taken marks again and starts that row's rewards. Parts the template
 * left out are skipped.
 */
#include "screens/NewDailyBonusPopupItem.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"

namespace krvo {

void NewDailyBonusPopupItem::SetData(const BonusManager::DailyBonusItemData& dailyBonusItemData,
                                     int32_t dayIndex) {
    // Both values are stored before Refresh, which reads them.
    _dailyBonusItemData = dailyBonusItemData;
    day = dayIndex;
    Refresh();
}

void NewDailyBonusPopupItem::Refresh() {
    const BonusManager& bonus = BonusManager::Instance();
    // Without bonus data today falls back to 0, so the first day is painted as today.
    const int32_t today = bonus.DailyBonusData ? bonus.DailyBonusData->currentDay : 0;
    if (engine::Image* background = backgroundImage.Get()) {
        // With today at 3, day 3 takes the today colour, day 2 the earlier-day colour and day 4
        // the normal one.
        background->SetColor(day == today ? _todayColor : day < today ? _prevColor : normalColor);
    }
    if (engine::SceneObject* mark = _todayObject.Get()) {
        mark->SetActive(day == today);
    }
    if (engine::Text* title = _titleText.Get()) {
        // The index counts from zero, the label from one: day 0 reads as 1.
        title->SetText(engine::text::ReplaceAll(LanguageManager::Get("daily_bonus_day_label"),
                                                "[DAY]", std::to_string(day + 1)));
    }
    // A second lay-out (a late second reply) must not add the rows again.
    if (GiftItemBox* box = _normalGiftItemBox.Get()) {
        box->Clear();
        box->SetData(_dailyBonusItemData.normal.packages);
    }
    if (GiftItemBox* box = _adsGiftItemBox.Get()) {
        box->Clear();
        box->SetData(_dailyBonusItemData.ads.packages);
    }
    UpdateMarks();
}

void NewDailyBonusPopupItem::UpdateMarks() {
    const BonusManager& bonus = BonusManager::Instance();
    if (engine::SceneObject* mark = _normalReceiveObject.Get()) {
        mark->SetActive(bonus.ReceivedNormal(day));
    }
    if (engine::SceneObject* mark = _adsReceiveObject.Get()) {
        mark->SetActive(bonus.ReceivedAds(day));
    }
}

void NewDailyBonusPopupItem::NormalClaim() {
    // The mark follows BonusManager, so the claim must be recorded there before this call.
    UpdateMarks();
    if (GiftItemBox* box = _normalGiftItemBox.Get()) {
        box->Claim();
    }
}

void NewDailyBonusPopupItem::AdsClaim() {
    UpdateMarks();
    if (GiftItemBox* box = _adsGiftItemBox.Get()) {
        box->Claim();
    }
}

}  // namespace krvo
