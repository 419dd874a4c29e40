// Short forms for tests: card lists and name lists written as "3S 4D 5C".
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/CardStorage.h"

namespace krvo::test {

inline std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string name; in >> name;) {
        names.push_back(name);
    }
    return names;
}

// Deck cards; every name must be a card.
inline CardList Cards(const std::string& text) {
    CardList cards;
    for (const std::string& name : Names(text)) {
        const Card* card = CardStorage::Instance().GetCard(name);
        EXPECT_NE(card, nullptr) << "not a card: " << name;
        if (card != nullptr) {
            cards.push_back(card);
        }
    }
    return cards;
}

inline const Card& C(const std::string& name) {
    const Card* card = CardStorage::Instance().GetCard(name);
    if (card == nullptr) {
        throw std::invalid_argument("not a card: " + name);
    }
    return *card;
}

// "3S 4D 5C" for a list of cards, in list order.
inline std::string Text(const CardList& cards) {
    std::string text;
    for (const Card* card : cards) {
        if (!text.empty()) {
            text += " ";
        }
        text += card->Name();
    }
    return text;
}

inline std::string Text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += " ";
        }
        text += name;
    }
    return text;
}

inline std::string Text(const std::vector<CardList>& candidates) {
    std::string text;
    for (const CardList& candidate : candidates) {
        if (!text.empty()) {
            text += " | ";
        }
        text += Text(candidate);
    }
    return text;
}

}  // namespace krvo::test
