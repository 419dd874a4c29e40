// Emits one copy of a template-built particle every _time seconds while enabled; each rises to
// local y _height in 1 s, shrinks away from 0.6 s and is destroyed at 1.5 s. Particles are not
// pooled. Main thread only; the object owns it; particles are its children.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class ParticleFlyUp : public engine::Component {
public:
    void SetHeight(float height) { _height = height; }
    void SetTime(float seconds) { _time = seconds; }
    void SetBaseObject(engine::SceneObject* base) { _baseObject = base; }
    void SetOffsize(float x, float y) {
        _offsizeX = x;
        _offsizeY = y;
    }

protected:
    void OnEnable() override;

private:
    engine::Routine Emit();
    void AddParticle();

    float _height = 100.0f;
    float _time = 1.0f;
    engine::Ref<engine::SceneObject> _baseObject;
    float _offsizeX = 50.0f;
    float _offsizeY = 50.0f;
    engine::RoutineHandle _emitter;
};

}  // namespace krvo
