// The app controller's routes the profile, border and avatar popups use that the controller's
// face below the app layer does not carry: the not-enough-gems message and the border store.
// Set by the app layer at start-up; while unset they do nothing. Main thread only.
#pragma once

#include <functional>
#include <utility>

namespace krvo {

class SocialLinks {
public:
    struct Links {
        std::function<void()> showNotEnoughGem;
        std::function<void()> gotoStore;
    };
    static void Set(Links links) { _links = std::move(links); }

    static void ShowNotEnoughGem() {
        if (_links.showNotEnoughGem) {
            _links.showNotEnoughGem();
        }
    }
    static void GotoStore() {
        if (_links.gotoStore) {
            _links.gotoStore();
        }
    }

private:
    static inline Links _links;
};

}  // namespace krvo
