/*
 * Drives the move of an old account in a fixed order: SetData converts and stores the old record
 * and hands its id to the register box, that box's event starts the transfer, and a successful
 * transfer logs in with the new login. SetData may run before or after OnInit, with _hasData
 * telling OnInit which came first. The stored account, borders and friends stay in the view, so a
 * failed transfer can be sent again.
 */
#include "screens/TransferView.h"

#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "screens/Extension.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

TransferView* TransferView::Place(engine::SceneObject& parent) {
    const auto source = engine::Resources::Load(TEMPLATE);
    if (!source) {
        return nullptr;
    }
    return engine::Instantiate(*source, &parent).GetComponent<TransferView>();
}

// Builds a fresh Account field by field; a field not assigned here keeps its default, so a value
// added to the old record is lost unless it is copied here too. The flat counters of the old
// record move into the nested statistics, and giftPoint into ingameGift.
Account TransferView::ConvertToAccount(const AccountManagerGS::Account& old) {
    Account account;
    account.id = old.id;
    account.name = old.name;
    account.chip = old.chip;
    account.gem = old.gem;
    account.createDate = old.createDate;
    account.purchasedCount = old.purchasedCount;
    account.ingameGift.point = old.giftPoint;
    for (const auto& [giftId, number] : old.ingameGifts.entries) {
        account.ingameGift.gifts.push_back({giftId, number});
    }
    account.experience.level = old.experience.level;
    account.experience.full = old.experience.full;
    account.experience.current = old.experience.current;
    Statistics& s = account.statistics;
    s.games = old.games;
    s.gamesWon = old.gamesWon;
    s.chopPig = old.chopPig;
    s.whiteWin = old.whiteWin;
    s.keepPig = old.keepPig;
    s.combStraight = old.combStraight;
    s.fourOfKind = old.fourOfKind;
    account.borderId = old.skin.borderId;
    return account;
}

void TransferView::SetData(const AccountManagerGS::Account& oldAccount,
                           std::vector<std::string> borders, std::vector<std::string> friends) {
    _accountData = ConvertToAccount(oldAccount);
    // Set even when the info box is missing; it keeps a later OnInit from hiding a panel that has
    // already been filled.
    _hasData = true;
    _borders = std::move(borders);
    _friends = std::move(friends);
    if (TransferRegisterBox* box = _registerBox.Get()) {
        // The id must reach the box before the player presses register, because the box sends it
        // with the request.
        box->SetAccountId(oldAccount.id);
    }
    if (TransferInfoBox* info = _transferInfoBox.Get()) {
        info->Object().SetActive(true);
        // The panel gets the stored account itself, not a copy, so its sorting of the gifts also
        // sets the order in which they are sent later.
        info->SetData(_accountData);
    }
}

void TransferView::OnInit() {
    BaseComponent::OnInit();
    if (TransferInfoBox* info = _transferInfoBox.Get(); info != nullptr && !_hasData) {
        info->Object().SetActive(false);
    }
}

void TransferView::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (TransferRegisterBox* box = _registerBox.Get()) {
        _subscriptions.Add(box->OnRegisterCompletedHandler.Subscribe(
            [this](const std::string& userName, const std::string& password) {
                OnRegisterCompleted(userName, password);
            }));
    }
    if (engine::Button* close = _closeButton.Get()) {
        _subscriptions.Add(close->OnClick.Subscribe([this] { OnClickClose(); }));
    }
}

// Runs for the first registration and for each repeat press, sending the same stored data. The
// callbacks capture only the login or nothing, not the view, so they still work if the view is
// destroyed before the answer comes.
void TransferView::OnRegisterCompleted(const std::string& userName, const std::string& password) {
    TransferService::Instance().TransferData(
        _accountData, _borders, _friends,
        [userName, password] {
            if (AppControl* controller = AppControl::Current()) {
                controller->TLoginUserName(userName, password);
            }
        },
        [](const std::string&) {
            // Hides the loading popup that the register box opened, which gives the player the
            // register button back for a retry.
            LoadingPopup::HidePopup();
            MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                    LanguageManager::Get("transfer_view_error"));
        });
}

void TransferView::OnClickClose() {
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get("confirm_transfer_view_logout_content"),
        [](bool yes) {
            // Answering no leaves the screen and its data as they were.
            if (!yes) {
                return;
            }
            if (AppControl* controller = AppControl::Current()) {
                controller->Logout();
            }
        },
        0);
}

}  // namespace krvo
