// Shared helpers of the screens that show other players: opening a player's profile popup and
// shortening names. The profile popups live in the screens folder above, which sets them at
// start-up; while unset a profile opens nothing. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/Account.h"

namespace krvo {

class ProfileHelper {
public:
    static constexpr int32_t NAME_LENGTH = 8;

    struct Popups {
        std::function<void(const Account&)> showProfile;
        std::function<void(const Account&, bool allowAddFriend, bool allowReport)> showMini;
    };
    static void SetPopups(Popups popups) { _popups = std::move(popups); }

    // The full profile popup of an account.
    static void ShowProfile(const Account& account);
    // The signed-in player's own id opens the full profile of the own account; any other id is
    // fetched and opens the mini profile. A failed or empty fetch shows nothing.
    static void ViewProfile(const std::string& accountId, bool allowAddFriend, bool allowReport);
    // Always fetches and opens the mini profile, also for the own id.
    static void ViewProfileMini(const std::string& accountId, bool allowAddFriend,
                                bool allowReport);
    // A name longer than 8 characters becomes its first 8, trimmed, and "...".
    [[nodiscard]] static std::string CutName(std::string_view name);

private:
    static inline Popups _popups;
};

}  // namespace krvo
