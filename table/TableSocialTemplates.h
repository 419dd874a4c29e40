// Registers the templates of the table's chat, gifts, waiting and invitations: the bubbles of
// the four seats, the rows of the chat popup, quick chat, gift shop and invite list, the popups
// "InGameChatPopup", "QuickInGameChatPopup", "GiftPopup", "WaitingPopup" and
// "InGameInvitePopup", and a "GiftInGame/" picture and object for every shipped gift. Main
// thread only; RegisterTableTemplates calls it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace krvo {

// The bubble template of each seat index.
[[nodiscard]] std::array<std::string, 4> ChatBubbleTemplates();
// The gift ids the app ships pictures and objects for.
[[nodiscard]] std::vector<std::string> ShippedGiftIds();

void RegisterTableSocialTemplates();

}  // namespace krvo
