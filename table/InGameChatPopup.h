// The table chat popup: the table's last lines (oldest first) and each new one as a row,
// scrolled to the bottom a moment later, and a field whose text is sent to the table.
// Main thread only; the popup controller owns it, and it owns its rows.
#pragma once

#include <string_view>
#include <vector>

#include "backend/TableService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "table/InGameChatPopupItem.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class InGameChatPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view NAME = "InGameChatPopup";
    static constexpr float SCROLL_DELAY = 0.1f;

    // Null when no popup controller is there.
    static BasePopup* ShowPopup();

    // What the template sets; the row template is a hidden child of the template.
    struct Parts {
        engine::InputField* chatInputField = nullptr;
        InGameChatPopupItem* baseInGameChatPopupItem = nullptr;
        engine::RectTransform* contain = nullptr;
        engine::ScrollView* scrollRect = nullptr;
        engine::Button* sendButton = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] std::vector<InGameChatPopupItem*> Rows() const;

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void AddRow(const TableService::MessageInGameChatData& line);
    void ScrollToBottom();
    void Send();

    engine::Ref<engine::InputField> _chatInputField;
    engine::Ref<InGameChatPopupItem> _baseInGameChatPopupItem;
    engine::Ref<engine::RectTransform> _contain;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<engine::Button> _sendButton;
};

}  // namespace krvo
