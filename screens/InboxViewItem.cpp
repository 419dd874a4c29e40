#include "screens/InboxViewItem.h"

#include "backend/AccountBulkJob.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/InboxDetailPopup.h"

namespace krvo {

void InboxViewItem::SetParts(const Parts& parts) {
    _background = parts.background;
    _titleText = parts.title;
    _dateText = parts.date;
    _fromText = parts.from;
    _unreadObject = parts.unread;
    _claimedObject = parts.claimed;
    _openButton = parts.open;
}

std::string InboxViewItem::DateText(int64_t when) {
    return engine::text::ReplaceAll(
        LanguageManager::Get("inbox_date"), "[DATE]",
        DateTimeHelper::FromMillisecondsLocal(when).Format("HH:mm dd/MM/yyyy"));
}

void InboxViewItem::ShowSender(engine::Text& label, const std::string& fromId) {
    const std::string line = LanguageManager::Get("inbox_from");
    if (fromId == InboxService::ADMIN) {
        label.SetText(engine::text::ReplaceAll(line, "[FROM]", LanguageManager::Get("admin")));
        return;
    }
    if (fromId.empty()) {
        label.SetText("");
        return;
    }
    label.SetText("...");
    AccountBulkJob* accounts = AccountBulkJob::Instance();
    if (accounts == nullptr) {
        return;
    }
    engine::Ref<engine::Text> alive(&label);
    accounts->GetAccount(
        fromId,
        [alive, line](const Account& account) {
            if (engine::Text* text = alive.Get()) {
                text->SetText(engine::text::ReplaceAll(line, "[FROM]", account.name));
            }
        },
        {});
}

void InboxViewItem::SetData(const InboxService::InboxPtr& inbox) {
    _inbox = inbox;
    if (!inbox) {
        return;
    }
    if (engine::Image* background = _background.Get()) {
        background->SetColor(Object().SiblingIndex() % 2 == 1 ? color2 : color1);
    }
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(inbox->title);
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(DateText(inbox->when));
    }
    if (engine::Text* from = _fromText.Get()) {
        ShowSender(*from, inbox->fromId);
    }
    ShowStatus();
}

void InboxViewItem::ShowStatus() {
    if (!_inbox) {
        return;
    }
    if (engine::SceneObject* unread = _unreadObject.Get()) {
        unread->SetActive(!_inbox->isRead);
    }
    if (engine::SceneObject* claimed = _claimedObject.Get()) {
        claimed->SetActive(_inbox->isClaim);
    }
}

void InboxViewItem::OnAddEvent() {
    InboxService& service = InboxService::Instance();
    auto refresh = [this](const InboxService::InboxPtr&) {
        ShowStatus();
    };
    _subscriptions.Add(service.OnInboxReadUpdateHandler.Subscribe(refresh));
    _subscriptions.Add(service.OnInboxClaimUpdateHandler.Subscribe(refresh));
    ShowStatus();
    if (engine::Button* open = _openButton.Get()) {
        _subscriptions.Add(open->OnClick.Subscribe([this] {
            if (_inbox) {
                InboxDetailPopup::ShowPopup(_inbox);
            }
        }));
    }
}

}  // namespace krvo
