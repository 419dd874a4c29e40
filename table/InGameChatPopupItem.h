// One row of the table chat popup: the sender's name, and the line with the name in the row's
// colour. Outside texts are escaped before they meet the markup. The popup owns its rows.
// Main thread only.
#pragma once

#include <string>

#include "backend/TableService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class InGameChatPopupItem : public BaseView {
public:
    // What the template sets.
    void SetParts(engine::Text* name, engine::RichText* content, engine::Color nameColor) {
        _nameText = name;
        _contentText = content;
        _nameColor = nameColor;
    }

    void UpdateData(const TableService::MessageInGameChatData& line);
    // "<color=#RRGGBB>who:</color> message", both escaped.
    [[nodiscard]] static std::string Markup(engine::Color nameColor, const std::string& who,
                                            const std::string& message);
    [[nodiscard]] const engine::RichText* Content() const { return _contentText.Get(); }

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::RichText> _contentText;
    engine::Color _nameColor{1, 1, 1, 1};
};

}  // namespace krvo
