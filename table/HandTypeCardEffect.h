// The banner over the table that marks a four of a kind or a pair run: grows in, stays, fades
// out and is gone 4 s after it was shown. Main thread only; the object owns it, and its
// tweens end with it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "rules/HandType.h"

namespace krvo {

class HandTypeCardEffect : public engine::Component {
public:
    static constexpr float LIFE_TIME = 4.0f;

    // A pair run of 6 cards shows the three-pair banner, a longer one the four-pair banner;
    // any other kind the four-of-a-kind banner.
    void Show(HandCardType kind, int32_t numberCards);

    // What the template sets: the three banners and their size.
    void Set(engine::Image* image, std::string threeComboStraight, std::string fourComboStraight,
             std::string fourOfAKind) {
        _image = image;
        _threeComboStraightSprite = std::move(threeComboStraight);
        _fourComboStraightSprite = std::move(fourComboStraight);
        _fourOfAKindtSprite = std::move(fourOfAKind);
    }
    [[nodiscard]] engine::Image* GetImage() const { return _image.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _image;
    std::string _threeComboStraightSprite;
    std::string _fourComboStraightSprite;
    std::string _fourOfAKindtSprite;
};

}  // namespace krvo
