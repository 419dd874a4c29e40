/*
 * Turns pointer events into a drawn line and a stream of direction and length events. DragSystem
 * clones the base line when a drag begins, moves its end with the finger, and on release fades it
 * and keeps it as the old line until the next one takes its place. LineSystem draws by placing its
 * object at the start, widening it to the distance and turning it by DragSystem::Angle. Both work
 * in the local space of the drag area, which is the parent of the lines.
 */
#include "ui/scroll/DragSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

namespace {

engine::Ref<DragSystem> g_instance;

constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// Modulo with the sign of the dividend, as the angle formulas expect.
float Modulo360(float degrees) {
    // Turns 370 into 10 and -450 into -90, so results lie strictly between -360 and 360.
    return std::fmod(degrees, 360.0f);
}

}  // namespace

void LineSystem::SetImages(std::vector<engine::Image*> images) {
    _images.assign(images.begin(), images.end());
}

void LineSystem::SetPosition(engine::Vector3 start, engine::Vector3 end) {
    _startPosition = start;
    _endPosition = end;
    UpdateLine();
}

// From (0, 0) to (3, 4) the width becomes 5 and the turn about 53 degrees. The pivot is not set
// here, so the line's rect must have it at the start end. OnFrame repeats this, which overwrites
// position, width or rotation set from elsewhere.
void LineSystem::UpdateLine() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(_startPosition);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform)) {
        const engine::Vector3 span = _startPosition - _endPosition;
        const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, length);
    }
    transform.SetLocalEulerAngles({0, 0, DragSystem::Angle(_startPosition, _endPosition)});
}

// Makes the line invisible but leaves the object in place; Dispose is what removes it.
void LineSystem::FadeOut() {
    for (const engine::Ref<engine::Image>& each : _images) {
        if (engine::Image* faded = each.Get()) {
            engine::Tweens::Fade(*faded, 0.0f, 0.5f);
        }
    }
    if (engine::Image* main = image.Get()) {
        engine::Tweens::Fade(*main, 0.0f, 0.2f);
    }
}

void LineSystem::Dispose() {
    engine::Destroy(Object());
}

// Ends fades still running, so that no tween goes on writing to the images of a removed line.
void LineSystem::OnDestroy() {
    for (const engine::Ref<engine::Image>& each : _images) {
        if (engine::Image* faded = each.Get()) {
            engine::Tweens::Kill(faded);
        }
    }
    if (engine::Image* main = image.Get()) {
        engine::Tweens::Kill(main);
    }
}

DragSystem* DragSystem::Instance() {
    return g_instance.Get();
}

void DragSystem::OnConfigure() {
    if (!_canvas) {
        _canvas = Object().GetComponentInParent<engine::Canvas>(true);
    }
}

void DragSystem::OnCreate() {
    g_instance = this;
    OnConfigure();
}

void DragSystem::OnDestroy() {
    // A newer drag area may have taken over the reference, and the death of an older one must not
    // clear it.
    if (g_instance.Get() == this) {
        g_instance = nullptr;
    }
}

bool DragSystem::MoreThanOneTouch() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->PressedPointerCount() > 1;
}

engine::Vector2 DragSystem::ToLocal(engine::Vector2 screen) const {
    // Overlay canvases use screen pixels as world units; a camera canvas maps them the same way
    // here, as nothing is projected headless.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) {
        return rect->WorldToLocal(screen);
    }
    return engine::Vector2::From(GetTransform().InverseTransformPoint(screen.ToVector3()));
}

void DragSystem::UpdateLine() {
    if (LineSystem* line = _currentLine.Get()) {
        line->SetPosition(_startPosition.ToVector3(), _endPosition.ToVector3());
    }
}

void DragSystem::Raise(const engine::Event<engine::Vector3, float>& event) const {
    const engine::Vector2 back = _startPosition - _endPosition;
    const float length = back.Length();
    // From (0, 0) to (3, 4) this gives (-0.6, -0.8) with length 5. A drag too short to have a
    // direction reports a zero vector instead of dividing by almost nothing.
    const engine::Vector3 direction =
        length > 1e-5f ? (back / length).ToVector3() : engine::Vector3::Zero();
    event.Raise(direction, length);
}

void DragSystem::OnBeginDrag(engine::PointerEventData& event) {
    if (MoreThanOneTouch()) {
        return;
    }
    // The clone becomes a child of this object, so positions from ToLocal can be used as its local
    // positions. With no base line nothing is drawn, but the begin and drag steps are still
    // reported.
    if (const LineSystem* base = _baseLine.Get()) {
        _currentLine = EngineUtils::Clone(*base, &Object());
    }
    // Start and end coincide here, so the begin event carries a zero direction and zero length.
    _startPosition = _endPosition = ToLocal(event.position);
    UpdateLine();
    Raise(BeginDragHandler);
}

void DragSystem::OnDrag(engine::PointerEventData& event) {
    if (MoreThanOneTouch()) {
        return;
    }
    _endPosition = ToLocal(event.position);
    UpdateLine();
    Raise(DragHandler);
}

void DragSystem::OnEndDrag(engine::PointerEventData& /*event*/) {
    // A release while more than one pointer is down, or without a current line, raises no end
    // event.
    if (MoreThanOneTouch() || !_currentLine) {
        return;
    }
    // The previous line goes before the current one takes its slot, so at most one finished line
    // is kept. The end event uses the position stored by the last OnDrag, not that of the release.
    if (LineSystem* old = _oldLine.Get()) {
        old->Dispose();
    }
    _oldLine = _currentLine;
    if (LineSystem* line = _oldLine.Get()) {
        line->FadeOut();
    }
    _currentLine = nullptr;
    Raise(EndDragHandler);
}

float DragSystem::Angle(engine::Vector3 start, engine::Vector3 end) {
    const engine::Vector3 from = end - start;
    const engine::Vector3 axis{1, 0, 0};
    const float lengths = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float dot = std::clamp((from.x * axis.x) / lengths, -1.0f, 1.0f);
        angle = std::acos(dot) * RAD_TO_DEG;
    }
    // acos gives 0 to 180 and cannot tell up from down, so the sign comes from y: from (0, 0) to
    // (1, -1) it yields 45, which becomes -45.
    if (end.y < start.y) {
        angle = -angle;
    }
    return Modulo360(angle);
}

// The difference is not folded to the shorter way round: directions at 170 and -170 degrees give
// 340, not -20.
float DragSystem::BetweenAngleLine(engine::Vector2 a, engine::Vector2 b) {
    return Modulo360((std::atan2(a.y, a.x) - std::atan2(b.y, b.x)) * RAD_TO_DEG);
}

float DragSystem::RealBetweenAngle(float a, float b) {
    return Modulo360(a - b);
}

}  // namespace krvo
