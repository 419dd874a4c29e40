// The table lottery panel as a template other screens place: "LuckyTicket/MiniLuckyTicketBox"
// (a full-screen host whose panel sits at the right edge, 170x230 at (550, -20) when open and
// off-screen but for its open tab when closed; the small shop of three packs and the free
// ticket to its left; the winner box over it) and its claimed-ticket template
// "LuckyTicket/MiniTicket". Main thread only; register once per engine run, before a screen
// places the panel.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace krvo {

inline constexpr const char* MINI_LUCKY_TICKET_BOX = "LuckyTicket/MiniLuckyTicketBox";
inline constexpr const char* MINI_LUCKY_TICKET = "LuckyTicket/MiniTicket";
inline constexpr engine::Vector2 MINI_LUCKY_TICKET_OPEN{550, -20};
inline constexpr engine::Vector2 MINI_LUCKY_TICKET_CLOSED{730, -20};

void RegisterMiniLuckyTicketTemplates();
// A copy of the panel under the screen's root canvas.
void PlaceMiniLuckyTicketBox(engine::SceneObject& root);

}  // namespace krvo
