// What the rules read of a card widget of the table: the name of the card it shows. The
// table's card widget (krvo::CardItem) implements it, so the rules sort and suggest on the
// table's own widgets; the rules only reorder or select widgets in lists that the card view
// passes in, and never keep them beyond the call or object that was given them.
#pragma once

#include <string>

#include "rules/Card.h"
#include "rules/CardStorage.h"

namespace krvo::rules {

class CardItem {
public:
    virtual ~CardItem() = default;

    // The two-character name of the card shown; empty when the widget shows no card.
    [[nodiscard]] virtual std::string CardName() const = 0;

    // The deck card of CardName(), or null when the name is not a card.
    [[nodiscard]] const Card* CardValue() const {
        return CardStorage::Instance().GetCard(CardName());
    }

protected:
    CardItem() = default;
    CardItem(const CardItem&) = default;
    CardItem& operator=(const CardItem&) = default;
};

}  // namespace krvo::rules
