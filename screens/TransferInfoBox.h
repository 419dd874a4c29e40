// The old account on the transfer screen: name, level and its title, id, creation date, avatar,
// the gifts received at tables and the records. Main thread only; the object owns it.
#pragma once

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "screens/InfoPlayerBox.h"
#include "screens/IngameGiftBox.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/IdBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/LevelContentBox.h"

namespace krvo {

class TransferInfoBox : public engine::Component {
public:
    // Sorts the account's gift list, as the gift box does.
    void SetData(Account& account);

    // What the template sets.
    struct Parts {
        engine::Text* name = nullptr;
        LevelBox* level = nullptr;
        IdBox* id = nullptr;
        engine::Text* createDate = nullptr;
        AvatarBox* avatar = nullptr;
        IngameGiftBox* gifts = nullptr;
        LevelContentBox* levelContent = nullptr;
        InfoPlayerBox* info = nullptr;
    };
    void SetParts(const Parts& parts);

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<IdBox> _idBox;
    engine::Ref<engine::Text> _createDateText;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<IngameGiftBox> _ingameGiftBox;
    engine::Ref<LevelContentBox> _levelContentBox;
    engine::Ref<InfoPlayerBox> _infoPlayerBox;
};

}  // namespace krvo
