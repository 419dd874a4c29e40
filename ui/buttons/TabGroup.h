// A tab strip with at most one current tab: a tab click or ActiveTab makes a tab current and
// raises SelectHandler; one frame after the group starts (and after each later enable) the
// default tab is selected when none is current. Main thread only; the tabs belong to the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/buttons/TabItem.h"

namespace krvo {

class TabGroup : public engine::Component {
public:
    engine::Event<TabItem*> SelectHandler;
    // -1 stands for the first tab.
    int32_t defaultIndex = -1;

    void ActiveTab(int32_t index);
    void AddTabItem(TabItem& item);
    void Clear();
    [[nodiscard]] TabItem* Current() const { return _current.Get(); }
    [[nodiscard]] size_t Count() const { return _tabItems.size(); }

    // What the template sets (else the active tabs found under the group when it is built).
    void SetTabItems(const std::vector<TabItem*>& items);

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    virtual void OnSelectTab(TabItem* item);

private:
    void Select(TabItem* item);
    void Bind(TabItem& item, int32_t index);
    engine::Routine SelectDefault();

    std::vector<engine::Ref<TabItem>> _tabItems;
    engine::Ref<TabItem> _current;
    bool _isStart = false;
};

}  // namespace krvo
