// The shared steps of the console's chip and gem change popups: the amount field read as it
// changes into the amount and its preview, the two switches and the VIP points, one change sent
// per press (several may be in flight), each success calling the handler. Main thread only; the
// popup controller owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_ChangeBalancePopup : public BasePopup {
public:
    using Handler = std::function<void()>;

    [[nodiscard]] int64_t Amount() const { return _change; }

    // What the template sets.
    void SetParts(engine::Text* id, engine::InputField* amount, engine::Toggle* isShop,
                  engine::Toggle* isVip, engine::Button* add, engine::InputField* vipPoint) {
        _idText = id;
        _chipInputField = amount;
        _isShopToggle = isShop;
        _isVipToggle = isVip;
        _addButton = add;
        _vipPointInputField = vipPoint;
    }

protected:
    static engine::Args Table(const std::string& accountId, Handler handler);

    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

    virtual void ShowAmount(int64_t amount) = 0;
    virtual void Send(const std::string& accountId, int64_t amount, bool isShop, bool isVip,
                      int64_t vipPoint, std::function<void()> done,
                      std::function<void(const std::string&)> failed) = 0;

private:
    void ReadAmount(const std::string& text);
    void Add();

    engine::Ref<engine::Text> _idText;
    engine::Ref<engine::InputField> _chipInputField;
    engine::Ref<engine::Toggle> _isShopToggle;
    engine::Ref<engine::Toggle> _isVipToggle;
    engine::Ref<engine::Button> _addButton;
    engine::Ref<engine::InputField> _vipPointInputField;
    engine::ScopedSubscription _amountChanged;
    std::string _accountId;
    int64_t _change = 0;
    Handler _handler;
};

}  // namespace krvo
