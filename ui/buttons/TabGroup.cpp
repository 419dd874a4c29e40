/*
 * Collects tabs, gives each its index and a handler back to the group, and moves the current mark
 * between them. Clicks, ActiveTab and the delayed default all meet in Select, which hides the
 * former tab before showing the new one. Tabs must be in the list before OnCreate to be bound
 * there; later ones come through AddTabItem.
 */
#include "ui/buttons/TabGroup.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void TabGroup::SetTabItems(const std::vector<TabItem*>& items) {
    _tabItems.assign(items.begin(), items.end());
}

void TabGroup::OnConfigure() {
    if (!_tabItems.empty()) {
        return;
    }
    for (TabItem* item : Object().GetComponentsInChildren<TabItem>(true)) {
        // The search takes in inactive objects, so tabs under a switched-off parent are found;
        // only those switched off themselves are left out.
        if (item->Object().ActiveSelf()) {
            _tabItems.emplace_back(item);
        }
    }
}

void TabGroup::OnCreate() {
    for (size_t i = 0; i < _tabItems.size(); ++i) {
        if (TabItem* item = _tabItems[i].Get()) {
            Bind(*item, static_cast<int32_t>(i));
        }
    }
}

void TabGroup::Bind(TabItem& item, int32_t index) {
    item.SetIndex(index);
    item.DeactiveTab();
    // The handler tests this Ref on each call, so a tab that outlives the group can still be
    // clicked.
    engine::Ref<TabGroup> group(this);
    item.SelectTabHandler = [group](TabItem* selected) {
        if (group) {
            group->Select(selected);
        }
    };
}

void TabGroup::OnFirstFrame() {
    _isStart = true;
    StartRoutine(SelectDefault());
}

void TabGroup::OnEnable() {
    // Enables before the first frame are left to OnFirstFrame, which starts the same routine.
    if (_isStart) {
        StartRoutine(SelectDefault());
    }
}

engine::Routine TabGroup::SelectDefault() {
    co_await engine::Wait::Frame();
    // Tested after the wait, so a tab chosen during that frame is kept.
    if (!_current) {
        ActiveTab(defaultIndex == -1 ? 0 : defaultIndex);
    }
}

void TabGroup::ActiveTab(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _tabItems.size()) {
        return;
    }
    Select(_tabItems[static_cast<size_t>(index)].Get());
}

void TabGroup::Select(TabItem* item) {
    if (item == nullptr) {
        return;
    }
    TabItem* current = _current.Get();
    if (current == item) {
        return;
    }
    if (current != nullptr) {
        current->DeactiveTab();
    }
    // Set before the tab is activated, so selecting the same tab again from within that call
    // returns early.
    _current = item;
    item->ActiveTab();
    OnSelectTab(item);
}

void TabGroup::OnSelectTab(TabItem* item) {
    SelectHandler.Raise(item);
}

void TabGroup::AddTabItem(TabItem& item) {
    _tabItems.emplace_back(&item);
    Bind(item, static_cast<int32_t>(_tabItems.size()) - 1);
}

void TabGroup::Clear() {
    _tabItems.clear();
    _current.Reset();
}

}  // namespace krvo
