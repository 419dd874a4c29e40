/*
 * Fills one transaction's amount and currency icon: both icons are switched off before the type
 * picks at most one, so a box given new data keeps no old icon, and an unknown type shows none.
 */
#include "admin/BO_TransactionCurrencyBox.h"

#include "foundation/NumberFormat.h"

namespace krvo {

// 1500 gets a "+"; 0 and losses go out as N0 writes them.
std::string BO_TransactionCurrencyBox::AmountText(int64_t amount) {
    return amount >= 1 ? "+" + NumberFormat::N0(amount) : NumberFormat::N0(amount);
}

void BO_TransactionCurrencyBox::SetData(const std::string& type, int64_t amount) {
    if (engine::Text* text = _currencyText.Get()) {
        text->SetText(AmountText(amount));
        text->SetColor(amount >= 1 ? _addColor : _subColor);
    }
    engine::SceneObject* chip = _chipNode.Get();
    engine::SceneObject* gem = _gemNode.Get();
    if (chip != nullptr) {
        chip->SetActive(false);
    }
    if (gem != nullptr) {
        gem->SetActive(false);
    }
    if (type == "CHIP" && chip != nullptr) {
        chip->SetActive(true);
    } else if (type == "GEM" && gem != nullptr) {
        gem->SetActive(true);
    }
}

}  // namespace krvo
