// The signed-in player's level on the home screens, with an image that covers the part of the
// level still to go; follows experience gains and account updates. Main thread only.
#pragma once

#include "backend/Account.h"
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class HomeLevelBox : public BaseView {
public:
    static constexpr float FILL_TIME = 0.35f;

    void UpdateLevel(const Experience& experience);

    // What the template sets; the level box may be absent.
    void SetParts(LevelBox* levelBox, engine::Image* levelImage) {
        _levelBox = levelBox;
        _levelImage = levelImage;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<engine::Image> _levelImage;
};

}  // namespace krvo
