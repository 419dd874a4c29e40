/*
 * Fills the toast at once from the friend record, then lets an account read supply the avatar
 * while two timers started in the same call run it out.
 */
#include "screens/FriendOnlineNotificationItem.h"

#include "backend/AccountBulkJob.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

void FriendOnlineNotificationItem::SetData(const Friend& friendData) {
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(friendData.who);
    }
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        // The callback holds the avatar box by reference object, so an account that arrives after
        // the box is gone finds null and does nothing.
        engine::Ref<AvatarBox> avatar = _avatar;
        accounts->GetAccount(friendData.id,
                             [avatar](const Account& account) {
                                 if (AvatarBox* box = avatar.Get()) {
                                     box->UpdateData(account);
                                 }
                             },
                             {});
    }
    StartRoutine(HideLater());
    // Both delays count from this call, so the hide effect begun at 5 s has 1 s to play before the
    // object goes.
    engine::Destroy(Object(), LIFE_SECONDS);
}

engine::Routine FriendOnlineNotificationItem::HideLater() {
    co_await engine::Wait::Seconds(HIDE_SECONDS);
    if (BaseEffect* effect = _baseEffect.Get()) {
        effect->HideEffect(true);
    }
}

}  // namespace krvo
