/*
 * Shows a long list with few row objects. SetSizeData asks the delegate for sizes and lays out a
 * rectangle per slot; rows are made for the slots in view and recycled through a pool by kind.
 * Scrolling and moves set _needRefresh, OnLateFrame turns it into _refreshStarted, and the
 * end-of-frame routine runs Refresh, which updates the rows and the two paddings standing in for
 * hidden slots. Infinite mode lays the data out three times and jumps by one copy near the ends.
 * Init must succeed before a size is set. Centring tweens the content and notifies the centred
 * row.
 */
#include "ui/scroll/EnhancedScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UiSystem.h"

namespace krvo {

// ---- preparing and layout

void EnhancedScroll::OnCreate() {
    Init();
}

// Does its work once. A missing scroll view or content is logged and leaves the list unprepared,
// so a later call tries again.
void EnhancedScroll::Init() {
    if (_prepared) {
        return;
    }
    engine::ScrollView* scroll = Object().GetComponent<engine::ScrollView>();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        engine::Log::Error("EnhancedScroll needs a scroll view with a content on " +
                           Object().ToString());
        return;
    }
    _scroll = scroll;
    _content = content;
    const bool vertical = scroll->Vertical();
    // With the pivot on the top or left edge the content grows away from its start when resized,
    // and its anchored position measures the scrolled distance.
    content->SetPivot(vertical ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.0f, 0.5f});
    content->SetLocalScale(engine::Vector3::One());

    engine::RectTransform& pool = engine::CreateUiObject("Pool Place", &Object());
    // Rows parented to this inactive object disappear without their own active flag being touched,
    // so a reused row shows again as soon as it is moved back under the content.
    pool.Object().SetActive(false);
    _poolPlace = pool.Object();

    engine::RectTransform& first = engine::CreateUiObject("Padding First", &content->Object());
    first.SetLocalScale(engine::Vector3::One());
    _paddingFirst = first.Object().AddComponent<engine::LayoutElement>();
    engine::RectTransform& last = engine::CreateUiObject("Padding Last", &content->Object());
    last.SetLocalScale(engine::Vector3::One());
    _paddingLast = last.Object().AddComponent<engine::LayoutElement>();
    // Both stay hidden until SizePadding has a positive size for them.
    first.Object().SetActive(false);
    last.Object().SetActive(false);

    _layoutGroup = content->Object().GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    _space = _layoutGroup ? _layoutGroup->Spacing() : 0.0f;
    // This engine's scroll view draws no scroll bars, so there are none to give a canvas group.
    _prepared = true;
    // An OnEnable that ran before _scroll was found returned without doing anything, so it is
    // repeated here. If the engine calls it again later, _listening stops a second subscription
    // and a second routine.
    if (IsActiveAndEnabled() && !_listening) {
        OnEnable();
    }
}

void EnhancedScroll::Init(IEnhancedScrollDelegate* scrollDelegate) {
    Init();
    _delegate = scrollDelegate;
    auto* owner = dynamic_cast<engine::Component*>(scrollDelegate);
    // The owner reference is empty both for a destroyed component and for a delegate that never
    // was one; this flag tells the two apart.
    _delegateIsComponent = owner != nullptr;
    _delegateOwner = owner;
}

// A component delegate reads as null once it is destroyed. Any other kind is a bare pointer, which
// must stay valid until Init replaces it.
IEnhancedScrollDelegate* EnhancedScroll::Delegate() const {
    if (_delegateIsComponent && !_delegateOwner) {
        return nullptr;
    }
    return _delegate;
}

bool EnhancedScroll::IsVertical() const {
    engine::ScrollView* scroll = _scroll.Get();
    return scroll != nullptr && scroll->Vertical();
}

// Near and Far are a slot's edges along the scroll axis, growing in the scroll direction: a
// vertical slot {0, 330, 200, 100} has 330 and 430.
float EnhancedScroll::Near(const engine::Rect& r) const {
    return IsVertical() ? r.y : r.x;
}

