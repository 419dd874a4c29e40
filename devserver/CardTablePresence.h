// Who is at one card table of the realtime server, as the web service sees it: the table's
// id, kind and variant, the people seated (bots left out) and the watchers. The realtime side
// keeps these records and hands out copies; the web service takes table chat, gift and
// invitation recipients and friends' table status from them. Plain value, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct CardTablePresence {
    static constexpr const char* GAME_TYPE = "krvo";  // the card tables' kind in table records

    int32_t tableId = 0;
    int32_t tableType = 0;  // 0 four seats, 1 two
    int32_t gameType = 0;
    int32_t variantId = 0;
    bool train = false;
    std::vector<std::string> seated;    // account ids, seat order
    std::vector<std::string> watchers;  // account ids, in the order they came

    // The seated people, then the watchers.
    [[nodiscard]] std::vector<std::string> Everyone() const {
        std::vector<std::string> all = seated;
        all.insert(all.end(), watchers.begin(), watchers.end());
        return all;
    }
    [[nodiscard]] bool Holds(const std::string& accountId) const {
        for (const auto& list : {&seated, &watchers})
            for (const std::string& id : *list)
                if (id == accountId)
                    return true;
        return false;
    }
};

}  // namespace devserver
