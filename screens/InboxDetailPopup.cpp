#include "screens/InboxDetailPopup.h"

#include <string>

#include "platform/engine/Args.h"
#include "screens/InboxDetailView.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* InboxDetailPopup::ShowPopup(const InboxService::InboxPtr& inbox) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    engine::Args args;
    args.Set("inbox", inbox);
    return controller->ShowPopup(std::string(INBOX_DETAIL_POPUP), PopupData(std::move(args)), 0.3f);
}

void InboxDetailPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(INBOX_DETAIL_POPUP);
    }
}

void InboxDetailPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (const engine::Args* args = Table(data)) {
        _inbox = args->Get<InboxService::InboxPtr>("inbox");
    }
    if (InboxDetailView* view = _inboxDetailView.Get()) {
        view->SetData(_inbox);
    }
}

}  // namespace krvo