float EnhancedScroll::Far(const engine::Rect& r) const {
    return IsVertical() ? r.y + r.height : r.x + r.width;
}

// Maps a slot of any copy to its item: with 5 items, slot 13 shows item 3. A count of zero returns
// the slot itself, which avoids a modulo by zero.
int32_t EnhancedScroll::DataIndex(int32_t slot) const {
    return _numberItem == 0 ? slot : slot % _numberItem;
}

// Both checks come before anything is changed, so a call that throws leaves the present list as it
// was.
void EnhancedScroll::SetSizeData(int32_t count) {
    if (count < 0) {
        throw Error("EnhancedScroll: a negative item count " + std::to_string(count));
    }
    if (count > 0 && Delegate() == nullptr) {
        throw Error("EnhancedScroll: items without a delegate");
    }
    _numberItem = count;
    Resize();
}

void EnhancedScroll::Resize() {
    // FindSlot returns no negative slot, so -1 makes the next Refresh rebuild the rows even if the
    // visible range comes out the same.
    _oldStart = -1;
    _oldEnd = -1;
    PushAllPool();
    _layouts.clear();
    if (!_prepared) {
        return;
    }
    const bool vertical = IsVertical();
    const engine::RectOffset padding =
        _layoutGroup ? _layoutGroup->Padding() : engine::RectOffset{};
    float offset = vertical ? padding.top : padding.left;
    const float endPadding = vertical ? padding.bottom : padding.right;
    const float view = ScrollRectSize();
    // Three copies leave a full copy on either side of the middle one, which gives the jumps in
    // Refresh somewhere to land.
    const int32_t slots = InfinityMode ? 3 * _numberItem : _numberItem;
    IEnhancedScrollDelegate* source = Delegate();
    float extentSoFar = 0;
    _layouts.reserve(static_cast<size_t>(slots));
    for (int32_t i = 0; i < slots; ++i) {
        // Once the first copy is measured and fits into the view, there is nothing to scroll round
        // and the list goes on as a plain one. The field itself is cleared, so later layouts are
        // plain too until it is set again.
        if (InfinityMode && i == _numberItem && extentSoFar <= view) {
            InfinityMode = false;
            break;
        }
        const engine::Vector2 size = source->GetSizeItem(*this, DataIndex(i));
        if (vertical) {
            _layouts.push_back({0, offset, size.x, size.y});
            offset += size.y + _space;
        } else {
            _layouts.push_back({offset, 0, size.x, size.y});
            offset += size.x + _space;
        }
        extentSoFar = offset + endPadding;
        if (InfinityMode && i < _numberItem) {
            // The last write happens at the end of the first copy, so this ends as the jump
            // distance: 10 rows of 100 with a space of 10 and no padding give 1100.
            _maxSizeAllCell = extentSoFar;
        }
    }
    // The far edge of the last slot excludes the space added after it. The content is at least as
    // long as the view, so a short or empty list gets no scroll range.
    const float extent =
        _layouts.empty() ? view : std::max(view, Far(_layouts.back()) + endPadding);
    _content->SetSizeWithCurrentAnchors(
        vertical ? engine::RectAxis::Vertical : engine::RectAxis::Horizontal, extent);
    _needRefresh = true;
    if (InfinityMode && !_layouts.empty()) {
        _scroll->SetMovementType(engine::MovementType::Unrestricted);
        // With 10 rows of 100 and a space of 10, slot 2 sets the lower limit at 220 and slot 18
        // the upper one at 1980.
        _firstJump = Near(_layouts[2]);
        _lastJump = Near(_layouts[static_cast<size_t>(2 * _numberItem - 2)]);
    }
}

// ---- positions

float EnhancedScroll::ScrollRectSize() const {
    engine::ScrollView* scroll = _scroll.Get();
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (viewport == nullptr) {
        return 0;
    }
    return IsVertical() ? viewport->Height() : viewport->Width();
}

