// One day of the check-in calendar: its title, its colour (today, a day before today, a later
// day), today's mark, the plain and the video reward rows and the marks of rewards taken.
// Main thread only; the calendar's tree owns it.
#pragma once

#include <cstdint>

#include "backend/BonusManager.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/GiftItemBox.h"

namespace krvo {

class NewDailyBonusPopupItem : public engine::Component {
public:
    void SetData(const BonusManager::DailyBonusItemData& dailyBonusItemData, int32_t day);
    // The taken marks again, then the rewards of that kind fly.
    void NormalClaim();
    void AdsClaim();
    void UpdateMarks();

    [[nodiscard]] int32_t Day() const { return day; }

    // What the template sets.
    void SetParts(engine::Image* background, engine::Text* title, GiftItemBox* normalBox,
                  GiftItemBox* adsBox, engine::SceneObject* normalReceived,
                  engine::SceneObject* adsReceived, engine::SceneObject* today) {
        backgroundImage = background;
        _titleText = title;
        _normalGiftItemBox = normalBox;
        _adsGiftItemBox = adsBox;
        _normalReceiveObject = normalReceived;
        _adsReceiveObject = adsReceived;
        _todayObject = today;
    }
    void SetColors(engine::Color normal, engine::Color today, engine::Color prev) {
        normalColor = normal;
        _todayColor = today;
        _prevColor = prev;
    }

    engine::Ref<engine::Image> backgroundImage;
    engine::Color normalColor{1, 1, 1, 1};
    int32_t day = 0;

private:
    void Refresh();

    engine::Color _todayColor{1, 1, 1, 1};
    engine::Color _prevColor{1, 1, 1, 1};
    engine::Ref<engine::Text> _titleText;
    engine::Ref<GiftItemBox> _normalGiftItemBox;
    engine::Ref<GiftItemBox> _adsGiftItemBox;
    engine::Ref<engine::SceneObject> _normalReceiveObject;
    engine::Ref<engine::SceneObject> _adsReceiveObject;
    engine::Ref<engine::SceneObject> _todayObject;
    BonusManager::DailyBonusItemData _dailyBonusItemData;
};

}  // namespace krvo
