/*
 * Runs the rating prompt around one number, _currentStar. Showing the popup resets it, a star
 * button sets it, and Redraw lights the stars to match. The rating button then reads it to choose
 * between the review popup and the store.
 */
#include "screens/KRVO_RatingPopup.h"

#include <string>

#include "economy/AppRate.h"
#include "foundation/Error.h"
#include "foundation/KRVO_Model.h"
#include "platform/engine/Log.h"
#include "screens/KRVO_ReviewPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void KRVO_RatingPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(RATING_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

void KRVO_RatingPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    _currentStar = DEFAULT_STAR;
    Redraw();
}

void KRVO_RatingPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* rating = _ratingButton.Get()) {
        _subscriptions.Add(rating->OnClick.Subscribe([this] { OnClickRatingButtonHandler(); }));
    }
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        if (engine::Button* star = _starButtons[i].Get()) {
            // Captured by value, so each handler keeps its own count; index 0 stands for one star.
            const auto stars = static_cast<int32_t>(i + 1);
            _subscriptions.Add(star->OnClick.Subscribe([this, stars] {
                _currentStar = stars;
                Redraw();
            }));
        }
    }
}

void KRVO_RatingPopup::Redraw() {
    for (size_t k = 0; k < _stars.size(); ++k) {
        if (engine::SceneObject* star = _stars[k].Get()) {
            // With _currentStar at 3, images 0, 1 and 2 are lit and 3 and 4 are off.
            star->SetActive(static_cast<int32_t>(k) < _currentStar);
        }
    }
}

void KRVO_RatingPopup::OnClickRatingButtonHandler() {
    // Both marks are set before the branch, so they hold even when opening the store fails.
    KRVO_Model::Instance().SetRatingApp();
    KRVO_Model::Instance().SetClickRatingApp();
    if (_currentStar < STORE_STARS) {
        KRVO_ReviewPopup::ShowPopup();
    } else {
        // An Error from the store call is logged here, so the popup still closes below.
        try {
            AppRate::OpenRating();
        } catch (const Error& error) {
            engine::Log::Error(error.what());
        }
    }
    HidePopupSelf();
}

}  // namespace krvo
