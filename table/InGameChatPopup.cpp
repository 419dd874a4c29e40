/*
 * Keeps the popup's rows in step with the table's chat: on opening it copies the stored lines into
 * rows, and afterwards each received line adds one more. Typed text goes the other way, from the
 * field to the table service; sending makes no row here, and one appears when the service reports
 * the line. Rows are clones of the template, and without the template or the list none are made.
 */
#include "table/InGameChatPopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "table/InGameChatPopupItem.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* InGameChatPopup::ShowPopup() {
    PopupController* popups = PopupController::Instance();
    return popups != nullptr ? popups->ShowPopup(std::string(NAME)) : nullptr;
}

void InGameChatPopup::SetParts(const Parts& parts) {
    _chatInputField = parts.chatInputField;
    _baseInGameChatPopupItem = parts.baseInGameChatPopupItem;
    _contain = parts.contain;
    _scrollRect = parts.scrollRect;
    _sendButton = parts.sendButton;
}

// Reads the rows from the list's children instead of keeping a list of its own, passing over
// inactive children and the template, even if that is active.
std::vector<InGameChatPopupItem*> InGameChatPopup::Rows() const {
    std::vector<InGameChatPopupItem*> rows;
    if (const engine::RectTransform* contain = _contain.Get()) {
        for (engine::SceneObject* child : contain->Object().Children()) {
            auto* row = child->GetComponent<InGameChatPopupItem>();
            if (row != nullptr && child->ActiveSelf() && row != _baseInGameChatPopupItem.Get()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

void InGameChatPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    for (const auto& line : TableService::Instance().Messages()) {
        AddRow(line);
    }
}

void InGameChatPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    const engine::Ref<InGameChatPopup> self(this);
    _subscriptions.Add(TableService::Instance().ReceivedInGameChatHandler.Subscribe(
        [self](const TableService::MessageInGameChatData& line) {
            if (InGameChatPopup* popup = self.Get()) {
                popup->AddRow(line);
            }
        }));
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([self] {
            if (InGameChatPopup* popup = self.Get()) {
                popup->Send();
            }
        }));
    }
    if (engine::InputField* input = _chatInputField.Get()) {
        _subscriptions.Add(input->OnEndEdit.Subscribe([self](const std::string&) {
            if (InGameChatPopup* popup = self.Get()) {
                popup->Send();
            }
        }));
    }
}

void InGameChatPopup::AddRow(const TableService::MessageInGameChatData& line) {
    const InGameChatPopupItem* base = _baseInGameChatPopupItem.Get();
    engine::RectTransform* contain = _contain.Get();
    if (base == nullptr || contain == nullptr) {
        return;
    }
    InGameChatPopupItem* row = EngineUtils::Clone(*base, &contain->Object());
    row->UpdateData(line);
    ScrollToBottom();
}

// Each row asks for its own scroll, so opening on 20 lines queues 20 delayed ones, which all set
// the same position. The popup may be gone when the delay ends, hence the second lookup.
void InGameChatPopup::ScrollToBottom() {
    const engine::Ref<InGameChatPopup> self(this);
    EngineUtils::RunDelay(
        *this,
        [self] {
            InGameChatPopup* popup = self.Get();
            engine::ScrollView* scroll = popup != nullptr ? popup->_scrollRect.Get() : nullptr;
            if (scroll != nullptr) {
                scroll->SetVerticalNormalizedPosition(0);
            }
        },
        SCROLL_DELAY);
}

// Reached from both the button and the end of editing. The field is cleared before sending, so if
// one press causes both, the second call finds no text and sends nothing.
void InGameChatPopup::Send() {
    engine::InputField* input = _chatInputField.Get();
    if (input == nullptr || input->GetText().empty()) {
        return;
    }
    const std::string text = input->GetText();
    input->SetText("");
    TableService& tables = TableService::Instance();
    tables.SendMessage(text, tables.GetAllAccountIdOnTable(), {}, {});
}

}  // namespace krvo
