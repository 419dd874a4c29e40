// Masks listed bad words in texts: a listed word in any case, also written with white space
// between its letters, becomes one "*" per character of the match; a listed word inside a
// longer word stays. Word boundaries and case follow Unicode, so Vietnamese letters with
// diacritics count as letters. Shared by the app's chat and the local backend, which filters
// again. Any thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WordFilter {
public:
    // Bytes that are not UTF-8 come back as U+FFFD; words of nothing but white space are ignored.
    // A word list that cannot be turned into patterns masks the whole text (logged).
    [[nodiscard]] static std::string Mask(std::string_view input,
                                          const std::vector<std::string>& badWords);
};

}  // namespace platform
