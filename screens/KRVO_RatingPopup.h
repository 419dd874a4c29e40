// The store-rating popup (placeholder until the popups land).
#pragma once

namespace krvo {

class KRVO_RatingPopup {
public:
    static void ShowPopup() {}
};

}  // namespace krvo