// How far the content can travel: its length minus the view's. Zero or less means there is nothing
// to scroll.
float EnhancedScroll::ScrollableSize() const {
    engine::RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 0;
    }
    return (IsVertical() ? content->Height() : content->Width()) - ScrollRectSize();
}

float EnhancedScroll::ScrollNormalizedPosition() const {
    engine::ScrollView* scroll = _scroll.Get();
    if (scroll == nullptr) {
        return 0;
    }
    return IsVertical() ? scroll->VerticalNormalizedPosition()
                        : scroll->HorizontalNormalizedPosition();
}

// Only stored here, clamped to 0..1. OnLateFrame hands it to the end-of-frame routine, which
// applies it after any refresh due in that frame; of several calls before that, the last one wins.
void EnhancedScroll::SetScrollNormalizedPosition(float value) {
    _pendingNormalized = std::clamp(value, 0.0f, 1.0f);
    _hasPendingNormalized = true;
}

float EnhancedScroll::ContentPosition() const {
    engine::RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 0;
    }
    return IsVertical() ? content->AnchoredPosition().y : content->AnchoredPosition().x;
}

void EnhancedScroll::SetContentPosition(float value) {
    engine::RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    engine::Vector2 position = content->AnchoredPosition();
    (IsVertical() ? position.y : position.x) = value;
    content->SetAnchoredPosition(position);
    // A direct move must ask for the refresh itself, so that the rows follow the content.
    _needRefresh = true;
}

void EnhancedScroll::SetScrollPosition(float value) {
    if (value == _scrollPosition) {
        return;
    }
    _scrollPosition = value;
    engine::ScrollView* scroll = _scroll.Get();
    const float range = ScrollableSize();
    // Returning here keeps a content that fits the view from causing a division by zero below.
    if (scroll == nullptr || range <= 0) {
        return;
    }
    // Vertical normalized positions run from 1 at the top to 0 at the bottom: 250 of a range of
    // 1000 is 0.75 vertically but 0.25 horizontally.
    float normalized = IsVertical() ? 1 - value / range : value / range;
    if (scroll->Movement() != engine::MovementType::Unrestricted) {
        normalized = std::clamp(normalized, 0.0f, 1.0f);
    }
    if (IsVertical()) {
        scroll->SetVerticalNormalizedPosition(normalized);
    } else {
        scroll->SetHorizontalNormalizedPosition(normalized);
    }
}

engine::Rect EnhancedScroll::ViewRect() const {
    engine::RectTransform* content = _content.Get();
    engine::ScrollView* scroll = _scroll.Get();
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return {};
    }
    const engine::Vector2 at = content->AnchoredPosition();
    // Scrolling on moves the content left (negative x) or up (positive y). The sign change on x
    // alone puts the view into the coordinates of _layouts in both directions.
    return {-at.x, at.y, viewport->Width(), viewport->Height()};
}

bool EnhancedScroll::IsLastItem(int32_t index) const {
    // Compares with slots, not items, so in infinite mode the last one belongs to the third copy.
    return index >= static_cast<int32_t>(_layouts.size()) - 1;
}

// ---- the frame

void EnhancedScroll::OnEnable() {
    engine::ScrollView* scroll = _scroll.Get();
    if (scroll == nullptr || _listening) {
        return;
    }
    _valueSubscription =
        scroll->OnValueChanged.Subscribe([this](engine::Vector2) { _needRefresh = true; });
    _listening = true;
    // The routine lives from enable to disable; requests left in the flags while disabled are
    // picked up by the next one.
    _loop = StartRoutine(EndOfFrameLoop());
}

void EnhancedScroll::OnDisable() {
    if (_listening) {
        _valueSubscription.Reset();
        _listening = false;
    }
    _isDrag = false;
    StopRoutine(_loop);
}

