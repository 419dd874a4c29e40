// A horizontal carousel that snaps the item nearest the viewport's centre into place after a
// drag or a click, and remembers the centred index across carousels. Items are the content's
// active children that carry an IScrollRectSnapItem component. Main thread only; the object
// owns it; item pointers handed out are valid within the call.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/scroll/IScrollRectSnapItem.h"

namespace krvo {

class ScrollRectSnap : public BaseView,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::Event<IScrollRectSnapItem*> CenterHandler;

    // Shared by every carousel; -1 when nothing was centred.
    [[nodiscard]] static int32_t CenterIndex() { return _centerIndex; }
    static void SetCenterIndex(int32_t index) { _centerIndex = index; }

    void SnapTo(IScrollRectSnapItem& target, bool instantly);
    // The item whose position is nearest point (viewport space); ties keep the earlier item.
    [[nodiscard]] IScrollRectSnapItem* FindNearest(engine::Vector3 point) const;
    void SetDefault(int32_t index) { _defaultSnap = index; }
    void LoadChilds();

    [[nodiscard]] IScrollRectSnapItem* CenterItem() const;
    [[nodiscard]] engine::ScrollView* ScrollRect() const { return _scrollRect.Get(); }
    [[nodiscard]] engine::RectTransform* Content() const;
    [[nodiscard]] engine::RectTransform* Viewport() const;
    [[nodiscard]] size_t ChildCount() const { return _childs.size(); }
    [[nodiscard]] IScrollRectSnapItem* Child(size_t index) const;

    // What the scene sets.
    void SetScrollRect(engine::ScrollView* scroll) { _scrollRect = scroll; }
    void SetDefaultSnap(int32_t index) { _defaultSnap = index; }
    void SetSaveCenter(bool save) { _saveCenter = save; }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

protected:
    void OnActive() override;
    void OnAddEvent() override;
    virtual void OnCenter(IScrollRectSnapItem& item);

private:
    // An item with a handle that reads empty once its component is destroyed.
    struct Entry {
        engine::Ref<engine::Component> component;
        IScrollRectSnapItem* item = nullptr;
        [[nodiscard]] IScrollRectSnapItem* Get() const { return component ? item : nullptr; }
    };

    engine::Routine CenterAfterLoad();
    // Waits while the scroll view flies fast, then snaps to the item nearest the centre.
    engine::Routine SnapWhenSlow();
    void OnClickItem(IScrollRectSnapItem& item);
    void StopContentTweens() const;
    [[nodiscard]] engine::Vector3 InViewport(const IScrollRectSnapItem& item) const;

    static inline int32_t _centerIndex = -1;

    engine::Ref<engine::ScrollView> _scrollRect;
    int32_t _defaultSnap = 0;
    bool _saveCenter = true;
    std::vector<Entry> _childs;
    Entry _centerItem;
    engine::Vector2 _beginPosition;
    float _beginTime = 0;
};

}  // namespace krvo
