/*
 * Fills the agency's info and balance boxes from the player's account and wires the buttons to
 * their actions. The actions are free functions without access to the view: each opens a popup,
 * and logout and support act only after a yes. Fill runs once at init and again on each account
 * update, reading the shared AccountManager each time. SetParts must come first, because Bind and
 * Fill skip a widget that is null when they run.
 */
#include "economy/AgencyView.h"

#include <string>

#include "backend/AccountManager.h"
#include "economy/AgencyTransactionsPopup.h"
#include "economy/AgencyTransferPopup.h"
#include "economy/ShopPopup.h"
#include "foundation/AppControl.h"
#include "foundation/KRVO_FanPageFacebookHelper.h"
#include "foundation/LanguageManager.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

constexpr float DIALOG_DELAY = 0.3f;

std::string T(const char* key) {
    return LanguageManager::Get(key);
}

void Logout() {
    ConfirmPopup::ShowPopup(
        T("confirm_logout_title"), T("confirm_logout_content"),
        [](bool yes) {
            // The controller is looked up when the answer arrives, not when the dialog opens, so
            // one that has gone in the meantime is skipped.
            if (AppControl* controller = AppControl::Current(); yes && controller != nullptr)
                controller->Logout();
        },
        DIALOG_DELAY);
}

void History() {
    AgencyTransactionsPopup::ShowPopup();
}

void Inbox() {
    // Without a popup controller the tap does nothing.
    if (PopupController* controller = PopupController::Instance())
        controller->ShowPopup(AgencyView::INBOX_POPUP, engine::Args(), DIALOG_DELAY);
}

void Support() {
    ConfirmPopup::ShowPopup(
        T("confirm_support_title"), T("confirm_support_content"),
        [](bool yes) {
            if (!yes)
                return;
            if (KRVO_FanPageFacebookHelper* fanPage = KRVO_FanPageFacebookHelper::Instance())
                fanPage->OpenFanPage();
        },
        DIALOG_DELAY);
}

void Shop() {
    ShopPopup::ShowPopup(ShopPopup::CHIP_INDEX);
}

void Transfer() {
    AgencyTransferPopup::ShowPopup();
}

}  // namespace

void AgencyView::SetParts(const AgencyViewParts& parts) {
    _logoutButton = parts.logoutButton;
    _historyButton = parts.historyButton;
    _inboxButton = parts.inboxButton;
    _supportButton = parts.supportButton;
    _shopButton = parts.shopButton;
    _transferButton = parts.transferButton;
    _agencyInfoBox = parts.agencyInfoBox;
    _agencySatisticsBox = parts.agencySatisticsBox;
}

void AgencyView::OnInit() {
    BaseComponent::OnInit();
    // Shows the account already held, so the boxes need not wait for the next update.
    Fill();
}

void AgencyView::OnAddEvent() {
    BaseComponent::OnAddEvent();
    // Fill reads MyAccount itself, so the account passed to the handler goes unused.
    _subscriptions.Add(AccountManager::Instance().UpdateMyAccountHandler.Subscribe(
        [this](const Account&) { Fill(); }));
    Bind(_logoutButton, Logout);
    Bind(_historyButton, History);
    Bind(_inboxButton, Inbox);
    Bind(_supportButton, Support);
    Bind(_shopButton, Shop);
    Bind(_transferButton, Transfer);
}

// Takes a plain function pointer, so an action cannot hold view state; one that needs the view
// would require another signature. A null button gets no subscription.
void AgencyView::Bind(const engine::Ref<engine::Button>& button, void (*action)()) {
    if (engine::Button* target = button.Get())
        _subscriptions.Add(target->OnClick.Subscribe([action] { action(); }));
}

void AgencyView::Fill() {
    const Account& account = AccountManager::Instance().MyAccount;
    if (AgencyInfoBox* info = _agencyInfoBox.Get())
        info->SetData(account);
    if (AgencySatisticsBox* balances = _agencySatisticsBox.Get())
        balances->SetData(account);
}

}  // namespace krvo
