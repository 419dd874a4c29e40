// One tab of a TabGroup: its button selects it; becoming current shows its content panel at
// once and tells the panel one frame later, stopping being current tells and hides it at once.
// Main thread only; the group refers to its tabs, the scene owns them.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/ITabContent.h"

namespace krvo {

class TabItem : public BaseView {
public:
    // One callback, set by the group (a later one replaces it).
    std::function<void(TabItem*)> SelectTabHandler;

    [[nodiscard]] int32_t Index() const { return _index; }
    void SetIndex(int32_t index) { _index = index; }
    void ActiveTab();
    void DeactiveTab();
    [[nodiscard]] engine::SceneObject* Content() const { return _content.Get(); }

    // What the template sets; the content may be absent.
    void SetParts(engine::Button* tabButton, engine::SceneObject* content);

protected:
    // A group on a parent object is created before its tabs, so the panel is found as soon as
    // the tree is built.
    void OnConfigure() override { FindTabContent(); }
    void OnCreate() override { FindTabContent(); }
    void OnAddEvent() override;
    virtual void OnSelect();
    virtual void OnActiveTab() {}
    virtual void OnDeactiveTab() {}

private:
    void FindTabContent();
    [[nodiscard]] ITabContent* TabContent() const;
    engine::Routine ShowContentNextFrame();

    int32_t _index = 0;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::Button> _tabButton;
    engine::Ref<engine::Component> _tabContent;
};

}  // namespace krvo
