// The gift popup of the table: the least the seats need, a request to give a gift to one
// seated player (the others listed) that is logged and kept for the gift feature to show.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace krvo {

class GiftPopup {
public:
    struct Request {
        std::string accountId;
        std::vector<std::string> seated;
    };
    static void ShowPopup(const std::string& accountId, const std::vector<std::string>& seated);
    // The last request, for the views that show it.
    [[nodiscard]] static const Request& LastRequest();
};

}  // namespace krvo
