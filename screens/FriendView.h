// The friends scene's root view: opens the tab the route asked for once (then tab 0 again on
// later visits), and its invite button opens the invite tab. Tab 0 is the friend list, tab 2
// the invite and referral content. Main thread only; the scene owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/TabGroup.h"

namespace krvo {

class FriendView : public BaseSceneView {
public:
    static constexpr int32_t INVITE_TAB = 2;
    // The tab the next visit opens; the routes set it before loading the scene.
    static inline int32_t DefaultTab = 0;

    // What the scene sets.
    void SetParts(TabGroup* tabGroup, engine::Button* invite) {
        _tabGroup = tabGroup;
        _inviteButton = invite;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::Button> _inviteButton;
};

}  // namespace krvo
