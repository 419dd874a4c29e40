// Chat and name text helpers shared by the chat screens, the table chat and the name views.
// Pure functions; any thread.
#pragma once

#include <string>
#include <vector>

namespace krvo {

class ChatHelper {
public:
    // The input with every listed word masked by as many "*" as the match has characters: a
    // word matches whole (word boundaries on both sides), in any case, with any white space
    // between its letters. A word inside a longer word is left alone. Invalid UTF-8 input is
    // returned unchanged.
    [[nodiscard]] static std::string Filter(const std::string& input,
                                            const std::vector<std::string>& badWords);
};

}  // namespace krvo
