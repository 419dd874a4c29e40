// A vertical recycling list in a 300 x 500 viewport with rows made by a counting delegate, for
// the list's tests and its benchmark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/scroll/EnhancedScroll.h"

namespace uitest {

// Serves as both the scene component and the item the list handles. The list's notifications just
// raise a counter, so a test can tell how often each one arrived.
class ListRow : public engine::Component, public krvo::IEnhancedScrollItem {
public:
    explicit ListRow(int32_t kind) : _kind(kind) {}

    int32_t Index() const override { return _index; }
    void SetIndex(int32_t index) override { _index = index; }
    engine::Transform& transform() override { return GetTransform(); }
    void OnDeactive() override { ++deactivated; }
    void OnCenter() override { ++centred; }
    void OnOverCenter() override { ++leftCentre; }
    void OnDispose() override { ++disposed; }
    int32_t GetType() const override { return _kind; }
    void SetScrollRect(krvo::EnhancedScroll& /*scroll*/) override { ++attached; }

    // Stays -1 until CountingDelegate::SetData fills the row, so an unfilled row cannot pass for
    // item 0.
    int32_t data = -1;
    int deactivated = 0, centred = 0, leftCentre = 0, disposed = 0, attached = 0;

private:
    int32_t _kind;
    int32_t _index = -1;
};

// Counts rows made apart from rows filled: when filled rises while created stands still, an
// existing row was reused. MakeList gives the list a pointer to this object, so it has to live as
// long as the list works with it.
class CountingDelegate : public krvo::IEnhancedScrollDelegate {
public:
    // The extent along the scroll axis, so in a horizontal list it is the width of a column.
    std::function<float(int32_t)> height = [](int32_t) {
        return 100.0f;
    };
    std::function<int32_t(int32_t)> kind = [](int32_t) {
        return 0;
    };
    int created = 0;
    int filled = 0;

    krvo::IEnhancedScrollItem* CreateObject(krvo::EnhancedScroll&, int32_t k) override {
        ++created;
        engine::RectTransform& rect = engine::CreateUiObject("Row");
        rect.SetSizeDelta({300, 100});
        return &rect.Object().AddComponent<ListRow>(k);
    }
    int32_t GetType(krvo::EnhancedScroll&, int32_t slot) override { return kind(slot); }
    void SetData(krvo::EnhancedScroll&, krvo::IEnhancedScrollItem& item, int32_t index) override {
        ++filled;
        // The cast holds because CreateObject makes nothing but ListRow.
        static_cast<ListRow&>(item).data = index;
    }
    engine::Vector2 GetSizeItem(krvo::EnhancedScroll& scroll, int32_t index) override {
        return scroll.IsVertical() ? engine::Vector2{300, height(index)}
                                   : engine::Vector2{height(index), 500};
    }
};

struct ListSetup {
    float spacing = 0;
    engine::RectOffset padding{};
    bool infinite = false;
    bool snap = false;
    bool horizontal = false;  // rows of width 100 side by side in the 300-wide view
};

// The scroll object (300 x 500, a clamped vertical scroll view) with its content on top.
inline krvo::EnhancedScroll& MakeList(CountingDelegate& rows, const ListSetup& setup = {}) {
    engine::RectTransform& view = engine::CreateUiObject("List");
    view.SetSizeDelta({300, 500});
    engine::RectTransform& content = engine::CreateUiObject("Content", &view.Object());
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    // The content is pinned to the edge where scrolling starts and has its pivot there, so a
    // growing extent runs away from that edge: to the right here, downwards in the other branch.
    if (setup.horizontal) {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        group = &content.Object().AddComponent<engine::HorizontalLayoutGroup>();
        group->SetChildControlWidth(false);
        group->SetChildForceExpandWidth(false);
    } else {
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        group = &content.Object().AddComponent<engine::VerticalLayoutGroup>();
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
    }
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    group->SetSpacing(setup.spacing);
    group->SetPadding(setup.padding);
    auto& scroll = view.Object().AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(setup.horizontal);
    scroll.SetVertical(!setup.horizontal);
    scroll.SetMovementType(engine::MovementType::Clamped);
    // Without inertia the content stays where a test puts it; the fling test switches it on for
    // itself.
    scroll.SetInertia(false);
    auto& list = view.Object().AddComponent<krvo::EnhancedScroll>();
    // Both modes are set before Init and before the caller's first SetSizeData, so they are in
    // force when the slots are laid out.
    list.InfinityMode = setup.infinite;
    list.Snap = setup.snap;
    list.Init(&rows);
    return list;
}

}  // namespace uitest