void EnhancedScroll::OnLateFrame() {
    // Without a layout _needRefresh simply stays set, which is why waiting code also has to check
    // that _layouts is not empty.
    if (_prepared && _needRefresh && !_layouts.empty()) {
        _refreshStarted = true;
    }
    if (_hasPendingNormalized) {
        _hasPendingNormalized = false;
        _applyNormalized = true;
        _applyNormalizedValue = _pendingNormalized;
    }
    engine::ScrollView* scroll = _scroll.Get();
    // Settles once per drag: the finger is up and the content has slowed to VelocityToSnap. A new
    // touch clears _dragEnded and so cancels a snap that is still waiting.
    if (Snap && _dragEnded && !_isDrag && scroll != nullptr) {
        const engine::Vector2 v = scroll->Velocity();
        if (std::sqrt(v.x * v.x + v.y * v.y) <= VelocityToSnap) {
            _dragEnded = false;
            const float normalized = ScrollNormalizedPosition();
            const bool atEnd = normalized <= 0 || normalized >= 1;
            // A restricted list resting at either end stays there, as its outer rows may be unable
            // to reach the middle; the nearest row is still reported and marked as centred.
            SettleCenter(!(scroll->Movement() != engine::MovementType::Unrestricted && atEnd));
        }
    }
}

// One routine for the whole life of the list, so a refresh costs no allocation.
engine::Routine EnhancedScroll::EndOfFrameLoop() {
    while (true) {
        co_await engine::Wait::EndOfFrame();
        // The flag is cleared before the work, so that a request made during it is not lost.
        if (_refreshStarted) {
            _refreshStarted = false;
            Refresh();
        }
        if (_applyNormalized) {
            _applyNormalized = false;
            if (engine::ScrollView* scroll = _scroll.Get()) {
                if (IsVertical()) {
                    scroll->SetVerticalNormalizedPosition(_applyNormalizedValue);
                } else {
                    scroll->SetHorizontalNormalizedPosition(_applyNormalizedValue);
                }
            }
        }
    }
}

