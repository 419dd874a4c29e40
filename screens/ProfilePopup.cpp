/*
 * Shows one account's profile from a copy kept in _account. OnShow takes the account from the
 * popup data, or the player's own when there is none, decides whether it is the player's own, and
 * lets UpdateData fill the parts. OnAddEvent reads that decision, so OnShow has to run first for
 * the account's updates to be followed. Each such update replaces the copy and runs UpdateData
 * again.
 */
#include "screens/ProfilePopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Args.h"
#include "platform/engine/Text.h"
#include "screens/LevelPopup.h"
#include "screens/OwnerBorderPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void ProfilePopup::ShowPopup(const Account& account, float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        // The key "account" must match the one OnShow reads; under another key the popup would
        // fall back to the player's own account.
        controller->ShowPopup(std::string(PROFILE_POPUP), engine::Args().Set("account", account),
                              delay);
    }
}

void ProfilePopup::SetParts(const Parts& parts) {
    _nameText = parts.name;
    _levelBox = parts.level;
    _idBox = parts.id;
    _createDateText = parts.createDate;
    gamesWon = parts.gamesWon;
    games = parts.games;
    _ratioWon = parts.ratio;
    _avatarBox = parts.avatar;
    _ingameGiftBox = parts.gifts;
    _levelContentBox = parts.levelContent;
    _infoPlayerBox = parts.info;
    _borderButton = parts.border;
    _levelButton = parts.levelButton;
    _experienceBox = parts.experience;
}

void ProfilePopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const Account* account = table != nullptr ? table->TryGet<Account>("account") : nullptr;
    const Account& me = AccountManager::Instance().MyAccount;
    _account = account != nullptr ? *account : me;
    // Two missing ids compare equal, so has_value() is needed to keep an account without an id
    // from passing as the player's own while that one has no id either.
    _isMyAccount = _account->id.has_value() && _account->id == me.id;
    UpdateData();
}

void ProfilePopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (_isMyAccount) {
        _subscriptions.Add(
            AccountManager::Instance().UpdateMyAccountHandler.Subscribe([this](const Account& a) {
                // _isMyAccount is left as it is, since the handler delivers the same player's
                // account again.
                _account = a;
                UpdateData();
            }));
    }
    if (engine::Button* border = _borderButton.Get()) {
        _subscriptions.Add(border->OnClick.Subscribe([] { OwnerBorderPopup::ShowPopup(); }));
    }
    if (engine::Button* level = _levelButton.Get()) {
        _subscriptions.Add(level->OnClick.Subscribe([this] {
            // Closes the profile before the level screen opens; nothing after this call uses the
            // popup's members.
            HidePopupSelf();
            LevelPopup::ShowPopup();
        }));
    }
}

void ProfilePopup::UpdateData() {
    // Before the show step there is no account to draw. Past this check each part is tested by
    // itself, so a template that lacks some of them still fills the rest.
    if (!_account) {
        return;
    }
    Account& account = *_account;
    if (engine::Button* border = _borderButton.Get()) {
        // Set on every refresh, so another player's profile does not offer the button that leads
        // to the owned borders.
        border->Object().SetActive(_isMyAccount);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->UpdateData(account.experience.level);
    }
    if (IdBox* id = _idBox.Get()) {
        id->UpdateData(account.Id());
    }
    // createDate counts milliseconds, not seconds, since the Unix epoch. The translated sentence
    // holds [TIME] where the date goes, so each language can place it freely; the date itself is
    // day first in all of them.
    if (engine::Text* created = _createDateText.Get()) {
        created->SetText(engine::text::ReplaceAll(
            LanguageManager::Get("PROFILE_POPUP_CREATE_TIME"), "[TIME]",
            DateTimeHelper::FromMillisecondsSinceUnixEpoch(account.createDate)
                .Format("dd/MM/yyyy")));
    }
    if (engine::Text* won = gamesWon.Get()) {
        won->SetText(NumberFormat::N0(static_cast<int64_t>(account.statistics.gamesWon)));
    }
    if (engine::Text* played = games.Get()) {
        played->SetText(NumberFormat::N0(static_cast<int64_t>(account.statistics.games)));
    }
    if (RatioBox* ratio = _ratioWon.Get()) {
        ratio->UpdateValue(account.statistics.Ratio());
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(account);
    }
    if (IngameGiftBox* gifts = _ingameGiftBox.Get()) {
        gifts->SetData(account);
    }
    if (LevelContentBox* content = _levelContentBox.Get()) {
        content->SetLevel(account.experience.level);
    }
    if (InfoPlayerBox* info = _infoPlayerBox.Get()) {
        info->SetData(account);
    }
    if (ExperienceBox* experience = _experienceBox.Get()) {
        experience->SetData(account.experience);
    }
}

}  // namespace krvo
