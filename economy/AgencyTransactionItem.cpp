/*
 * Formats one history record and writes it to the line's widgets. SetParts comes first, and
 * SetData passes over any widget that is absent. Each call sets both icons on or off, so a line
 * can be filled again with a record of another type.
 */
#include "economy/AgencyTransactionItem.h"

#include <ctime>

#include "foundation/NumberFormat.h"
#include "platform/engine/Clock.h"

namespace krvo {

std::string AgencyTransactionItem::DateText(int64_t whenMs) {
    const std::tm local = engine::Clock::ToLocal(whenMs);
    char text[32];
    // A four-digit year makes 19 characters, well within the 32. If the text did not fit, strftime
    // would return 0 and the result would be empty.
    const size_t length = std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return std::string(text, length);
}

std::string AgencyTransactionItem::ChangeText(int64_t change) {
    return (change > 0 ? "+" : "") + NumberFormat::N0(change);
}

void AgencyTransactionItem::SetParts(const AgencyTransactionItemParts& parts) {
    _dateText = parts.dateText;
    _currecyText = parts.currecyText;
    _currecyChangeText = parts.currecyChangeText;
    _logText = parts.logText;
    _chipIconObj = parts.chipIconObj;
    _gemIconObj = parts.gemIconObj;
}

void AgencyTransactionItem::SetData(const AgencyService::TransactionData& data) {
    if (engine::Text* date = _dateText.Get())
        date->SetText(DateText(data.when));
    if (engine::Text* currency = _currecyText.Get())
        currency->SetText(NumberFormat::N0(data.currency));
    if (engine::Text* change = _currecyChangeText.Get())
        change->SetText(ChangeText(data.currencyChange));
    if (engine::Text* log = _logText.Get())
        log->SetText(data.log);
    // The match is exact, case included: "chip" would light neither icon.
    if (engine::SceneObject* chip = _chipIconObj.Get())
        chip->SetActive(data.type == "CHIP");
    if (engine::SceneObject* gem = _gemIconObj.Get())
        gem->SetActive(data.type == "GEM");
}

}  // namespace krvo