// Binary search for the first slot whose far edge reaches the position; past the end it gives the
// last slot. With rows of 100 and a space of 10, position 105 lies in the gap after slot 0 and
// gives slot 1. For the view's far edge the gap counts as part of the slot before it, so 325 gives
// slot 2 and slot 3, starting at 330, is not made.
int32_t EnhancedScroll::FindSlot(float position, bool farEdge) const {
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(_layouts.size()) - 1;
    while (low < high) {
        const int32_t mid = (low + high) / 2;
        const float edge = Far(_layouts[static_cast<size_t>(mid)]) + (farEdge ? _space : 0.0f);
        if (position <= edge) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

void EnhancedScroll::Refresh() {
    engine::ScrollView* scroll = _scroll.Get();
    if (scroll == nullptr || _layouts.empty() || Delegate() == nullptr) {
        _needRefresh = false;
        return;
    }
    const bool vertical = IsVertical();
    const float normalized = ScrollNormalizedPosition();
    // Turns the normalized position back into a distance from the start, the reverse of
    // SetScrollPosition.
    _scrollPosition = (vertical ? 1 - normalized : normalized) * ScrollableSize();

    bool jumped = false;
    if (InfinityMode) {
        // Moving by exactly one copy shows the same items again. With the sizes above, unpadded,
        // 200 is 90 into slot 1 and becomes 1300, which is 90 into slot 11, and both show item 1
        // of 10.
        if (_scrollPosition < _firstJump) {
            SetScrollPosition(_scrollPosition + _maxSizeAllCell);
            jumped = true;
        } else if (_scrollPosition > _lastJump) {
            SetScrollPosition(_scrollPosition - _maxSizeAllCell);
            jumped = true;
        }
        if (jumped && _isDrag && _lastEvent) {
            // The drag restarts where the finger is now, so the jump does not pull the content
            // back by the whole drag.
            engine::PointerEventData restart = *_lastEvent;
            restart.pressPosition = restart.position;
            scroll->OnEndDrag(restart);
            scroll->OnBeginDrag(restart);
        }
    }

    // Read after the jump, so the range is that of the new place.
    const engine::Rect view = ViewRect();
    const float nearEdge = vertical ? view.y : view.x;
    const float farEdge = nearEdge + (vertical ? view.height : view.width);
    _start = FindSlot(nearEdge, false);
    _end = FindSlot(farEdge, true);

    // Rows are touched only when the range changes; scrolling within the same slots costs just the
    // two searches.
    if (_start != _oldStart || _end != _oldEnd) {
        _oldStart = _start;
        _oldEnd = _end;
        // Rows whose component was destroyed from outside are forgotten.
        std::erase_if(_shown, [](const Entry& e) { return e.Get() == nullptr; });
        // Goes from the back, since PushToPool erases the entry. The raw item pointers used from
        // here on rely on the destroyed rows having been dropped just above.
        for (size_t i = _shown.size(); i-- > 0;) {
            const int32_t slot = _shown[i].item->Index();
            if (slot < _start || slot > _end) {
                PushToPool(i);
            }
        }
        // The rows that remain are extended at both ends, which keeps _shown in slot order. Going
        // from slots 3..6 to 5..9 retires 3 and 4 and adds 7, 8 and 9; going from 5..9 to 3..7
        // adds 4 and then 3 at the front.
        if (!_shown.empty()) {
            const int32_t lastShown = _shown.back().item->Index();
            for (int32_t slot = std::max(_start, lastShown + 1); slot <= _end; ++slot) {
                AddSlot(slot, IndexType::Last);
            }
            const int32_t firstShown = _shown.front().item->Index();
            for (int32_t slot = std::min(_end, firstShown - 1); slot >= _start; --slot) {
                AddSlot(slot, IndexType::First);
            }
        } else {
            for (int32_t slot = _start; slot <= _end; ++slot) {
                AddSlot(slot, IndexType::Last);
            }
        }
        const engine::Rect& firstSlot = _layouts.front();
        const engine::Rect& lastSlot = _layouts.back();
        // The layout group puts its own space after the padding, so one space is taken off: with
        // rows of 100 and a space of 10, start slot 3 gives 330 - 10 = 320. For slot 0 the result
        // is not positive and the padding is hidden.
        SizePadding(_paddingFirst.Get(),
                    Near(_layouts[static_cast<size_t>(_oldStart)]) - _space - Near(firstSlot));
        // The same at the far end: with 10 such rows and slot 5 last in view, 1090 - 650 - 10 =
        // 430.
        SizePadding(_paddingLast.Get(),
                    Far(lastSlot) - Far(_layouts[static_cast<size_t>(_oldEnd)]) - _space);
    }
    // After a jump the layout runs at once, so that the exchanged rows take their places within
    // this same refresh.
    if (jumped) {
        engine::UiSystem::Ensure().RunLayout();
    }
    // Cleared last, so a request raised during this pass is dropped, including one that a delegate
    // makes inside SetData.
    _needRefresh = false;
}

void EnhancedScroll::SizePadding(engine::LayoutElement* padding, float size) const {
    if (padding == nullptr) {
        return;
    }
    engine::SceneObject& object = padding->Object();
    if (size <= 0) {
        // Hidden rather than set to zero, since an active element of no size would still take up
        // the group's space.
        object.SetActive(false);
        return;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
    if (IsVertical()) {
        padding->SetPreferredHeight(size);
        if (rect != nullptr) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size);
        }
    } else {
        padding->SetPreferredWidth(size);
        if (rect != nullptr) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size);
        }
    }
    object.SetActive(true);
}

// ---- rows

