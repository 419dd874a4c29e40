// Copies a target's position and/or size onto this element whenever the target moves or
// resizes, late in each frame; its anchors are centred on its first frame. Main thread only;
// the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class Common_FitRectTransform : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target) { _target = target; }
    void SetSyncPosition(bool sync, bool useX = true, bool useY = true) {
        _syncPosition = sync;
        _useX = useX;
        _useY = useY;
    }
    void SetSyncSize(bool sync, bool useWidth = true, bool useHeigh = true, float xOffset = 0,
                     float yOffset = 0) {
        _syncSize = sync;
        _useWidth = useWidth;
        _useHeigh = useHeigh;
        _xOffset = xOffset;
        _yOffset = yOffset;
    }

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    [[nodiscard]] engine::RectTransform* Self() const;

    engine::Ref<engine::RectTransform> _target;
    bool _syncPosition = false;
    bool _useX = true;
    bool _useY = true;
    bool _syncSize = false;
    bool _useWidth = true;
    bool _useHeigh = true;
    float _xOffset = 0;
    float _yOffset = 0;
    engine::Vector3 _position;
    engine::Vector2 _size;
};

}  // namespace krvo
