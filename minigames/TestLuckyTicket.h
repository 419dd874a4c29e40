// A check of the pot counter that no screen places: on its first frame it shows
// 10,003,523,368 on its counter and counts it to 10,003,544,368 over 60 s. Main thread only; the
// object owns it, the counter is the scene's.
#pragma once

#include "minigames/LuckyTicketChipValue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace krvo {

class TestLuckyTicket : public engine::Component {
public:
    static constexpr int64_t FROM = 10003523368;
    static constexpr int64_t TO = 10003544368;
    static constexpr float DURATION = 60;

    // What the scene sets.
    void SetChipValue(LuckyTicketChipValue* value) { _chipValue = value; }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<LuckyTicketChipValue> _chipValue;
};

}  // namespace krvo
