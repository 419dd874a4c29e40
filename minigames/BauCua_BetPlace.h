// One face's bet place on the dice table: shows the face and tells its tap to the player
// control. Main thread only; the object owns it.
#pragma once

#include <functional>

#include "foundation/BaseComponent.h"
#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_BetItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BauCua_BetPlace : public BaseComponent {
public:
    std::function<void(BetType)> OnBetHandler;  // set by the player control

    [[nodiscard]] BetType GetBetType() const { return _betType; }

    // What the scene sets.
    void SetParts(BetType betType, BauCua_BetItem* picture, engine::Button* button) {
        _betType = betType;
        _betTypeImage = picture;
        _betButton = button;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    BetType _betType = BetType::None;
    engine::Ref<BauCua_BetItem> _betTypeImage;
    engine::Ref<engine::Button> _betButton;
};

}  // namespace krvo
