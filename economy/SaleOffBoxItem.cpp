/*
 * Fills a pack's sale label and countdown, and formats the percentage text.
 */
#include "economy/SaleOffBoxItem.h"

#include <cmath>
#include <cstdio>

namespace krvo {

std::string SaleOffBoxItem::PercentText(float percent) {
    float scaled = percent * 100.0f;
    // Catches NaN, infinity and a product that overflowed, which would otherwise print as "nan" or
    // "inf".
    if (!std::isfinite(scaled))
        return "0%";
    // At most 7 significant digits, as a 32-bit float is written.
    char text[32];
    // The g format drops trailing zeros: 0.125 becomes 12.5 and prints "12.5%".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(scaled));
    return std::string(text) + "%";
}

void SaleOffBoxItem::UpdateData(const ShopService::SaleOffData& sale) {
    if (engine::Text* text = _percentText.Get())
        text->SetText(PercentText(sale.percent));
    if (TimeBox* time = _timeBox.Get())
        time->UpdateDataMilliseconds(sale.remainTime);
}

}  // namespace krvo
