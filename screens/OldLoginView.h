// The earlier login screen's root view: its buttons only, with no behaviour beyond the base
// scene view. Main thread only; the scene owns it.
#pragma once

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class OldLoginView : public BaseSceneView {
public:
    void SetButtons(engine::Button* guest, engine::Button* center, engine::Button* facebook,
                    engine::Button* googlePlay, engine::Button* signInWithApple) {
        _guestButton = guest;
        _centerButton = center;
        _facebookButton = facebook;
        _googlePlayButton = googlePlay;
        _signInWithAppleButton = signInWithApple;
    }

private:
    engine::Ref<engine::Button> _guestButton;
    engine::Ref<engine::Button> _centerButton;
    engine::Ref<engine::Button> _facebookButton;
    engine::Ref<engine::Button> _googlePlayButton;
    engine::Ref<engine::Button> _signInWithAppleButton;
};

}  // namespace krvo
