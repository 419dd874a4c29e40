// The pointer and drag callbacks a component receives from the event system, and the data
// handed to them. A component implements the interfaces it wants; the event system sends each
// event to the first object from the hit upwards that has a component implementing it.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace engine {

struct PointerEventData {
    int32_t pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // since the previous event of this pointer
    Vector2 scrollDelta;    // wheel steps of a scroll event, positive up and right
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> pointerEnter;
    bool pressed = false;  // between this pointer's down and up
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;                      // a handler may mark the event used
    std::vector<Ref<SceneObject>> hovered;  // pointerEnter and its ancestors
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

// The selected object's component that takes typed text and editing keys (input fields).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnKeyInput(Key key) = 0;
};

}  // namespace engine
