/*
 * Picks a short or full form by comparing the amount with one million and one billion, and leaves
 * digit grouping to NumberFormat and the unit words to LanguageManager.
 */
#include "foundation/ChipHelper.h"

#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"

namespace krvo {

namespace {

constexpr int64_t kBillion = 1'000'000'000;
constexpr int64_t kMillion = 1'000'000;

std::string Billions(int64_t chip) {
    int64_t billions = chip / kBillion;
    // Cuts off, never rounds: 2,999,999,999 gives 2 and 999.
    int64_t millions = (chip % kBillion) / kMillion;
    std::string text = NumberFormat::N0(billions) + " " + LanguageManager::Get("BILLION") + " ";
    if (millions == 0) {
        return text;
    }
    if (millions >= 100) {
        return text + std::to_string(millions);
    }
    // Pads by hand to three digits: 1,050,000,000 leaves 50 here and ends in "050"; 7 would end in
    // "007".
    if (millions >= 10) {
        return text + "0" + std::to_string(millions);
    }
    return text + "00" + std::to_string(millions);
}

}  // namespace

std::string ChipHelper::FormatChip(int64_t chip) {
    // Negative amounts also end here, so Billions only gets values from one billion up.
    if (chip < kBillion) {
        return NumberFormat::N0(chip);
    }
    return Billions(chip);
}

std::string ChipHelper::FormatChip3(int64_t chip) {
    if (chip >= kBillion) {
        return Billions(chip);
    }
    if (chip >= kMillion) {
        return NumberFormat::N0(chip / kMillion) + " " + LanguageManager::Get("MILLION") + " ";
    }
    return NumberFormat::N0(chip);
}

std::string ChipHelper::FormatFullChip(int64_t chip) {
    return NumberFormat::N0(chip);
}

std::string ChipHelper::FormatGem(int64_t gem) {
    return NumberFormat::N0(gem);
}

}  // namespace krvo
