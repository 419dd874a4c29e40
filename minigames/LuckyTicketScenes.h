// Builds the lottery scene "LuckyTicket" into its root canvas (1280x720 landscape) and
// registers its templates: the ticket area centre left with the prize table under it, the
// latest draw top right, the winners feed on the right, the shop along the bottom (the free
// ticket, then one pack per configured pack) and the home button top left; the ticket
// "LuckyTicket/Ticket" with its scratch cover, the feed row, the prize table's slots, the
// flying ticket icon and the popup "Popups/LuckyTicketWinnerPopup". Main thread only; the
// templates register once per engine run (again is harmless), before a scene is built.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

inline constexpr const char* LUCKY_TICKET_TEMPLATE = "LuckyTicket/Ticket";
inline constexpr const char* LUCKY_TICKET_WON_ITEM = "LuckyTicket/WonItem";
inline constexpr const char* LUCKY_TICKET_MATCH_EMPTY = "LuckyTicket/MatchEmpty";
inline constexpr const char* LUCKY_TICKET_MATCH_FILL = "LuckyTicket/MatchFill";

// Where the parts sit, canvas units from the centre (y up).
inline constexpr engine::Vector2 LUCKY_TICKET_AREA_POSITION{-220, 70};
inline constexpr engine::Vector2 LUCKY_TICKET_AREA_SIZE{780, 420};
inline constexpr engine::Vector2 LUCKY_TICKET_SHOW_PLACE{0, 40};  // in the area
inline constexpr engine::Vector2 LUCKY_TICKET_SIZE{540, 200};
inline constexpr engine::Vector2 LUCKY_TICKET_COVER_SIZE{500, 100};
inline constexpr engine::Vector2 LUCKY_TICKET_COVER_POSITION{0, -20};  // in the ticket
inline constexpr engine::Vector2 LUCKY_RESULT_POSITION{410, 250};
inline constexpr engine::Vector2 LUCKY_RESULT_SIZE{420, 180};
inline constexpr engine::Vector2 LUCKY_WONS_POSITION{410, -42};
inline constexpr engine::Vector2 LUCKY_WONS_SIZE{420, 370};
inline constexpr engine::Vector2 LUCKY_SHOP_POSITION{0, -292};
inline constexpr engine::Vector2 LUCKY_SHOP_SIZE{1260, 124};
inline constexpr float LUCKY_SHOP_FIRST_X = -470;
inline constexpr float LUCKY_SHOP_STEP = 300;

// The silver scratch cover's picture, 512 x 128.
[[nodiscard]] platform::Texture LuckyTicketCoverPicture();

void RegisterLuckyTicketTemplates();
void BuildLuckyTicketScene(engine::SceneObject& root);

}  // namespace krvo
