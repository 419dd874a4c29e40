/*
 * Ties a tab button to a content panel. A click does not open the tab itself: it goes to
 * SelectTabHandler, and the group behind it decides whether to call ActiveTab here and DeactiveTab
 * on the former tab.
 */
#include "ui/buttons/TabItem.h"

namespace krvo {

void TabItem::SetParts(engine::Button* tabButton, engine::SceneObject* content) {
    _tabButton = tabButton;
    _content = content;
    // Cleared first, because FindTabContent keeps an existing result and would stay with the old
    // panel.
    _tabContent.Reset();
    FindTabContent();
}

void TabItem::FindTabContent() {
    if (_tabContent) {
        return;
    }
    if (engine::SceneObject* content = _content.Get()) {
        for (engine::Component* component : content->Components()) {
            if (dynamic_cast<ITabContent*>(component) != nullptr) {
                // The first match wins. It is stored as a plain component, and TabContent casts it
                // back.
                _tabContent = component;
                break;
            }
        }
    }
}

ITabContent* TabItem::TabContent() const {
    return dynamic_cast<ITabContent*>(_tabContent.Get());
}

void TabItem::ActiveTab() {
    OnActiveTab();
    if (engine::SceneObject* content = _content.Get()) {
        content->SetActive(true);
    }
    // An inactive tab starts no routine, so its panel is switched on without a Show call.
    if (Object().ActiveInHierarchy()) {
        StartRoutine(ShowContentNextFrame());
    }
}

engine::Routine TabItem::ShowContentNextFrame() {
    co_await engine::Wait::Frame();
    if (ITabContent* content = TabContent()) {
        content->Show();
    }
}

void TabItem::DeactiveTab() {
    OnDeactiveTab();
    // Hide comes before the panel is switched off, so it runs while the panel can still be active.
    if (ITabContent* content = TabContent()) {
        content->Hide();
    }
    if (engine::SceneObject* content = _content.Get()) {
        content->SetActive(false);
    }
}

void TabItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _tabButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnSelect(); }));
    }
}

void TabItem::OnSelect() {
    if (SelectTabHandler) {
        SelectTabHandler(this);
    }
}

}  // namespace krvo
