/*
 * Writes a chat line into a row's two texts, skipping a text the template did not set.
 */
#include "table/InGameChatPopupItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace krvo {

namespace {

int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string InGameChatPopupItem::Markup(engine::Color nameColor, const std::string& who,
                                        const std::string& message) {
    // Six digits and the terminator take 7 of the 8 bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(nameColor.r), Channel(nameColor.g),
                  Channel(nameColor.b));
    return std::string("<color=#") + hex + ">" + engine::RichText::Escape(who) + ":</color> " +
           engine::RichText::Escape(message);
}

void InGameChatPopupItem::UpdateData(const TableService::MessageInGameChatData& line) {
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(line.who);
    }
    if (engine::RichText* content = _contentText.Get()) {
        content->SetText(Markup(_nameColor, line.who, line.message));
    }
}

}  // namespace krvo
