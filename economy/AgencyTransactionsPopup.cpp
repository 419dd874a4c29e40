/*
 * Opens the agency's history popup and fills it once the reply arrives. OnCreate switches off the
 * marks and the line template, OnShow turns on the loading mark and sends the request, and
 * ShowLines replaces that mark with lines. The template is never filled itself; it stays the
 * source of the copies kept in _items.
 */
#include "economy/AgencyTransactionsPopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "ui/popups/PopupController.h"

namespace krvo {

AgencyTransactionsPopup* AgencyTransactionsPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr)
        return nullptr;
    // The cast gives null when the controller returns null or a popup of another type, so callers
    // must test the result.
    return dynamic_cast<AgencyTransactionsPopup*>(controller->ShowPopup(
        std::string(NAME_POPUP), engine::Args(), PopupController::DEFAULT_DELAY));
}

void AgencyTransactionsPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance())
        controller->HidePopup(NAME_POPUP);
}

void AgencyTransactionsPopup::OnCreate() {
    BasePopup::OnCreate();
    for (engine::SceneObject* object :
         {_loadingObject.Get(), _noDataObject.Get(),
          _baseAgencyTransactionItem ? &_baseAgencyTransactionItem->Object() : nullptr})
        if (object != nullptr)
            object->SetActive(false);
}

void AgencyTransactionsPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(true);
    // The reply can arrive after the popup is gone, so the handler captures a Ref and does nothing
    // once that gives null.
    engine::Ref<AgencyTransactionsPopup> self(this);
    AgencyService::Intance().GetTransaction(
        [self](const std::vector<AgencyService::TransactionData>& rows) {
            if (AgencyTransactionsPopup* popup = self.Get())
                popup->ShowLines(rows);
        },
        {});
}

void AgencyTransactionsPopup::ShowLines(const std::vector<AgencyService::TransactionData>& rows) {
    if (engine::SceneObject* noData = _noDataObject.Get())
        noData->SetActive(rows.empty());
    if (AgencyTransactionItem* base = _baseAgencyTransactionItem.Get()) {
        for (const AgencyService::TransactionData& row : rows) {
            AgencyTransactionItem* line = EngineUtils::Clone(*base);
            line->SetData(row);
            _items.emplace_back(line);
        }
    }
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(false);
}

// Lines whose Ref gives null are left out, so the result can be shorter than _items.
std::vector<AgencyTransactionItem*> AgencyTransactionsPopup::Items() const {
    std::vector<AgencyTransactionItem*> shown;
    for (const auto& item : _items)
        if (AgencyTransactionItem* line = item.Get())
            shown.push_back(line);
    return shown;
}

}  // namespace krvo
