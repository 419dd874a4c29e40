// Makes room for the banner: shrinks its own rectangle so that the banner does not cover it
// (the bottom edge lifted above a bottom banner plus a margin, the top edge lowered below a top
// one) and gives the room back when the banner hides. Follows the banner helper at start, at
// each activation and at each banner change; without a banner helper or a canvas it does
// nothing. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"

namespace krvo {

class ChangeRectBanner : public BaseView {
public:
    // Canvas units between the banner and the area.
    static constexpr float MARGIN = 10;

    void UpdateRect(bool isShow);

    // The nearest canvas above, found by walking up the parents when not set.
    engine::Ref<engine::Canvas> canvas;

protected:
    void OnInit() override;
    void OnActive() override;
    void OnAddEvent() override;
};

}  // namespace krvo
