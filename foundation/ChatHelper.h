// Masks listed bad words in chat texts and player names before they are sent: a listed word in
// any case, also written with white space between its letters, becomes one "*" per character
// of the match; a listed word inside a longer word stays. Word boundaries and case follow
// Unicode, so Vietnamese letters with diacritics count as letters. Any thread.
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
