// The notice that the signed-in player reached a new level: the player's avatar, name and
// level and the localised congratulation. Opened by the app controller on a level-up. Main thread
// only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class LevelUpPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view LEVEL_UP_POPUP = "LevelUpPopup";

    // Opens "Popups/LevelUpPopup" without data.
    static void ShowPopup();

    // What the template sets.
    void SetLabels(engine::Text* name, engine::Text* content) {
        _nameText = name;
        _contentText = content;
    }
    void SetBoxes(AvatarBox* avatar, LevelBox* level) {
        _avatarBox = avatar;
        _levelBox = level;
    }

protected:
    void OnShow(const PopupData& data) override;

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<LevelBox> _levelBox;
};

}  // namespace krvo
