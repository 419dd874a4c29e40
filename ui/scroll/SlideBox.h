// A banner slide show: after a delay, every few seconds the shown slide slides away and the
// next one (cycling) slides in. Stops for good when its object is switched off. Main thread
// only; the object owns it.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class SlideBox : public engine::Component {
public:
    // What the scene sets.
    void SetPlaces(engine::Transform* show, engine::Transform* start, engine::Transform* hide) {
        _showPlace = show;
        _startPlace = start;
        _hidePlace = hide;
    }
    void SetTargets(std::vector<engine::Ref<engine::Transform>> targets) {
        _targets = std::move(targets);
    }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetTimeSlide(float seconds) { _timeSlide = seconds; }

    // The slide shown, or null before the first.
    [[nodiscard]] engine::Transform* Current() const;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine Slide();
    void MoveOut(engine::Transform& slide);
    void MoveIn(engine::Transform& slide);
    [[nodiscard]] engine::Vector3 PlaceOf(const engine::Ref<engine::Transform>& place) const;

    engine::Ref<engine::Transform> _showPlace;
    engine::Ref<engine::Transform> _startPlace;
    engine::Ref<engine::Transform> _hidePlace;
    std::vector<engine::Ref<engine::Transform>> _targets;
    float _delay = 0;
    float _timeSlide = 5;
    int _current = -1;
};

}  // namespace krvo
