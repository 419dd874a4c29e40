// Turns the engine's queued input into UI events (frame step 5): hit-tests the graphics of
// every canvas in sorting order (higher canvases first, later siblings above earlier ones),
// then sends pointer down, up (before click), click, enter, exit, drag begin, drag and end
// once a pressed pointer moved 10 pixels, and wheel scrolls. A graphic outside a mask above it
// (RectMask, a scroll view's viewport) takes no hit there. Keys pressed in the frame are kept for
// queries and text goes to the selected input field. One per engine (made with the first canvas).
// Main thread only.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class InputField;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // pixels

    // The running engine's, or null before the first canvas.
    [[nodiscard]] static EventSystem* Current();

    // Every graphic under a screen point, topmost first.
    [[nodiscard]] std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    [[nodiscard]] SceneObject* Raycast(Vector2 screen) const;

    // Whether the key went down in the input dispatched this frame.
    [[nodiscard]] bool KeyDown(Key key) const;
    [[nodiscard]] bool AnyKeyDown() const;
    [[nodiscard]] SceneObject* Selected() const { return _selected.Get(); }
    void SetSelected(SceneObject* object) { _selected = object; }
    // Whether a pointer is down on anything.
    [[nodiscard]] bool IsPointerDown(int32_t pointerId = 0) const;
    // How many pointers are down now (touches).
    [[nodiscard]] size_t PressedPointerCount() const;

    void Dispatch(const std::vector<InputEvent>& events);

    // The first component on object or above it that implements Handler, and its object.
    template <class Handler>
    [[nodiscard]] static SceneObject* FindHandler(SceneObject* object);
    template <class Handler, class Call>
    static SceneObject* Execute(SceneObject* object, Call call);

private:
    void PointerDown(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void Scroll(const InputEvent& e);
    void Hover(PointerEventData& data, SceneObject* over);

    std::map<int32_t, PointerEventData> _pointers;
    std::set<Key> _keysDown;
    int64_t _keysFrame = -1;  // the frame whose input _keysDown holds
    Ref<SceneObject> _selected;
};

template <class Handler>
SceneObject* EventSystem::FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        for (Component* c : o->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr) {
                return o;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call>
SceneObject* EventSystem::Execute(SceneObject* object, Call call) {
    SceneObject* target = FindHandler<Handler>(object);
    if (target == nullptr) {
        return nullptr;
    }
    Ref<SceneObject> alive(target);
    for (Component* c : target->Components()) {
        if (!alive) {
            break;
        }
        if (c->IsActiveAndEnabled()) {
            if (auto* handler = dynamic_cast<Handler*>(c)) {
                call(*handler);
            }
        }
    }
    return target;
}

}  // namespace engine
