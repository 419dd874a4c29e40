// The referral tabs: the tab of index 1 needs a Facebook account; for any other account the
// Facebook message shows and, once closed, the first tab comes back.
// Main thread only; its object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/buttons/TabGroup.h"

namespace krvo {

class ReferralsControl : public BaseView {
public:
    static constexpr int32_t FACEBOOK_TAB = 1;

    void SetTabGroup(TabGroup* group) { _tabGroup = group; }

protected:
    void OnAddEvent() override;

private:
    void OnSelectTab(TabItem* item);

    engine::Ref<TabGroup> _tabGroup;
};

}  // namespace krvo
