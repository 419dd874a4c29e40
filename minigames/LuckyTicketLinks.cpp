/*
 * Forwards each request to the function stored in _links, or logs a warning when that function is
 * unset.
 */
#include "minigames/LuckyTicketLinks.h"

#include "platform/engine/Log.h"

namespace krvo {

void LuckyTicketLinks::ShowNotEnoughGem() {
    if (_links.showNotEnoughGem) {
        _links.showNotEnoughGem();
        return;
    }
    engine::Log::Warning("LuckyTicketLinks: no not-enough-gems notice is set");
}

void LuckyTicketLinks::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (_links.showRewardedVideo) {
        _links.showRewardedVideo(std::move(callback));
        return;
    }
    engine::Log::Warning("LuckyTicketLinks: no rewarded video is set");
    // Answers at once, so a caller waiting for the video is not left hanging; an empty callback is
    // skipped.
    if (callback) {
        callback(false);
    }
}

}  // namespace krvo
