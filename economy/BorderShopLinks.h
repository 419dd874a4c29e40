// The app controller's messages the border store shows that the controller's face below the
// app layer does not carry: the not-enough-gems notice and the service error message (the
// error title over the localised text of a key). Set by the app layer at start-up; while
// unset they do nothing. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace krvo {

class BorderShopLinks {
public:
    struct Links {
        std::function<void()> showNotEnoughGem;
        std::function<void(const std::string&)> showServiceErrorMessage;
    };
    static void Set(Links links) { _links = std::move(links); }

    static void ShowNotEnoughGem() {
        if (_links.showNotEnoughGem) {
            _links.showNotEnoughGem();
        }
    }
    static void ShowServiceErrorMessage(const std::string& key) {
        if (_links.showServiceErrorMessage) {
            _links.showServiceErrorMessage(key);
        }
    }

private:
    static inline Links _links;
};

}  // namespace krvo
