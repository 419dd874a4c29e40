// The agency screen's info box, filled from the signed-in account: name, agency level, bonus
// rate as a whole percentage, number of transfers and id. Main thread only; its widgets are
// the scene builder's.
#pragma once

#include <string>

#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/IdBox.h"

namespace krvo {
struct AgencyInfoBoxParts {
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* bonusText = nullptr;
    engine::Text* numberTransferAgencyText = nullptr;
    IdBox* idBox = nullptr;
};

class AgencyInfoBox : public BaseComponent {
public:
    void SetData(const Account& account);
    // A rate as a whole percentage: 0.05 is "5%", halves away from zero.
    [[nodiscard]] static std::string P0(float rate);

    void SetParts(const AgencyInfoBoxParts& parts);

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _bonusText;
    engine::Ref<engine::Text> _numberTransferAgencyText;
    engine::Ref<IdBox> _idBox;
};

}  // namespace krvo
