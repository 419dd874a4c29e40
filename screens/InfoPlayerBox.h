// A player's records: chips and gems, and the counts of games won and played, hand records and
// Elo, each counted up in 0.5 s. Used by the profiles and the transfer screen. Main thread only;
// the object owns it.
#pragma once

#include "backend/Account.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class InfoPlayerBox : public BaseView {
public:
    static constexpr float COUNT_TIME = 0.5f;

    void SetData(const Account& account);

    // What the template sets.
    struct Boxes {
        ChipBox* chip = nullptr;
        GemBox* gem = nullptr;
        ValueBox* win = nullptr;
        ValueBox* total = nullptr;
        ValueBox* chopPig = nullptr;
        ValueBox* keepPig = nullptr;
        ValueBox* whiteWin = nullptr;
        ValueBox* fourOfKind = nullptr;
        ValueBox* combStraight = nullptr;
        ValueBox* elo = nullptr;
    };
    void SetBoxes(const Boxes& boxes);

private:
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<ValueBox> _winBox;
    engine::Ref<ValueBox> _totalBox;
    engine::Ref<ValueBox> _chopPigBox;
    engine::Ref<ValueBox> _keepPigBox;
    engine::Ref<ValueBox> _whiteWinBox;
    engine::Ref<ValueBox> _fourOfKindBox;
    engine::Ref<ValueBox> _combStraightBox;
    engine::Ref<ValueBox> _eloBox;
};

}  // namespace krvo
