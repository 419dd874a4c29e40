// The toast that tells the player a friend came online: the friend's name and, once read, the
// avatar; it plays its hide effect after 5 s and is gone after 6 s. Main thread only; the host's
// object owns it.
#pragma once

#include "backend/FriendManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class FriendOnlineNotificationItem : public BaseView {
public:
    static constexpr float HIDE_SECONDS = 5.0f;
    static constexpr float LIFE_SECONDS = 6.0f;

    void SetData(const Friend& friendData);

    // What the template sets.
    void SetParts(BaseEffect* effect, engine::Text* name, AvatarBox* avatar) {
        _baseEffect = effect;
        _nameText = name;
        _avatar = avatar;
    }

private:
    engine::Routine HideLater();

    engine::Ref<BaseEffect> _baseEffect;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
};

}  // namespace krvo
