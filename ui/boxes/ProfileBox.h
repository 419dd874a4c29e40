// The signed-in player's name and avatar, following every update of the account, with a button
// that opens the player's profile. Main thread only.
#pragma once

#include <optional>

#include "backend/Account.h"
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"

namespace krvo {

class ProfileBox : public BaseView {
public:
    static constexpr int32_t NAME_LENGTH = 10;

    // "..." without an account; else the name cut to 10 characters and the avatar.
    void UpdateProfile(const std::optional<Account>& account);

    // What the template sets.
    void SetParts(engine::Text* nameText, engine::Button* profileButton, AvatarBox* avatarBox) {
        _nameText = nameText;
        _profileButton = profileButton;
        _avatarBox = avatarBox;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClickProfile();

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Button> _profileButton;
    engine::Ref<AvatarBox> _avatarBox;
};

}  // namespace krvo
