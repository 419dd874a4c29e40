/*
 * Fills the toast in two steps: the name at once, then the level and the avatar when the account
 * reply arrives. A press on the close button hides the toast.
 */
#include "screens/FriendNotificationItem.h"

#include "backend/AccountBulkJob.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

void FriendNotificationItem::SetData(const Friend& friendData) {
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(friendData.who);
    }
    if (LevelBox* level = _levelBox.Get()) {
        // The level box is switched on right away, before the reply brings its value.
        level->Object().SetActive(true);
    }
    AccountBulkJob* accounts = AccountBulkJob::Instance();
    // Without the account job the toast still shows the name; the level and avatar are simply not
    // updated.
    if (accounts == nullptr) {
        return;
    }
    engine::Ref<LevelBox> level = _levelBox;
    engine::Ref<AvatarBox> avatar = _avatar;
    engine::Ref<FriendNotificationItem> self(this);
    accounts->GetAccount(friendData.id,
                         [self, level, avatar](const Account& account) {
                             // The toast can be gone before the reply arrives. The reference then
                             // tests false, and the callback stops before it touches either box.
                             if (!self) {
                                 return;
                             }
                             if (LevelBox* box = level.Get()) {
                                 box->UpdateData(account.experience.level);
                             }
                             if (AvatarBox* box = avatar.Get()) {
                                 box->UpdateData(account);
                             }
                         },
                         {});
}

void FriendNotificationItem::OnAddEvent() {
    if (engine::Button* close = _closeButton.Get()) {
        _subscriptions.Add(close->OnClick.Subscribe([this] { Hide(); }));
    }
}

}  // namespace krvo
