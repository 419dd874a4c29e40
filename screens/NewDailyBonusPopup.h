// The daily check-in calendar: every configured day with its plain and video rewards and what
// was taken, today brought into view; today's plain reward is claimed with one tap, its video
// reward after a confirm and a completed rewarded video. The state is fetched again at each
// opening; the app controller queues the popup after login when a reward waits.
// Main thread only; the popup controller owns it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/NewDailyBonusPopupItem.h"
#include "ui/popups/BasePopup.h"
#include "ui/scroll/ScrollRectHelper.h"

namespace krvo {

class NewDailyBonusPopup : public BasePopup {
public:
    static constexpr const char* NAME = "NewDailyBonusPopup";
    static constexpr std::string_view NEW_DAILY_BONUS_POPUP = NAME;

    // Opens "Popups/NewDailyBonusPopup" without data.
    static void ShowPopup();

    [[nodiscard]] std::vector<NewDailyBonusPopupItem*> DailyItems() const;

    // What the template sets.
    void AddDailyItem(NewDailyBonusPopupItem& item) { _dailyItems.emplace_back(&item); }
    void SetParts(engine::SceneObject* loading, engine::SceneObject* content, engine::Button* claim,
                  engine::Button* ads, ScrollRectHelper* scroll) {
        _loadingObject = loading;
        hasDataObject = content;
        _claimButton = claim;
        _adsButton = ads;
        _scrollRect = scroll;
    }

    engine::Ref<engine::SceneObject> hasDataObject;

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void Layout();
    // Scrolls the list to today's place once the list has a size on screen.
    engine::Routine BringIntoView(int32_t day, int32_t days);
    // Today's item; none (logged) when the template holds no item for today.
    [[nodiscard]] NewDailyBonusPopupItem* TodayItem() const;
    void OnClickClaimButtonHandler();
    void OnClickAdsButtonHandler();

    std::vector<engine::Ref<NewDailyBonusPopupItem>> _dailyItems;
    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _adsButton;
    engine::Ref<ScrollRectHelper> _scrollRect;
};

}  // namespace krvo
