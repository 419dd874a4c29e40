// The agency's history popup: a loading mark while "agency_transaction_get" is under way, then
// one line per record in the reply's order (copies of the line template beside it), or the
// no-data mark for an empty history. A failed load leaves the loading mark and no lines.
// Main thread only; the popup controller owns it, its widgets are the template's.
#pragma once

#include <string_view>
#include <vector>

#include "economy/AgencyService.h"
#include "economy/AgencyTransactionItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class AgencyTransactionsPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "AgencyTransactionsPopup";

    static AgencyTransactionsPopup* ShowPopup();
    static void HidePopup();

    // The lines shown, in order.
    [[nodiscard]] std::vector<AgencyTransactionItem*> Items() const;

    // What the template sets.
    void SetParts(engine::SceneObject* loading, engine::SceneObject* noData,
                  AgencyTransactionItem* baseItem) {
        _loadingObject = loading;
        _noDataObject = noData;
        _baseAgencyTransactionItem = baseItem;
    }

protected:
    void OnCreate() override;
    void OnShow(const PopupData& data) override;

private:
    void ShowLines(const std::vector<AgencyService::TransactionData>& rows);

    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<AgencyTransactionItem> _baseAgencyTransactionItem;
    std::vector<engine::Ref<AgencyTransactionItem>> _items;
};

}  // namespace krvo
