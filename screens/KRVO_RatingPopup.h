// The store-rating prompt: star buttons choose one to five stars (five at each showing), and the
// rating button records that the prompt was shown and acted on, then opens the review popup
// below three stars and the store's rating page from three on, and closes. Main thread only;
// the popup controller owns it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class KRVO_RatingPopup : public BasePopup {
public:
    static constexpr std::string_view RATING_POPUP = "KRVO_RatingPopup";
    static constexpr int32_t DEFAULT_STAR = 5;
    // From this many stars the player is sent to the store.
    static constexpr int32_t STORE_STARS = 3;

    // Opens "Popups/KRVO_RatingPopup" without data.
    static void ShowPopup();

    [[nodiscard]] int32_t CurrentStar() const { return _currentStar; }

    // What the template sets: the star buttons and their star images, first to last.
    void SetRatingButton(engine::Button* rating) { _ratingButton = rating; }
    void AddStar(engine::Button& button, engine::SceneObject& star) {
        _starButtons.emplace_back(&button);
        _stars.emplace_back(&star);
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void Redraw();
    void OnClickRatingButtonHandler();

    engine::Ref<engine::Button> _ratingButton;
    std::vector<engine::Ref<engine::Button>> _starButtons;
    std::vector<engine::Ref<engine::SceneObject>> _stars;
    int32_t _currentStar = DEFAULT_STAR;
};

}  // namespace krvo
