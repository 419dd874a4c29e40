// Masks listed bad words in chat texts and player names before they are sent (see
// platform::WordFilter, which the local backend uses too). Any thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace krvo {

class ChatHelper {
public:
    // Bytes that are not UTF-8 come back as U+FFFD; words of nothing but white space are ignored.
    // A word list that cannot be turned into patterns masks the whole text (logged).
    [[nodiscard]] static std::string Filter(std::string_view input,
                                            const std::vector<std::string>& badWords);
};

}  // namespace krvo
