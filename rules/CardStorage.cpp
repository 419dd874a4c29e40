#include "rules/CardStorage.h"

#include <array>
#include <cstddef>

namespace krvo {

namespace {

// Position in CardHelper::Ranks() of a rank character, or -1; the same for suits in
// CardHelper::Suits(). Tables: the client check decodes every selected name.
constexpr std::array<int8_t, 256> RankIndexTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    const char ranks[] = "A234567891JQK";
    for (int8_t i = 0; i < 13; ++i) {
        table[static_cast<unsigned char>(ranks[i])] = i;
    }
    return table;
}

constexpr std::array<int8_t, 256> SuitIndexTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    const char suits[] = "SCDH";
    for (int8_t i = 0; i < 4; ++i) {
        table[static_cast<unsigned char>(suits[i])] = i;
    }
    return table;
}

constexpr std::array<int8_t, 256> RANK_INDEX = RankIndexTable();
constexpr std::array<int8_t, 256> SUIT_INDEX = SuitIndexTable();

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
    const int rank = RANK_INDEX[static_cast<unsigned char>(cardName[0])];
    const int suit = SUIT_INDEX[static_cast<unsigned char>(cardName[1])];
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
