/*
 * Fills the widgets of the account panel from one Account. SetParts stores references to the
 * widgets and SetData pushes the values into them, so the parts must be set first; a widget that
 * is null at that moment is skipped and is not filled later unless SetData runs again.
 */
#include "screens/TransferInfoBox.h"

#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"

namespace krvo {

// Overwrites all eight references, so a second call with a partly filled Parts clears the ones it
// leaves null.
void TransferInfoBox::SetParts(const Parts& parts) {
    _nameText = parts.name;
    _levelBox = parts.level;
    _idBox = parts.id;
    _createDateText = parts.createDate;
    _avatarBox = parts.avatar;
    _ingameGiftBox = parts.gifts;
    _levelContentBox = parts.levelContent;
    _infoPlayerBox = parts.info;
}

void TransferInfoBox::SetData(Account& account) {
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->UpdateData(account.experience.level);
    }
    if (LevelContentBox* content = _levelContentBox.Get()) {
        content->SetLevel(account.experience.level);
    }
    if (IdBox* id = _idBox.Get()) {
        id->UpdateData(account.Id());
    }
    // createDate counts milliseconds, not seconds: 1700000000000 falls on 14/11/2023 in UTC. The
    // date replaces the [TIME] mark in the translated text.
    if (engine::Text* created = _createDateText.Get()) {
        created->SetText(engine::text::ReplaceAll(
            LanguageManager::Get("PROFILE_POPUP_CREATE_TIME"), "[TIME]",
            DateTimeHelper::FromMillisecondsSinceUnixEpoch(account.createDate)
                .Format("dd/MM/yyyy")));
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(account);
    }
    // This call is why SetData takes a non-const Account: the gift list is reordered in the
    // caller's object.
    if (IngameGiftBox* gifts = _ingameGiftBox.Get()) {
        gifts->SetData(account);
    }
    if (InfoPlayerBox* info = _infoPlayerBox.Get()) {
        info->SetData(account);
    }
}

}  // namespace krvo
