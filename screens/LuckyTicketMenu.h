// The lottery's entry of the home carousel: the latest draw's numbers and date when there is
// one, a ticket picture while centred, and a lock until the lottery's opening time. Main thread
// only; the scene owns it.
#pragma once

#include <vector>

#include "minigames/LuckyTicketNumberBox.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "screens/CenterItem.h"
#include "screens/LockFeatureBox.h"

namespace krvo {

class LuckyTicketMenu : public CenterItem {
public:
    void OnCenter() override;
    void OnOver() override;
    void OnSelect() override;
    void UpdateView();

    // What the scene sets.
    void SetParts(engine::SceneObject* ticket, LockFeatureBox* lockFeatureBox,
                  engine::SceneObject* hasData, std::vector<LuckyTicketNumberBox*> numberBoxs,
                  engine::Text* dateText) {
        _ticket = ticket;
        _lockFeatureBox = lockFeatureBox;
        _hasData = hasData;
        _numberBoxs.assign(numberBoxs.begin(), numberBoxs.end());
        _dateText = dateText;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::SceneObject> _ticket;
    engine::Ref<LockFeatureBox> _lockFeatureBox;
    engine::Ref<engine::SceneObject> _hasData;
    std::vector<engine::Ref<LuckyTicketNumberBox>> _numberBoxs;
    engine::Ref<engine::Text> _dateText;
};

}  // namespace krvo
