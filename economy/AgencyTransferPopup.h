// The agency's transfer popup: a receiver id and chip and gem amounts typed in, the amounts
// shown in their boxes as each field ends editing. The transfer button reads the three fields
// as they stand then (so what is confirmed is what is shown), runs the input checks in their
// order, asks for confirmation and sends the transfer; the popup stays open after it.
// Main thread only; the popup controller owns it, its widgets are the template's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

struct AgencyTransferPopupParts {
    engine::InputField* idInputField = nullptr;
    engine::InputField* chipInputField = nullptr;
    engine::InputField* gemInputField = nullptr;
    ChipBox* chipBox = nullptr;
    GemBox* gemBox = nullptr;
    engine::Button* profileButton = nullptr;
    engine::Button* transactionButton = nullptr;
};

class AgencyTransferPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "AgencyTransferPopup";
    // An id shorter than this is not asked for.
    static constexpr size_t MIN_ID_LENGTH = 5;

    static AgencyTransferPopup* ShowPopup();
    static void HidePopup();

    // A decimal int64 (blanks around it and one sign allowed); anything else, a number beyond
    // int64 included, is 0.
    [[nodiscard]] static int64_t ParseAmount(std::string_view text);
    // The key of the first input check that fails, in the checks' order; empty when all pass.
    [[nodiscard]] static std::string CheckInput(const std::string& id, int64_t chip, int64_t gem,
                                                const Account& account);

    // The amounts last read from the fields.
    int64_t chip = 0;
    int64_t gem = 0;

    void SetParts(const AgencyTransferPopupParts& parts);

protected:
    void OnAddEvent() override;

private:
    void ReadChip();
    void ReadGem();
    void OnClickTransaction();

    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::InputField> _chipInputField;
    engine::Ref<engine::InputField> _gemInputField;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::Button> _profileButton;
    engine::Ref<engine::Button> _transactionButton;
};

}  // namespace krvo
