/*
 * Spreads one transaction over the row's parts, skipping each part whose Ref is empty so that the
 * others are still filled.
 */
#include "admin/BO_TransactionItem.h"

#include "admin/BO_TransactionCurrencyBox.h"
#include "foundation/DateTime.h"
#include "foundation/NumberFormat.h"

namespace krvo {

void BO_TransactionItem::SetData(const BO_AdminService::Transaction& transaction) {
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(
            DateTime(transaction.when, DateTimeKind::Local).Format("dd/MM/yyyy HH:mm:ss"));
    }
    if (BO_TransactionCurrencyBox* change = _currencyChangeBox.Get()) {
        // The type goes along because it picks the icon; the box adds the sign and colour.
        change->SetData(transaction.type, transaction.currencyChange);
    }
    if (engine::Text* current = _currentText.Get()) {
        // A balance, not a change, so it never gets a "+".
        current->SetText(NumberFormat::N0(transaction.currency));
    }
    if (engine::Text* type = _typeText.Get()) {
        type->SetText(transaction.type);
    }
    if (engine::Text* log = _logText.Get()) {
        log->SetText(transaction.log);
    }
}

}  // namespace krvo
