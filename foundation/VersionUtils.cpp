/*
 * CompareVersion splits both texts at the dots and walks the pieces from the left; the first pair
 * that differs decides. PieceValue turns a piece into a number, and CompareTexts takes over when a
 * side is absent or empty. NewVersion only tests the result for 1.
 */
#include "foundation/VersionUtils.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/engine/Text.h"

namespace krvo {
namespace {

// A whole number as the platform's integer parse reads it: surrounding white space and a
// leading sign allowed, 32-bit range; anything else reads as 0.
int64_t PieceValue(std::string_view piece) {
    const auto isSpace = [](char c) {
        return c == ' ' || (c >= '\t' && c <= '\r');
    };
    while (!piece.empty() && isSpace(piece.front())) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && isSpace(piece.back())) {
        piece.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so the plus is removed here. "+-5" keeps its
    // plus, fails to parse and reads as 0.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') {
        piece.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing stops at the first character that does not fit, so the end must be checked too:
    // "10b" would otherwise read as 10. A number beyond 32 bits, such as 3000000000, sets error
    // and also reads as 0.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
        return 0;
    }
    return value;
}

// Plain text order, where an absent text comes before every text.
int32_t CompareTexts(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b) {
        return a.has_value() == b.has_value() ? 0 : (a ? 1 : -1);
    }
    const int order = a->compare(*b);
    // compare may return any positive or negative number; it is reduced to 1 or -1 because
    // NewVersion tests for exactly 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

int32_t VersionUtils::CompareVersion(std::optional<std::string_view> newVersion,
                                     std::optional<std::string_view> oldVersion) {
    // An empty text is thus lower than "0", though piece by piece the two would be equal.
    if (!newVersion || !oldVersion || newVersion->empty() || oldVersion->empty()) {
        return CompareTexts(newVersion, oldVersion);
    }
    const std::vector<std::string> newPieces = engine::text::Split(*newVersion, '.');
    const std::vector<std::string> oldPieces = engine::text::Split(*oldVersion, '.');
    const size_t count = std::max(newPieces.size(), oldPieces.size());
    for (size_t i = 0; i < count; ++i) {
        // The shorter version is filled up with zeros: "1.2" against "1.2.1" ties on 1 and 2, then
        // compares 0 with 1 and gives -1.
        const int64_t newValue = i < newPieces.size() ? PieceValue(newPieces[i]) : 0;
        const int64_t oldValue = i < oldPieces.size() ? PieceValue(oldPieces[i]) : 0;
        if (newValue > oldValue) {
            return 1;
        }
        if (newValue < oldValue) {
            return -1;
        }
    }
    return 0;
}

bool VersionUtils::NewVersion(std::optional<std::string_view> newVersion,
                              std::optional<std::string_view> oldVersion) {
    return CompareVersion(newVersion, oldVersion) == 1;
}

}  // namespace krvo
