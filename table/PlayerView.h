// Puts the bottom seat's object at the spectator's place when watching, else at the player's
// place. The scene owns the view and the anchors. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class PlayerView : public BaseView {
public:
    void SetParts(engine::RectTransform* sourthPlace, engine::RectTransform* sourthSpectatorPlace,
                  engine::RectTransform* sourthPlayer) {
        _sourthPlace = sourthPlace;
        _sourthSpectatorPlace = sourthSpectatorPlace;
        _sourthPlayer = sourthPlayer;
    }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::RectTransform> _sourthPlace;
    engine::Ref<engine::RectTransform> _sourthSpectatorPlace;
    engine::Ref<engine::RectTransform> _sourthPlayer;
};

}  // namespace krvo
