/*
 * One endless coroutine drives the show: it advances the index, and the tweens started by MoveOut
 * and MoveIn do the moving while it waits. Current yields null for an index out of range or an
 * empty handle, so such a slide is skipped but still uses up its turn. Unset places count as the
 * local origin.
 */
#include "ui/scroll/SlideBox.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

engine::Transform* SlideBox::Current() const {
    if (_current < 0 || static_cast<size_t>(_current) >= _targets.size()) {
        return nullptr;
    }
    return _targets[static_cast<size_t>(_current)].Get();
}

engine::Vector3 SlideBox::PlaceOf(const engine::Ref<engine::Transform>& place) const {
    return place ? place->LocalPosition() : engine::Vector3{};
}

void SlideBox::OnFirstFrame() {
    for (const auto& target : _targets) {
        if (target) {
            target->SetLocalPosition(PlaceOf(_hidePlace));
        }
    }
    StartRoutine(Slide());
}

engine::Routine SlideBox::Slide() {
    co_await engine::Wait::Seconds(_delay);
    while (true) {
        if (_targets.empty()) {
            co_return;
        }
        if (engine::Transform* shown = Current()) {
            MoveOut(*shown);
        }
        // From -1 the first step gives 0; with three targets, 2 wraps to 0. The empty check above
        // keeps the modulo from dividing by zero.
        _current = (_current + 1) % static_cast<int>(_targets.size());
        if (engine::Transform* next = Current()) {
            MoveIn(*next);
        }
        co_await engine::Wait::Seconds(_timeSlide);
    }
}

void SlideBox::MoveOut(engine::Transform& slide) {
    engine::Tweens::LocalMove(slide, PlaceOf(_hidePlace), 0.5f);
}

void SlideBox::MoveIn(engine::Transform& slide) {
    slide.Object().SetActive(true);
    // The jump makes the entry begin at the start place, not at the hide place where OnFirstFrame
    // or the last exit put the slide.
    slide.SetLocalPosition(PlaceOf(_startPlace));
    engine::Tweens::LocalMove(slide, PlaceOf(_showPlace), 0.5f);
}

}  // namespace krvo