void EnhancedScroll::AddSlot(int32_t slot, IndexType where) {
    IEnhancedScrollDelegate* source = Delegate();
    engine::RectTransform* content = _content.Get();
    if (source == nullptr || content == nullptr) {
        return;
    }
    const int32_t kind = source->GetType(*this, slot);
    Entry entry;
    // Takes the first pooled row of the right kind. PushToPool inserts at the front, so the row
    // retired last is reused first.
    for (auto it = _pool.begin(); it != _pool.end(); ++it) {
        if (IEnhancedScrollItem* pooled = it->Get(); pooled && pooled->GetType() == kind) {
            entry = *it;
            _pool.erase(it);
            break;
        }
    }
    if (entry.Get() == nullptr) {
        IEnhancedScrollItem* made = source->CreateObject(*this, kind);
        auto* component = dynamic_cast<engine::Component*>(made);
        // A row must also be an engine component, as its lifetime is followed through a Ref.
        // Without one the slot stays empty and the rest of the refresh goes on.
        if (component == nullptr) {
            engine::Log::Error("EnhancedScroll: the delegate made no row of kind " +
                               std::to_string(kind));
            return;
        }
        entry = {engine::Ref<engine::Component>(component), made};
        // Done once, when the row is made; pooled rows keep their list and active flag.
        made->SetScrollRect(*this);
        component->Object().SetActive(true);
    }
    IEnhancedScrollItem& item = *entry.item;
    engine::SceneObject& object = item.transform().Object();
    object.SetParent(&content->Object(), false);
    item.transform().SetLocalScale(engine::Vector3::One());
    // The row keeps the slot, which in infinite mode runs past the item count, while the data is
    // looked up by item. The index is set first, so SetData can already read it.
    item.SetIndex(slot);
    source->SetData(*this, item, DataIndex(slot));
    if (where == IndexType::Last) {
        _shown.push_back(entry);
        if (engine::LayoutElement* last = _paddingLast.Get()) {
            // Taking the sibling index of the end padding pushes that padding one further, so it
            // stays behind the rows.
            object.SetSiblingIndex(last->Object().SiblingIndex());
        }
    } else {
        _shown.insert(_shown.begin(), entry);
        if (engine::LayoutElement* first = _paddingFirst.Get()) {
            // Directly behind the start padding, and so in front of the rows already there.
            object.SetSiblingIndex(first->Object().SiblingIndex() + 1);
        }
    }
}

void EnhancedScroll::PushToPool(size_t shownPosition) {
    // Copied, because the erase below would invalidate a reference into _shown.
    const Entry entry = _shown[shownPosition];
    _shown.erase(_shown.begin() + static_cast<std::ptrdiff_t>(shownPosition));
    IEnhancedScrollItem* item = entry.Get();
    if (item == nullptr) {
        return;
    }
    _pool.insert(_pool.begin(), entry);
    item->transform().Object().SetParent(_poolPlace.Get(), false);
    // The slot is already reset when the row hears OnDeactive, so a row that needs its old slot
    // has to remember it.
    item->SetIndex(0);
    item->OnDeactive();
}

void EnhancedScroll::PushAllPool() {
    for (size_t i = _shown.size(); i-- > 0;) {
        PushToPool(i);
    }
}

// Disposes shown and pooled rows alike and forgets the layout, but keeps the item count and the
// content's length. SetSizeData builds the list up again. The centred row gets no OnOverCenter
// here.
void EnhancedScroll::ClearAll() {
    _layouts.clear();
    for (size_t i = _shown.size(); i-- > 0;) {
        if (IEnhancedScrollItem* item = _shown[i].Get()) {
            item->OnDispose();
        }
    }
    _shown.clear();
    for (size_t i = _pool.size(); i-- > 0;) {
        if (IEnhancedScrollItem* item = _pool[i].Get()) {
            item->OnDispose();
        }
    }
    _pool.clear();
    _centerItem = {};
}

IEnhancedScrollItem* EnhancedScroll::ShownItem(size_t position) const {
    return position < _shown.size() ? _shown[position].Get() : nullptr;
}

