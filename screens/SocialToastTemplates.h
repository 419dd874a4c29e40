// The templates of the social toasts: the table invitation, the friend request, the new friend
// and the friend-online toast. Each is a screen-sized holder that takes no touches, with its
// panel at the top centre. Main thread only; registered with the social templates.
#pragma once

namespace krvo {

class SocialToastTemplates {
public:
    static constexpr const char* INVITE_TOAST = "Templates/InGameInviteNotificationItem";
    static constexpr const char* FRIEND_REQUEST_TOAST = "Templates/FriendRequestNotificationItem";
    static constexpr const char* FRIEND_TOAST = "Templates/FriendNotificationItem";
    static constexpr const char* FRIEND_ONLINE_TOAST = "Templates/FriendOnlineNotificationItem";

    static void Register();
};

}  // namespace krvo
