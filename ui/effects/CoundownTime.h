// A cool-down fill: each time it becomes active it drains from full to empty over `time`
// seconds, linearly, and then switches its own object off. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class CoundownTime : public BaseView {
public:
    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }
    void SetTime(float seconds) { _time = seconds; }

protected:
    void OnActive() override;

private:
    engine::Ref<engine::Image> _image;
    float _time = 3.0f;
};

}  // namespace krvo
