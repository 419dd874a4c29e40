/*
 * Shared flow of a popup that changes an account's balance by a typed amount. Every edit of the
 * amount field is parsed into _change and passed to ShowAmount, and the add button hands that
 * stored value to Send with the shop and VIP choices. A success calls the handler given at show
 * time; a failure shows the error text.
 */
#include "admin/BO_ChangeBalancePopup.h"

#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"

namespace krvo {

engine::Args BO_ChangeBalancePopup::Table(const std::string& accountId, Handler handler) {
    return engine::Args().Set("accountId", accountId).Set("handler", std::move(handler));
}

void BO_ChangeBalancePopup::OnInit() {
    if (engine::InputField* amount = _chipInputField.Get()) {
        _amountChanged =
            amount->OnValueChanged.Subscribe([this](const std::string& text) { ReadAmount(text); });
    }
}

void BO_ChangeBalancePopup::ReadAmount(const std::string& text) {
    // "-500" is kept as -500, so an amount can also lower the balance; text that does not parse
    // becomes 0.
    _change = BO_Parse::Int64(text).value_or(0);
    ShowAmount(_change);
}

void BO_ChangeBalancePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // Qualified because this class's own Table, which builds the arguments, hides the inherited
    // one that reads them.
    const engine::Args* table = BasePopup::Table(data);
    if (table == nullptr) {
        return;
    }
    _accountId = table->GetOr("accountId", "");
    _handler = table->GetOr<Handler>("handler", {});
    if (engine::Text* id = _idText.Get()) {
        id->SetText("Id: " + _accountId);
    }
    const engine::InputField* amount = _chipInputField.Get();
    // The field may already hold text when the popup opens, and no change event need follow, so
    // _change and the shown amount are set from it here.
    ReadAmount(amount != nullptr ? amount->GetText() : "");
}

void BO_ChangeBalancePopup::OnHide() {
    BasePopup::OnHide();
}

void BO_ChangeBalancePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* add = _addButton.Get()) {
        _subscriptions.Add(add->OnClick.Subscribe([this] { Add(); }));
    }
}

void BO_ChangeBalancePopup::Add() {
    const engine::InputField* vip = _vipPointInputField.Get();
    // Unlike the amount, the VIP points are read only at the click; a missing field or unreadable
    // text sends 0.
    const int64_t vipPoint = BO_Parse::Int64(vip != nullptr ? vip->GetText() : "").value_or(0);
    const engine::Toggle* shop = _isShopToggle.Get();
    const engine::Toggle* vipToggle = _isVipToggle.Get();
    // Each success calls the handler of this show, even after the popup closed.
    Handler handler = _handler;
    // The callbacks capture no this, so they stay valid if the popup is destroyed before the
    // reply.
    Send(
        _accountId, _change, shop != nullptr && shop->IsOn(),
        vipToggle != nullptr && vipToggle->IsOn(), vipPoint,
        [handler] {
            if (handler) {
                handler();
            }
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

}  // namespace krvo
