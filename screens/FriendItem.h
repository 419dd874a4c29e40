// One row of the friend list: name, avatar and level once the account is read, the online and
// playing marks with the table the friend plays at, and the profile button. Follows the friend
// manager's status events for its friend. Main thread only; the list's content owns the row.
#pragma once

#include <functional>
#include <string>

#include "backend/FriendManager.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class FriendItem : public BaseComponent {
public:
    void SetData(const Friend& friendData);
    [[nodiscard]] const Friend& FriendData() const { return _friendData; }
    void Dispose();

    // The playing text of a friend: the card table's number, the dice room, else empty.
    [[nodiscard]] static std::string PlayingText(const Friend& friendData);

    struct Parts {
        engine::Text* name = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Button* viewProfile = nullptr;
        LevelBox* level = nullptr;
        engine::SceneObject* playing = nullptr;
        engine::SceneObject* online = nullptr;
        engine::Text* playingText = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void ShowStatus();

    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Button> _viewProfileButton;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<engine::SceneObject> _playingObject;
    engine::Ref<engine::SceneObject> _onlineObject;
    engine::Ref<engine::Text> _playingText;
    Friend _friendData;
};

}  // namespace krvo
