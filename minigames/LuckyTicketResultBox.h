// The lottery scene's latest draw: its six numbers, its date and the pot counting up. The
// first pot shown counts from 1,000 below over a minute; a later one counts over a minute, or
// drops in half a second when it is smaller (a new draw). Asks again every minute; the
// service's event redraws. Main thread only; the object owns it; its parts are the template's.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/BaseView.h"
#include "minigames/LuckyTicketChipValue.h"
#include "minigames/LuckyTicketNumberBox.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicketResultBox : public BaseView {
public:
    static constexpr float REFRESH_TIME = 60.0f;
    static constexpr int64_t FIRST_COUNT = 1000;
    static constexpr float RISE_TIME = 60.0f;
    static constexpr float DROP_TIME = 0.5f;

    struct Parts {
        engine::SceneObject* noDataObject = nullptr;
        engine::SceneObject* hasDataObject = nullptr;
        engine::SceneObject* loadingObject = nullptr;
        std::array<LuckyTicketNumberBox*, LuckyTicketService::NUMBER_COUNT> numberBoxs{};
        LuckyTicketChipValue* chipBox = nullptr;
        engine::Text* dateText = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void UpdateView();
    engine::Routine Refresh();

    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> _hasDataObject;
    engine::Ref<engine::SceneObject> _loadingObject;
    std::array<engine::Ref<LuckyTicketNumberBox>, LuckyTicketService::NUMBER_COUNT> _numberBoxs;
    engine::Ref<LuckyTicketChipValue> _chipBox;
    engine::Ref<engine::Text> _dateText;
    bool _firstTime = true;
    int64_t _chip = 0;
};

}  // namespace krvo
