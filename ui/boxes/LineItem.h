// The separator line of a list row: shown on every row but the first visible one. Main thread
// only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class LineItem : public engine::Component {
public:
    void SetImage(engine::Image* image) { _image = image; }

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace krvo
