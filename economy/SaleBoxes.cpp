/*
 * Keeps three small shop boxes in step with the shop and the account. Each box fills itself in
 * OnInit and again from the events it subscribes to in OnAddEvent. A refresh reads the current
 * state afresh instead of using the event's data, so a repeated event is harmless. The two sale
 * boxes switch their root object on and off, the first-purchase box its button.
 */
#include "economy/SaleBoxes.h"

#include "backend/AccountManager.h"
#include "economy/SaleOffBoxItem.h"
#include "economy/ShopPopup.h"
#include "economy/ShopService.h"
#include "foundation/AppControl.h"

namespace krvo {

void SaleBox::OnInit() {
    BaseView::OnInit();
    UpdateInfo();
}

void SaleBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(
        ShopService::Instance().OnUpdateSaleOffHandler.Subscribe([this] { UpdateInfo(); }));
}

void SaleBox::UpdateInfo() {
    ShopService& shop = ShopService::Instance();
    auto best = _type == SaleBoxType::Chip ? shop.GetBestChipSaleOff() : shop.GetBestGemSaleOff();
    if (engine::SceneObject* root = _root.Get())
        root->SetActive(best.has_value());
    // With no sale running the label keeps its old text, since the root around it has just been
    // switched off.
    if (best)
        if (engine::Text* text = _text.Get())
            text->SetText(SaleOffBoxItem::PercentText(best->percent));
}

void SaleOffBox::OnInit() {
    BaseView::OnInit();
    UpdateBonus();
}

void SaleOffBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(
        ShopService::Instance().OnUpdateSaleOffHandler.Subscribe([this] { UpdateBonus(); }));
    // With no AppControl at this moment the box still follows the shop's event, but does not
    // refresh on a reconnect.
    if (AppControl* control = AppControl::Current())
        _subscriptions.Add(control->ConnectHandler.Subscribe([this](ConnectType type) {
            if (type == ConnectType::Connected)
                UpdateBonus();
        }));
    if (engine::Button* open = _openButton.Get())
        _subscriptions.Add(
            open->OnClick.Subscribe([] { ShopPopup::ShowPopup(ShopPopup::CHIP_INDEX); }));
}

void SaleOffBox::UpdateBonus() {
    ShopService& shop = ShopService::Instance();
    // HasSaleOff decides first: when it is false the best sale is not asked for and the box hides.
    auto best = shop.HasSaleOff() ? shop.GetBestSaleOff() : std::nullopt;
    if (engine::SceneObject* root = _root.Get())
        root->SetActive(best.has_value());
    if (!best)
        return;
    if (engine::Text* text = _percentText.Get())
        text->SetText(SaleOffBoxItem::PercentText(best->percent));
    if (TimeBox* time = _timeBox.Get())
        time->UpdateDataMilliseconds(best->remainTime);
}

void FirstBox::OnInit() {
    BaseView::OnInit();
    UpdateBonus();
}

void FirstBox::OnAddEvent() {
    BaseView::OnAddEvent();
    // The bought packages are ignored; UpdateBonus reads paidUser from the account again.
    _subscriptions.Add(ShopService::Instance().BuyCompleteHandler.Subscribe(
        [this](const std::vector<PackageData>*) { UpdateBonus(); }));
    if (AppControl* control = AppControl::Current())
        _subscriptions.Add(control->ConnectHandler.Subscribe([this](ConnectType type) {
            if (type == ConnectType::Connected)
                UpdateBonus();
        }));
}

void FirstBox::UpdateBonus() {
    AppControl* control = AppControl::Current();
    // The null test comes first because the login state is read through control; without one the
    // button is hidden.
    bool shown = control != nullptr && control->IsFullLoggedIn() &&
                 !AccountManager::Instance().MyAccount.paidUser;
    // The button, not the box itself: a box switched off would stop hearing its events.
    if (engine::Button* open = _openButton.Get())
        open->Object().SetActive(shown);
}

}  // namespace krvo
