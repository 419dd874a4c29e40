// One row of an account's transactions: when, the signed amount, the balance after, the
// currency and the log text. Main thread only; the popup's list owns the row's object.
#pragma once

#include "admin/BO_AdminService.h"
#include "admin/BO_TransactionCurrencyBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BO_TransactionItem : public engine::Component {
public:
    void SetData(const BO_AdminService::Transaction& transaction);

    // What the template sets.
    void SetParts(engine::Text* date, BO_TransactionCurrencyBox* change, engine::Text* current,
                  engine::Text* type, engine::Text* log) {
        _dateText = date;
        _currencyChangeBox = change;
        _currentText = current;
        _typeText = type;
        _logText = log;
    }

private:
    engine::Ref<engine::Text> _dateText;
    engine::Ref<BO_TransactionCurrencyBox> _currencyChangeBox;
    engine::Ref<engine::Text> _currentText;
    engine::Ref<engine::Text> _typeText;
    engine::Ref<engine::Text> _logText;
};

}  // namespace krvo
