/*
 * Builds the card's two-part name once, at construction, from CardHelper's name tables.
 */
#include "rules/Card.h"

#include "rules/CardHelper.h"

namespace krvo {

Card::Card(CardRank rank, CardSuit suit) : _rank(rank), _suit(suit) {
    _name.append(CardHelper::NameOfCardRank(rank));
    _name.append(CardHelper::NameOfCardSuit(suit));
}

}  // namespace krvo
