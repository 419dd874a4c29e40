// A pack's running sale-off: its extra share ("20%", "12.5%") and the countdown of the time
// left. Main thread only; the item owns it and its labels are the template's.
#pragma once

#include <string>

#include "economy/ShopService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class SaleOffBoxItem : public engine::Component {
public:
    void UpdateData(const ShopService::SaleOffData& sale);
    // percent x 100 (32-bit product) in the general format, then "%": 0.2 gives "20%".
    [[nodiscard]] static std::string PercentText(float percent);

    // What the template sets.
    void SetParts(engine::Text* percentText, TimeBox* timeBox) {
        _percentText = percentText;
        _timeBox = timeBox;
    }

private:
    engine::Ref<engine::Text> _percentText;
    engine::Ref<TimeBox> _timeBox;
};

}  // namespace krvo
