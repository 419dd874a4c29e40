// The routes the daily wheel, reward and referral screens take to scenes the app layer owns:
// the daily wheel and the friends' scene on a tab. Set once by the app's start
// (shell/AppServices); an unset route does nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace krvo {

class RewardLinks {
public:
    struct Links {
        std::function<void()> gotoDailyWheel;
        std::function<void(int32_t indexTab)> gotoFriend;
    };

    static void Set(Links links) { _links = std::move(links); }
    static void GotoDailyWheel() {
        if (_links.gotoDailyWheel) {
            _links.gotoDailyWheel();
        }
    }
    static void GotoFriend(int32_t indexTab) {
        if (_links.gotoFriend) {
            _links.gotoFriend(indexTab);
        }
    }

private:
    static inline Links _links;
};

}  // namespace krvo
