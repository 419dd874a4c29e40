// The agency screen's balance box: the signed-in account's chips and gems. Main thread only;
// its widgets are the scene builder's.
#pragma once

#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class AgencySatisticsBox : public BaseComponent {
public:
    void SetData(const Account& account);

    void SetParts(ChipBox* chipBox, GemBox* gemBox) {
        _chipBox = chipBox;
        _gemBox = gemBox;
    }

private:
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
};

}  // namespace krvo
