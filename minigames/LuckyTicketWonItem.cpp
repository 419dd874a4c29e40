/*
 * Fills one row of the winners feed from a ticket record. SetData keeps a copy of the ticket and
 * writes each part the template supplied, skipping absent ones; NumbersText builds the numbers as
 * rich text, with HexRgb giving the colour for its tags.
 */
#include "minigames/LuckyTicketWonItem.h"

#include <algorithm>
#include <cmath>

#include "foundation/ChipHelper.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void LuckyTicketWonItem::SetParts(const Parts& parts) {
    _winBackground = parts.winBackground;
    _nameText = parts.nameText;
    _numberTicketText = parts.numberTicketText;
    _winRankText = parts.winRankText;
    _dateText = parts.dateText;
    _chipText = parts.chipText;
}

std::string LuckyTicketWonItem::HexRgb(engine::Color color) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {color.r, color.g, color.b}) {
        // Clamping keeps v within 0 to 255, so both digit lookups stay inside DIGITS. A channel of
        // 0.5 gives 127.5, rounded to 128, which is 8 * 16 + 0 and so "80"; 1.2 is cut to 1 and
        // gives "FF". Alpha is left out.
        const auto v = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        hex += DIGITS[v / 16];
        hex += DIGITS[v % 16];
    }
    return hex;
}

std::string LuckyTicketWonItem::NumbersText(const std::vector<int32_t>& numbers, int32_t winRank,
                                            engine::Color wrongColor) {
    const std::string open = "<color=#" + HexRgb(wrongColor) + ">";
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            text += " - ";
        }
        const std::string number = std::to_string(numbers[i]);
        // The index is made signed because winRank can be -1; compared as unsigned, -1 would
        // become a huge value and no number would be coloured.
        text += static_cast<int64_t>(i) >= winRank ? open + number + "</color>" : number;
    }
    return text;
}

void LuckyTicketWonItem::SetData(const LuckyTicketService::LuckyTicket& ticket) {
    LuckyTicketData = ticket;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(ticket.name);
    }
    if (engine::RichText* numbers = _numberTicketText.Get()) {
        numbers->SetText(NumbersText(ticket.ticketNumbers, ticket.winRank, _wrongColor));
    }
    // The rank is part of the text key, so rank 2 reads "lucky_ticket_win_rank_2"; a new rank
    // needs its own language entry.
    if (engine::Text* rank = _winRankText.Get()) {
        rank->SetText(
            LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(ticket.winRank)));
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(DateTimeHelper::FromMillisecondsLocal(ticket.time).Format("dd/MM/yyyy"));
    }
    if (engine::Text* chip = _chipText.Get()) {
        chip->SetText(ChipHelper::FormatFullChip(ticket.chip));
    }
    // Set both ways, so a row filled again with a lower rank loses the top prize's background.
    if (engine::SceneObject* background = _winBackground.Get()) {
        background->SetActive(ticket.winRank == 0);
    }
}

void LuckyTicketWonItem::OnDestroy() {
    // No tween manager may be left while the engine shuts down.
    if (engine::Tweens::IsTweening(&GetTransform())) {
        engine::Tweens::Kill(&GetTransform());
    }
}

}  // namespace krvo
