#include "screens/InboxDetailView.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/InboxViewItem.h"
#include "ui/boxes/ListPackageBox.h"

namespace krvo {

void InboxDetailView::SetParts(const Parts& parts) {
    _titleText = parts.title;
    _dateText = parts.date;
    _fromText = parts.from;
    _messageText = parts.message;
    _listPackageBox = parts.packages;
    _claimedObject = parts.claimed;
    _claimButton = parts.claim;
}

void InboxDetailView::SetData(const InboxService::InboxPtr& inbox) {
    _inbox = inbox;
    if (!inbox) {
        return;
    }
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(inbox->title);
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(InboxViewItem::DateText(inbox->when));
    }
    if (engine::Text* message = _messageText.Get()) {
        message->SetText(inbox->message);
    }
    if (ListPackageBox* packages = _listPackageBox.Get()) {
        const bool any = !inbox->packages.empty();
        packages->Object().SetActive(any);
        if (any) {
            packages->SetData(inbox->packages);
        }
    }
    ShowStatus();
    if (engine::Text* from = _fromText.Get()) {
        InboxViewItem::ShowSender(*from, inbox->fromId);
    }
    InboxService::Instance().SetRead(inbox->id, {}, {});
}

void InboxDetailView::ShowStatus() {
    if (engine::SceneObject* claimed = _claimedObject.Get(); claimed && _inbox) {
        claimed->SetActive(_inbox->isClaim);
    }
}

void InboxDetailView::OnAddEvent() {
    InboxService& service = InboxService::Instance();
    auto refresh = [this](const InboxService::InboxPtr&) {
        ShowStatus();
    };
    _subscriptions.Add(service.OnInboxReadUpdateHandler.Subscribe(refresh));
    _subscriptions.Add(service.OnInboxClaimUpdateHandler.Subscribe(refresh));
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { Claim(); }));
    }
}

void InboxDetailView::Claim() {
    if (!_inbox || _inbox->isClaim) {
        return;
    }
    engine::Ref<ListPackageBox> packages = _listPackageBox;
    InboxService::Instance().Claim(_inbox->id,
                                   [packages](const std::vector<PackageData>&) {
                                       if (ListPackageBox* box = packages.Get()) {
                                           box->EffectClaim();
                                       }
                                   },
                                   {});
}

}  // namespace krvo
