// One row of the friend-request list: the requesting player with accept and decline (both
// locked at the first press) and, when present, the profile button. The row goes when the
// friend manager removes the request. Main thread only; the list's content owns the row.
#pragma once

#include "backend/FriendManager.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class FriendRequestItem : public BaseComponent {
public:
    void SetData(const FriendRequest& request);
    [[nodiscard]] const FriendRequest& Data() const { return _friendRequestData; }
    void Dispose();

    struct Parts {
        engine::Text* name = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Button* accept = nullptr;
        engine::Button* decline = nullptr;
        engine::Button* viewProfile = nullptr;  // optional
        LevelBox* level = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void Answer(bool accept);

    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _declineButton;
    engine::Ref<engine::Button> _viewProfileButton;
    engine::Ref<LevelBox> _levelBox;
    FriendRequest _friendRequestData;
    bool _answered = false;
};

}  // namespace krvo
