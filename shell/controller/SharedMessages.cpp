/*
 * Turns error codes, table join results and shortages into worded popups, and decides which
 * accounts see a banner. Texts go through the language manager by key, so callers pass codes or
 * keys and not finished sentences. The shortage messages also carry a callback that opens the
 * shop. Only the banner check reads the controller and the account; the other methods keep no
 * state between calls.
 */
#include "shell/controller/SharedMessages.h"

#include <utility>

#include "backend/AccountManager.h"
#include "economy/AdsController.h"
#include "economy/ShopPopup.h"
#include "foundation/ChipHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "screens/Extension.h"
#include "shell/KRVO_Controller.h"
#include "table/TableError.h"
#include "table/TableManager.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

std::string SharedMessages::Text(std::string_view key) {
    return LanguageManager::Get(key);
}

void SharedMessages::HideAnyPopup() {
    if (PopupController* popups = PopupController::Instance()) {
        popups->HideAnyPopup();
    }
}

// The code is the tail of a language key: "not_enough_gem" is looked up as
// "message_error_not_enough_gem". ShowServiceErrorMessage takes the whole key instead.
void SharedMessages::ShowErrorMessage(const std::string& code) {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text("message_error_" + code), {}, 0);
}

void SharedMessages::ShowServiceErrorMessage(const std::string& key) {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text(key), {}, 0);
}

void SharedMessages::ShowMessageOffLine() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text("MESSAGE_POPUP_CONTENT_OFFLINE"), {},
                       0);
}

void SharedMessages::ShowFeatureNotAvailable() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"),
                       Text("MESSAGE_POPUP_CONTENT_FEATURE_DEVELOP"), {}, 0);
}

void SharedMessages::ShowNotUseInGame() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"),
                       Text("MESSAGE_POPUP_CONTENT_NOT_USE_INGAME"), {}, 0);
}

void SharedMessages::ShowNotEnoughMoney() {
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_MESSAGE"), Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY"),
        [] { ShopPopup::ShowPopup(0); }, 0);
}

void SharedMessages::ShowNotEnoughMoney(int64_t maxChip) {
    // The translated sentence holds the mark [CHIP], which is replaced by the formatted amount; a
    // translation without the mark is shown as it is.
    const std::string text =
        engine::text::ReplaceAll(Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE"),
                                 "[CHIP]", ChipHelper::FormatChip(maxChip));
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_ERROR"), text, [] { ShopPopup::ShowPopup(0); }, 0);
}

// Opens the shop with 1, where the chip messages open it with 0.
void SharedMessages::ShowNotEnoughGem() {
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_MESSAGE"), Text("message_error_not_enough_gem"),
        [] { ShopPopup::ShowPopup(1); }, 0);
}

// Maps the type number of a failed join to its message. A number that matches no TableError case
// ends in the default branch with the unknown-error text, so new server values still give the
// player an answer.
void SharedMessages::ProcessErrorTable(int32_t tableId, int32_t type, int64_t maxChip) {
    // Comes first, so that the loading popup is gone before any of the messages below appears.
    LoadingPopup::HidePopup();
    const std::string title = Text("MESSAGE_POPUP_TITLE_ERROR");
    switch (static_cast<TableError>(type)) {
        case TableError::NotEnoughMoney:
            ShowNotEnoughMoney(maxChip);
            return;
        case TableError::NotEnoughTable:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_TABLE"));
            return;
        case TableError::InActive:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_TABLE_INACTIVE"));
            return;
        case TableError::TableNotFound:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_TABLE_NOT_FOUND"));
            return;
        case TableError::SameIP:
            MessagePopup::ShowPopup(title, Text("table_join_error_same_ip"));
            return;
        case TableError::TableFull:
            // The answer arrives after this method may have returned, so the table id is captured
            // by value. Only a yes joins that table, as a spectator; a no leaves things as they
            // are.
            ConfirmPopup::ShowPopup(title, Text("table_join_error_full"), [tableId](bool yes) {
                if (yes) {
                    TableManager::Instance().JoinSpectator(tableId);
                }
            });
            return;
        case TableError::NoVariant:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
            // The player sees the same text as for an unknown error, but the variants are also
            // built again.
            TableManager::Instance().BuildVariant();
            return;
        default:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
            return;
    }
}

void SharedMessages::ShowBanner(int32_t position) {
    if (!_controller.IsInitService()) {
        return;
    }
    const Account& account = AccountManager::Instance().MyAccount;
    const auto where = static_cast<AdsController::Position>(position);
    // Agency accounts get no banner call at all. A VIP account passes only with position NONE:
    // vipLevel 2 with another position is dropped, while vipLevel 0 passes with any position.
    if (!account.isAgency && (where == AdsController::Position::NONE || account.vipLevel <= 0)) {
        if (AdsController* ads = AdsController::Instance()) {
            ads->ShowBanner(where);
        }
    }
}

// Has none of the conditions of ShowBanner, so a banner can be taken down whatever the account or
// the services have become since.
void SharedMessages::HideBanner() {
    if (AdsController* ads = AdsController::Instance()) {
        ads->HideBanner();
    }
}

void SharedMessages::ShowRewarded(std::function<void(bool)> callback) {
    AdsController::ShowRewardedOrRefuse(std::move(callback));
}

}  // namespace krvo
