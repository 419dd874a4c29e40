// Shared helpers of the screens that show other players: opening a player's profile popup and
// shortening names. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace krvo {

class ProfileHelper {
public:
    static constexpr int32_t NAME_LENGTH = 8;
    // The signed-in player's own id opens the full profile of the own account; any other id is
    // fetched and opens the mini profile. A failed or empty fetch shows nothing.
    static void ViewProfile(const std::string& accountId, bool allowAddFriend, bool allowReport);
    // Always fetches and opens the mini profile, also for the own id.
    static void ViewProfileMini(const std::string& accountId, bool allowAddFriend,
                                bool allowReport);
    // A name longer than 8 characters becomes its first 8, trimmed, and "...".
    [[nodiscard]] static std::string CutName(std::string_view name);
};

}  // namespace krvo
