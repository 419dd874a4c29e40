// Quick join of a variant: both buttons ask the server for a seat at a table of the game type
// and table size the boxes show; a locked variant is refused with the level message. Main
// thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/GameTypeBox.h"
#include "ui/boxes/TableTypeBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class QuickJoinPopup : public BasePopup {
public:
    static constexpr std::string_view QUICK_JOIN_POPUP = "QuickJoinPopup";

    static QuickJoinPopup* ShowPopup(int32_t variantId);

    [[nodiscard]] int32_t VariantId() const { return _variantId; }

    // What the template sets.
    void SetParts(engine::Button* solo, engine::Button* full, GameTypeBox* gameTypeBox,
                  TableTypeBox* tableTypeBox, engine::Text* variantText,
                  engine::SceneObject* lockIcon) {
        _soloButton = solo;
        _fullButton = full;
        _gameTypeBox = gameTypeBox;
        _tableTypeBox = tableTypeBox;
        _variantText = variantText;
        _lockIconObject = lockIcon;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnJoin();

    engine::Ref<engine::Button> _soloButton;
    engine::Ref<engine::Button> _fullButton;
    engine::Ref<GameTypeBox> _gameTypeBox;
    engine::Ref<TableTypeBox> _tableTypeBox;
    engine::Ref<engine::Text> _variantText;
    engine::Ref<engine::SceneObject> _lockIconObject;
    int32_t _variantId = 0;
};

}  // namespace krvo