// The index is a slot, so in infinite mode the same item may be found under three different
// values; a slot out of view gives null.
IEnhancedScrollItem* EnhancedScroll::FindItemByIndex(int32_t index) const {
    for (const Entry& entry : _shown) {
        if (IEnhancedScrollItem* item = entry.Get(); item && item->Index() == index) {
            return item;
        }
    }
    return nullptr;
}

// ---- centring

std::optional<int32_t> EnhancedScroll::NearestSlot() const {
    if (_layouts.empty() || _start < 0 || _end < _start) {
        return std::nullopt;
    }
    const engine::Rect view = ViewRect();
    const float centre = IsVertical() ? view.y + view.height / 2 : view.x + view.width / 2;
    std::optional<int32_t> best;
    float bestDistance = 0;
    // The range dates from the last Refresh and the layout may have become shorter since.
    const int32_t last = std::min(_end, static_cast<int32_t>(_layouts.size()) - 1);
    for (int32_t slot = _start; slot <= last; ++slot) {
        const engine::Rect& r = _layouts[static_cast<size_t>(slot)];
        const float distance = std::abs((Near(r) + Far(r)) / 2 - centre);
        // The strict comparison gives a tie to the lower slot. With rows of 100, a space of 10 and
        // a view from 0 to 330, the centre is 165 and slot 1, centred at 160, wins.
        if (!best || distance < bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<engine::Rect> EnhancedScroll::FindItemNearest() const {
    const std::optional<int32_t> slot = NearestSlot();
    if (!slot) {
        return std::nullopt;
    }
    return _layouts[static_cast<size_t>(*slot)];
}

// Horizontal lists measure the view from -x, vertical ones from +y (the scrolled distance), so
// the content position that centres a slot differs in sign between the two.
float EnhancedScroll::CenterTarget(int32_t slot) const {
    const engine::Rect& r = _layouts[static_cast<size_t>(slot)];
    const float centre = (Near(r) + Far(r)) / 2;
    // For slot 3 at 330..430 in a view of 300 the centre is 380, which gives 230 in a vertical
    // list and -230 in a horizontal one.
    const float half = ScrollRectSize() / 2;
    return IsVertical() ? centre - half : half - centre;
}

void EnhancedScroll::StopMoves() {
    // The cast yields the address of the complete object, which is the same whichever base class
    // the list is seen through.
    engine::Tweens::Kill(dynamic_cast<const void*>(this));
}

// Each step goes through SetContentPosition, so rows are made and retired along the way. A slot of
// -1 means that nothing is marked on arrival.
void EnhancedScroll::MoveContentTo(float target, int32_t slotWhenDone) {
    engine::Tweener<float>& tween = engine::Tweens::To<float>(
        *this, [this] { return ContentPosition(); }, [this](float v) { SetContentPosition(v); },
        target, SnapTime);
    if (slotWhenDone >= 0) {
        tween.OnComplete([this, slotWhenDone] { MakeCenterItem(slotWhenDone); });
    }
}

// The row nearest the middle is already in view, so it is marked at once instead of when the tween
// ends.
void EnhancedScroll::SettleCenter(bool move) {
    const std::optional<int32_t> slot = NearestSlot();
    if (!slot) {
        return;
    }
    if (move) {
        // Leftover inertia would work against the tween.
        if (engine::ScrollView* scroll = _scroll.Get()) {
            scroll->StopMovement();
        }
        StopMoves();
        MoveContentTo(CenterTarget(*slot), -1);
    }
    // Handlers run before _centerIndex and the centred row change.
    OnCenterItem(DataIndex(*slot));
    _centerIndex = DataIndex(*slot);
    MakeCenterItem(*slot);
}

// The row holding the centred slot; in infinite mode several rows share a data index, and
// only the slot says which one sits in the middle.
void EnhancedScroll::MakeCenterItem(int32_t slot) {
    IEnhancedScrollItem* next = FindItemByIndex(slot);
    // The old row is told before the new one, so a row centred twice in a row hears OnOverCenter
    // and then OnCenter. If the slot has no row, the old one is released and none is centred.
    if (IEnhancedScrollItem* previous = _centerItem.Get()) {
        previous->OnOverCenter();
    }
    _centerItem = {};
    if (next != nullptr) {
        _centerItem = {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(next)),
                       next};
        next->OnCenter();
    }
}

void EnhancedScroll::OnCenterItem(int32_t index) {
    CenterItemHandler.Raise(*this, CenterItemEventArgs{index});
}

// The index is a slot and the work is done in a routine, because the rows may still be waiting for
// a refresh.
void EnhancedScroll::CenterItem(int32_t index, bool force) {
    _centerIndex = index;
    StartRoutine(CenterItemRoutine(index, force));
}

engine::Routine EnhancedScroll::CenterItemRoutine(int32_t index, bool force) {
    // Nothing laid out means no refresh will ever come: there is nothing to centre.
    while (!_layouts.empty() && (_needRefresh || _refreshStarted)) {
        co_await engine::Wait::Frame();
    }
    // Checked again, since the list may have been cleared during the wait.
    if (_layouts.empty()) {
        co_return;
    }
    const auto count = static_cast<int32_t>(_layouts.size());
    // Out-of-range values wrap to the opposite end instead of being folded: with 10 slots, -1
    // gives 9, while 10 and 15 both give 0.
    int32_t slot = index;
    if (slot < 0) {
        slot = count - 1;
    } else if (slot > count - 1) {
        slot = 0;
    }
    const float target = CenterTarget(slot);
    if (engine::ScrollView* scroll = _scroll.Get()) {
        scroll->StopMovement();
    }
    OnCenterItem(DataIndex(slot));
    if (force) {
        SetContentPosition(target);
        co_await engine::Wait::Frame();
        // The row may only now be made: the list catches up with the move first.
        while (_needRefresh || _refreshStarted) {
            co_await engine::Wait::Frame();
        }
        MakeCenterItem(slot);
    } else {
        StopMoves();
        // The target row may not exist until the content gets there, so it is marked when the
        // tween completes.
        MoveContentTo(target, slot);
    }
}

// ---- dragging

void EnhancedScroll::OnPointerDown(engine::PointerEventData& event) {
    _lastEvent = event;
    // A new touch takes back a snap that has not happened yet.
    _dragEnded = false;
}

void EnhancedScroll::OnBeginDrag(engine::PointerEventData& event) {
    _isDrag = true;
    if (InfinityMode) {
        // First sample for the release speed, so that a drag shorter than the sampling interval is
        // measured from its beginning.
        _dragPosition = event.position;
        _dragTime = engine::Time::GameTime();
    }
}

void EnhancedScroll::OnDrag(engine::PointerEventData& event) {
    if (!InfinityMode) {
        return;
    }
    // Kept up to date so that a jump in Refresh can restart the drag from the finger's present
    // place.
    _lastEvent = event;
    const double now = engine::Time::GameTime();
    // The sample is renewed once it is more than 0.05 s old, so the release measures recent
    // movement and not the whole drag: with a sample at 0.00, events at 0.02 and 0.04 leave it and
    // one at 0.06 replaces it.
    if (now - _dragTime > 0.05) {
        _dragPosition = event.position;
        _dragTime = now;
    }
}

void EnhancedScroll::OnEndDrag(engine::PointerEventData& event) {
    // Lets OnLateFrame settle the list once it has slowed down.
    _dragEnded = true;
    _isDrag = false;
    engine::ScrollView* scroll = _scroll.Get();
    if (InfinityMode && scroll != nullptr) {
        const engine::Vector2 moved = event.position - _dragPosition;
        // An infinite list gets its release speed from the movement since the last sample,
        // multiplied by BOOST, along the scroll axis alone.
        scroll->SetVelocity(IsVertical() ? engine::Vector2{0, BOOST * moved.y}
                                         : engine::Vector2{BOOST * moved.x, 0});
    }
}

}  // namespace krvo
