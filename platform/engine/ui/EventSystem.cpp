/*
 * Turns a batch of input events into calls on the handlers of scene objects. Pointer events find
 * the topmost graphic under the point by raycast, update the hover chain, and drive press, click
 * and drag from a record kept per pointer id until release. Keys and text go to the selected
 * object, which each press reassigns. Handlers may destroy objects or change the record, so press
 * and drag targets are held as Ref and read again after calls.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {
namespace {

// Sibling indices from the root down: later paths are drawn later, so on top.
std::vector<size_t> DrawPath(const SceneObject& object) {
    // Each step up records a sibling index, so the list is built leaf first and reversed at the
    // end. The root has no parent, so its index is its place among the engine's root objects.
    std::vector<size_t> path;
    const SceneObject* o = &object;
    for (; o->Parent() != nullptr; o = o->Parent()) {
        path.push_back(o->SiblingIndex());
    }
    const std::vector<SceneObject*> roots = Engine::Require().RootObjects();
    auto it = std::find(roots.begin(), roots.end(), o);
    path.push_back(static_cast<size_t>(it - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Current();
    return ui != nullptr ? &ui->Events() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    struct Hit {
        Graphic* graphic;
        int order;
        std::vector<size_t> path;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : FindObjectsOfType<Graphic>()) {
        if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) {
            continue;
        }
        Canvas* canvas = graphic->GetCanvas();
        RectTransform* rect = graphic->GetRectTransform();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() || rect == nullptr) {
            continue;
        }
        if (!CanvasGroup::GroupsAllowRaycasts(graphic->Object()) ||
            !rect->ContainsWorldPoint(screen) || RectMask::ClipsOut(graphic->Object(), screen)) {
            continue;
        }
        hits.push_back(Hit{graphic, canvas->EffectiveSortingOrder(), DrawPath(graphic->Object())});
    }
    // Higher sorting order comes first; within one order the later path does. Vectors compare
    // element by element, so {0, 2} beats {0, 1, 5}, and {0, 1, 5} beats its parent {0, 1}: a
    // child lies over its parent.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) {
            return a.order > b.order;
        }
        return a.path > b.path;
    });
    std::vector<Graphic*> graphics;
    graphics.reserve(hits.size());
    for (const Hit& hit : hits) {
        graphics.push_back(hit.graphic);
    }
    return graphics;
}

SceneObject* EventSystem::Raycast(Vector2 screen) const {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    // Only the topmost hit is used, so a raycast target with no handler still covers the ones
    // behind it for hit testing.
    return hits.empty() ? nullptr : &hits.front()->Object();
}

bool EventSystem::IsPointerDown(int32_t pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pressed;
}

bool EventSystem::KeyDown(Key key) const {
    // The keys stay stored until the next dispatch, so the frame check stops them from counting in
    // later frames without input.
    return _keysFrame == Time::FrameCount() && _keysDown.count(key) != 0;
}

bool EventSystem::AnyKeyDown() const {
    return _keysFrame == Time::FrameCount() && !_keysDown.empty();
}

size_t EventSystem::PressedPointerCount() const {
    return static_cast<size_t>(std::count_if(_pointers.begin(), _pointers.end(),
                                             [](const auto& p) { return p.second.pressed; }));
}

void EventSystem::Dispatch(const std::vector<InputEvent>& events) {
    // The engine calls only when there is input: keys count for the frame they came in.
    _keysDown.clear();
    _keysFrame = Time::FrameCount();
    // Events run in arrival order, so text after a press in the same batch goes to the object that
    // press selected.
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputKind::PointerDown:
                PointerDown(e);
                break;
            case InputKind::PointerMove:
                PointerMove(e);
                break;
            case InputKind::PointerUp:
                PointerUp(e);
                break;
            case InputKind::Scroll:
                Scroll(e);
                break;
            case InputKind::KeyDown:
                _keysDown.insert(e.key);
                Execute<ITextInputHandler>(_selected.Get(),
                                           [&](ITextInputHandler& h) { h.OnKeyInput(e.key); });
                break;
            // The key stays in the set, so one pressed and released within a frame still counts as
            // down.
            case InputKind::KeyUp:
                break;
            case InputKind::Text:
                Execute<ITextInputHandler>(_selected.Get(),
                                           [&](ITextInputHandler& h) { h.OnTextInput(e.text); });
                break;
        }
    }
}

// Compares the old chain of hovered objects with the new one, which runs from the hit object up to
// its root. Objects in both get no call. Moving from child A to child B of one parent sends exit
// to A and enter to B, but nothing to the parent. All exits come before the enters.
void EventSystem::Hover(PointerEventData& data, SceneObject* over) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = over; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
    }
    std::vector<Ref<SceneObject>> previous = std::move(data.hovered);
    data.hovered.clear();
    for (SceneObject* o : chain) {
        data.hovered.emplace_back(o);
    }
    data.pointerEnter = over;
    for (const Ref<SceneObject>& old : previous) {
        SceneObject* o = old.Get();
        if (o != nullptr && std::find(chain.begin(), chain.end(), o) == chain.end()) {
            for (Component* c : o->Components()) {
                if (auto* h = dynamic_cast<IPointerExitHandler*>(c); h && c->IsActiveAndEnabled()) {
                    h->OnPointerExit(data);
                }
            }
        }
    }
    for (SceneObject* o : chain) {
        const bool was = std::any_of(previous.begin(), previous.end(),
                                     [o](const Ref<SceneObject>& r) { return r.Get() == o; });
        if (!was) {
            for (Component* c : o->Components()) {
                if (auto* h = dynamic_cast<IPointerEnterHandler*>(c);
                    h && c->IsActiveAndEnabled()) {
                    h->OnPointerEnter(data);
                }
            }
        }
    }
}

void EventSystem::PointerDown(const InputEvent& e) {
    PointerEventData& data = _pointers[e.pointerId];
    const Vector2 position{e.x, e.y};
    // The reset clears leftovers of an earlier press but keeps the hover chain, or objects already
    // under the pointer would get a second enter.
    std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
    data = PointerEventData{};
    data.hovered = std::move(hovered);
    data.pointerId = e.pointerId;
    data.position = position;
    data.pressPosition = position;
    data.pressed = true;
    SceneObject* over = Raycast(position);
    Hover(data, over);

    SceneObject* press =
        Execute<IPointerDownHandler>(over, [&](auto& h) { h.OnPointerDown(data); });
    // Objects that handle clicks but not the down event can still be pressed this way, so their
    // click arrives on release.
    if (press == nullptr) {
        press = FindHandler<IPointerClickHandler>(over);
    }
    data.pointerPress = press;
    data.eligibleForClick = true;
    SceneObject* drag = FindHandler<IDragHandler>(over);
    data.pointerDrag = drag;
    if (drag != nullptr) {
        Execute<IInitializePotentialDragHandler>(
            drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
    }
    _selected = FindHandler<ITextInputHandler>(over);
}

// A pointer that was never pressed gets a record here too, so hovering works without a press; its
// drag target is null, so no drag starts.
void EventSystem::PointerMove(const InputEvent& e) {
    PointerEventData& data = _pointers[e.pointerId];
    data.pointerId = e.pointerId;
    const Vector2 position{e.x, e.y};
    data.delta = position - data.position;
    data.position = position;
    Hover(data, Raycast(position));

    SceneObject* drag = data.pointerDrag.Get();
    if (drag != nullptr && !data.dragging &&
        (position - data.pressPosition).Length() >= DRAG_THRESHOLD) {
        SceneObject* press = data.pointerPress.Get();
        // When the same object takes press and drag, the press stays, and a release over it still
        // clicks after dragging.
        if (press != nullptr && press != drag) {
            // A drag that starts on something else cancels the press: no click follows.
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
    }
    // Read again because OnBeginDrag may have destroyed the target. The move that crosses the
    // threshold sends both the begin and the first drag.
    if (data.dragging && (drag = data.pointerDrag.Get()) != nullptr) {
        Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data); });
    }
}

void EventSystem::Scroll(const InputEvent& e) {
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = {e.x, e.y};
    data.scrollDelta = {e.scrollX, e.scrollY};
    Execute<IScrollHandler>(Raycast(data.position), [&](auto& h) { h.OnScroll(data); });
}

void EventSystem::PointerUp(const InputEvent& e) {
    auto it = _pointers.find(e.pointerId);
    if (it == _pointers.end()) {
        return;
    }
    PointerEventData& data = it->second;
    const Vector2 position{e.x, e.y};
    data.delta = position - data.position;
    data.position = position;
    SceneObject* over = Raycast(position);

    if (SceneObject* press = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
        // A click needs the press to survive OnPointerUp and the release to resolve to the same
        // click handler; releasing elsewhere sends no click.
        if (data.eligibleForClick && data.pointerPress.Get() == press &&
            FindHandler<IPointerClickHandler>(over) == press) {
            Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
        }
    }
    if (SceneObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging) {
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
    }
    // Cleared before the final Hover, so exit handlers see a pointer that is no longer pressed.
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    Hover(data, nullptr);  // a finger that lifts leaves what it was over
    // Comes last, because data refers to this entry.
    _pointers.erase(e.pointerId);
}

}  // namespace engine
