// One account row of the console's list: id, avatar, name, level, balances, join date and the
// two ban badges, which it loads itself a random moment after each fill; its button opens the
// account's detail. Main thread only; the list box owns the row's object.
#pragma once

#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class BO_ListAccountBoxItem : public BaseComponent {
public:
    struct Parts {
        engine::Text* id = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Text* name = nullptr;
        engine::Text* level = nullptr;
        ChipBox* chip = nullptr;
        GemBox* gem = nullptr;
        engine::Text* joinDate = nullptr;
        engine::Button* open = nullptr;
        engine::SceneObject* ban = nullptr;
        engine::SceneObject* banChat = nullptr;
    };

    void SetData(Account account);
    [[nodiscard]] const Account& Data() const { return _accountData; }

    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    engine::Routine LoadBanStatus(std::string id);

    engine::Ref<engine::Text> _idText;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _leveText;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::Text> _joinDate;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::SceneObject> _banObject;
    engine::Ref<engine::SceneObject> _banChatObject;
    Account _accountData;
    engine::RoutineHandle _banLoad;
};

}  // namespace krvo
