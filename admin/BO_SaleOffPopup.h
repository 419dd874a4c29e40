// The console's sale-offs: one shop entry, or "All" entries one every 0.5 s, each read from the
// fields at its moment; "All" reports once every reply is in. Main thread only; the popup
// controller owns it, and its run ends with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_SaleOffPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_SaleOffPopup";
    static constexpr const char* ALL = "All";
    static constexpr float SALE_ALL_STEP = 0.5f;

    static BO_SaleOffPopup* ShowPopup();
    static void HidePopup();
    // One sale-off; callback on success, errorCallback with the error string otherwise.
    static void ProceedSale(const std::string& shopId, int64_t sale, int32_t dayTime,
                            std::function<void()> callback,
                            std::function<void(const std::string&)> errorCallback = {});

    // What the template sets.
    void SetParts(engine::Dropdown* shops, engine::InputField* percent, engine::InputField* days,
                  engine::Button* sale) {
        _shopIdDropdown = shops;
        _percentInputField = percent;
        _dayTimeInputField = days;
        _saleButton = sale;
    }

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    [[nodiscard]] static std::vector<std::string> ShopIds();
    // Both fields as whole numbers, or false.
    bool ReadFields(int64_t& percent, int32_t& days) const;
    void Sale();
    engine::Routine SaleAll();

    engine::Ref<engine::Dropdown> _shopIdDropdown;
    engine::Ref<engine::InputField> _percentInputField;
    engine::Ref<engine::InputField> _dayTimeInputField;
    engine::Ref<engine::Button> _saleButton;
};

}  // namespace krvo
