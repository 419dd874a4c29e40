/*
 * Fills the agency's labels by putting account values into translated sentences. SetParts has to
 * come first; SetData then fetches each sentence by key, swaps its bracketed mark for the value
 * and writes the result. Each widget is tested on its own, so a missing one leaves the others
 * filled.
 */
#include "economy/AgencyInfoBox.h"

#include <cmath>

#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Text.h"

namespace krvo {
namespace {

std::string Filled(std::string_view key, std::string_view mark, const std::string& value) {
    return engine::text::ReplaceAll(LanguageManager::Get(key), mark, value);
}

}  // namespace

std::string AgencyInfoBox::P0(float rate) {
    // Widened to double before the product: 0.05f times 100 is about 5.00000007, which rounds to
    // 5.
    const double percent = std::round(static_cast<double>(rate) * 100.0);
    // NaN and infinity survive the rounding, so one test here catches both.
    if (!std::isfinite(percent))
        return "0%";
    return NumberFormat::N0(percent) + "%";
}

void AgencyInfoBox::SetParts(const AgencyInfoBoxParts& parts) {
    _nameText = parts.nameText;
    _levelText = parts.levelText;
    _bonusText = parts.bonusText;
    _numberTransferAgencyText = parts.numberTransferAgencyText;
    _idBox = parts.idBox;
}

void AgencyInfoBox::SetData(const Account& account) {
    if (engine::Text* name = _nameText.Get())
        name->SetText(Filled("agency_name", "[NAME]", account.name));
    if (engine::Text* level = _levelText.Get())
        level->SetText(
            Filled("agency_level", "[LEVEL]", std::to_string(account.agency.levelAgency)));
    if (engine::Text* bonus = _bonusText.Get())
        bonus->SetText(Filled("agency_bonus", "[BONUS]", P0(account.agency.bonusAgency)));
    if (engine::Text* number = _numberTransferAgencyText.Get())
        number->SetText(
            Filled("agency_number_transfer_agency", "[NUMBER]",
                   NumberFormat::N0(static_cast<double>(account.agency.numberTransferAgency))));
    if (IdBox* id = _idBox.Get())
        id->UpdateData(account.Id());
}

}  // namespace krvo
