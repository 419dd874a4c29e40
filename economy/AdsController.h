// The ads glue (placeholder until the platform glue lands).
#pragma once

#include <cstdint>
#include <functional>

namespace krvo {

class AdsController {
public:
    enum class Position : int32_t { NONE = 0, BOTTOM = 1, LEFT_BOTTOM = 2 };
    static AdsController& Instance() {
        static AdsController instance;
        return instance;
    }
    void ShowBanner(Position /*position*/) {}
    void HideBanner() {}
    void ShowRewarded(std::function<void(bool)> /*callback*/) {}
};

}  // namespace krvo
