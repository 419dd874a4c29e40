#include "rules/CardStorage.h"

#include <cstddef>

namespace krvo {

namespace {

// Position in CardHelper::Ranks() of a rank character, or -1.
int RankIndexOf(char c) {
    switch (c) {
        case 'A':
            return 0;
        case '2':
            return 1;
        case '3':
            return 2;
        case '4':
            return 3;
        case '5':
            return 4;
        case '6':
            return 5;
        case '7':
            return 6;
        case '8':
            return 7;
        case '9':
            return 8;
        case '1':
            return 9;
        case 'J':
            return 10;
        case 'Q':
            return 11;
        case 'K':
            return 12;
        default:
            return -1;
    }
}

int SuitIndexOf(char c) {
    switch (c) {
        case 'S':
            return 0;
        case 'C':
            return 1;
        case 'D':
            return 2;
        case 'H':
            return 3;
        default:
            return -1;
    }
}

}  // namespace

CardStorage& CardStorage::Instance() {
    static CardStorage instance;
    return instance;
}

const Card* CardStorage::ThreeSpade() {
    return Instance()._threeSpade;
}

CardStorage::CardStorage() {
    _owned.reserve(NUMBER_RANK * NUMBER_SUIT);
    _desk.reserve(NUMBER_RANK * NUMBER_SUIT);
    for (CardRank rank : CardHelper::Ranks()) {
        for (CardSuit suit : CardHelper::Suits()) {
            _owned.push_back(std::make_unique<const Card>(rank, suit));
            const Card* card = _owned.back().get();
            _desk.push_back(card);
            if (rank == CardRank::Three && suit == CardSuit::Spade) {
                _threeSpade = card;
            }
        }
    }
    _randomCards = _desk;
}

const Card* CardStorage::GetCard(std::string_view cardName) const {
    // Names are unique and laid out rank-major in _desk, so decoding the two characters finds
    // the same card as a search of the deck would, without comparing 52 strings.
    if (cardName.size() != 2) {
        return nullptr;
    }
    const int rank = RankIndexOf(cardName[0]);
    const int suit = SuitIndexOf(cardName[1]);
    if (rank < 0 || suit < 0) {
        return nullptr;
    }
    return _desk[static_cast<std::size_t>(rank * NUMBER_SUIT + suit)];
}

CardList CardStorage::GetCards(std::span<const std::string> cardNames) const {
    CardList cards;
    cards.reserve(cardNames.size());
    for (const std::string& name : cardNames) {
        const Card* card = GetCard(name);
        if (card == nullptr) {
            break;
        }
        cards.push_back(card);
    }
    return cards;
}

CardList& CardStorage::GetShuffleCard() {
    CardHelper::Shuffle(_randomCards);
    return _randomCards;
}

CardList& CardStorage::GetShuffleCard(const CardHelper::RandomIndex& random) {
    CardHelper::Shuffle(_randomCards, random);
    return _randomCards;
}

}  // namespace krvo
