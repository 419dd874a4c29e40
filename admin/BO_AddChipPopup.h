// The console's chip change of one account: a signed amount (negative takes chips away), sent
// as it stands, with its preview in a chip box. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "admin/BO_ChangeBalancePopup.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class BO_AddChipPopup : public BO_ChangeBalancePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_AddChipPopup";

    static BO_AddChipPopup* ShowPopup(const std::string& accountId, Handler handler);
    static void HidePopup();

    // What the template sets.
    void SetPreview(ChipBox* box) { _chipBox = box; }

protected:
    void ShowAmount(int64_t amount) override;
    void Send(const std::string& accountId, int64_t amount, bool isShop, bool isVip,
              int64_t vipPoint, std::function<void()> done,
              std::function<void(const std::string&)> failed) override;

private:
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
