// A recycling list on a scroll view: lays out any number of items of varying size along the
// scroll view's axis, keeps scene objects only for the slots in view and reuses them (pooled
// per kind) as the view moves, can repeat its items endlessly (infinite mode) and can centre
// the nearest item when a fling slows down. Sits on the scroll view's object; the content
// carries a vertical or horizontal layout group. Rows come from the delegate, which must
// outlive the list (a delegate that is a component is dropped when it is destroyed). Main
// thread only; the object owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/scroll/IEnhancedScrollDelegate.h"
#include "ui/scroll/IEnhancedScrollItem.h"

namespace krvo {

struct CenterItemEventArgs {
    int32_t Index = 0;  // a data index
};

class EnhancedScroll : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerDownHandler {
public:
    enum class IndexType { First = 0, Last = 1 };

    static constexpr float BOOST = 25.0f;

    bool InfinityMode = false;
    bool Snap = false;
    float SnapTime = 0.5f;
    float VelocityToSnap = 5.0f;

    engine::Event<EnhancedScroll&, CenterItemEventArgs> CenterItemHandler;

    // Takes the scroll view on this object and builds the pool holder and the two padding
    // elements; once. Logs an error and stays unprepared without a scroll view and content.
    void Init();
    void Init(IEnhancedScrollDelegate* scrollDelegate);
    void SetSizeData(int32_t count);
    void CenterItem(int32_t index, bool force);

    [[nodiscard]] float ScrollNormalizedPosition() const;
    void SetScrollNormalizedPosition(float value);
    [[nodiscard]] float ContentPosition() const;
    void SetContentPosition(float value);
    [[nodiscard]] float ScrollPosition() const { return _scrollPosition; }
    void SetScrollPosition(float value);
    [[nodiscard]] float ScrollRectSize() const;
    [[nodiscard]] bool IsDrag() const { return _isDrag; }
    [[nodiscard]] int32_t CenterIndex() const { return _centerIndex; }

    [[nodiscard]] bool IsFirstItem(int32_t index) const { return index <= 0; }
    [[nodiscard]] bool IsLastItem(int32_t index) const;
    void ClearAll();
    void PushAllPool();
    void MoveLeft() {}
    [[nodiscard]] IEnhancedScrollItem* FindItemByIndex(int32_t index) const;
    [[nodiscard]] std::optional<engine::Rect> FindItemNearest() const;

    // Read-outs of the list's state.
    [[nodiscard]] size_t SlotCount() const { return _layouts.size(); }
    [[nodiscard]] engine::Rect SlotRect(size_t slot) const { return _layouts.at(slot); }
    [[nodiscard]] size_t ShownCount() const { return _shown.size(); }
    [[nodiscard]] size_t PoolCount() const { return _pool.size(); }
    [[nodiscard]] IEnhancedScrollItem* ShownItem(size_t position) const;
    [[nodiscard]] int32_t Start() const { return _start; }
    [[nodiscard]] int32_t End() const { return _end; }
    [[nodiscard]] bool IsVertical() const;
    [[nodiscard]] IEnhancedScrollItem* CenterItemShown() const { return _centerItem.Get(); }
    [[nodiscard]] engine::ScrollView* ScrollRect() const { return _scroll.Get(); }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    virtual void OnCenterItem(int32_t index);

private:
    // A row with a handle that reads empty once its component is destroyed.
    struct Entry {
        engine::Ref<engine::Component> component;
        IEnhancedScrollItem* item = nullptr;
        [[nodiscard]] IEnhancedScrollItem* Get() const { return component ? item : nullptr; }
    };

    void Resize();
    engine::Routine EndOfFrameLoop();
    void Refresh();
    [[nodiscard]] int32_t FindSlot(float position, bool farEdge) const;
    void AddSlot(int32_t slot, IndexType where);
    void PushToPool(size_t shownPosition);
    void SettleCenter(bool move);
    [[nodiscard]] std::optional<int32_t> NearestSlot() const;
    [[nodiscard]] float CenterTarget(int32_t slot) const;
    void MakeCenterItem(int32_t slot);
    engine::Routine CenterItemRoutine(int32_t index, bool force);
    engine::Routine CenterAfterFrame(int32_t slot);
    void MoveContentTo(float target, int32_t slotWhenDone);
    void StopMoves();
    [[nodiscard]] int32_t DataIndex(int32_t slot) const;
    [[nodiscard]] IEnhancedScrollDelegate* Delegate() const;
    [[nodiscard]] float Near(const engine::Rect& r) const;
    [[nodiscard]] float Far(const engine::Rect& r) const;
    [[nodiscard]] float ScrollableSize() const;
    [[nodiscard]] engine::Rect ViewRect() const;
    void SizePadding(engine::LayoutElement* padding, float size) const;

    IEnhancedScrollDelegate* _delegate = nullptr;
    engine::Ref<engine::Component> _delegateOwner;
    bool _delegateIsComponent = false;

    engine::Ref<engine::ScrollView> _scroll;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    engine::Ref<engine::SceneObject> _poolPlace;
    engine::Ref<engine::LayoutElement> _paddingFirst;
    engine::Ref<engine::LayoutElement> _paddingLast;
    bool _prepared = false;

    int32_t _numberItem = 0;
    std::vector<engine::Rect> _layouts;
    std::vector<Entry> _shown;
    std::vector<Entry> _pool;
    float _space = 0;
    int32_t _oldStart = -1;
    int32_t _oldEnd = -1;
    int32_t _start = -1;
    int32_t _end = -1;
    float _scrollPosition = 0;

    float _firstJump = 0;
    float _lastJump = 0;
    float _maxSizeAllCell = 0;

    bool _needRefresh = true;
    bool _refreshStarted = false;
    bool _isDrag = false;
    bool _dragEnded = false;
    bool _hasPendingNormalized = false;
    float _pendingNormalized = 0;
    bool _applyNormalized = false;
    float _applyNormalizedValue = 0;

    std::optional<engine::PointerEventData> _lastEvent;
    engine::Vector2 _dragPosition;
    double _dragTime = 0;

    Entry _centerItem;
    int32_t _centerIndex = 0;

    engine::RoutineHandle _loop;
    engine::ScopedSubscription _valueSubscription;
    bool _listening = false;
};

}  // namespace krvo
