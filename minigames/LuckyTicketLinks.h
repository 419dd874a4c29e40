// What the lottery screens need from layers above the mini-games: the not-enough-gems notice
// and the rewarded video (answered true once watched to the end, false otherwise). The app
// layer sets them at start-up (shell/AppServices); unset, the notice shows nothing and a video
// answers false. Plain process-wide settings; main thread only.
#pragma once

#include <functional>
#include <utility>

namespace krvo {

class LuckyTicketLinks {
public:
    struct Links {
        std::function<void()> showNotEnoughGem;
        std::function<void(std::function<void(bool)>)> showRewardedVideo;
    };

    static void Set(Links links) { _links = std::move(links); }

    static void ShowNotEnoughGem();
    // Calls back exactly once.
    static void ShowRewardedVideo(std::function<void(bool)> callback);

private:
    static inline Links _links;
};

}  // namespace krvo
