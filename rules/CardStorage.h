// The one deck of the game: owns the 52 card objects and turns card names back into them.
// Created on first use and kept for the whole process. Main thread only: the shuffled list
// is the one mutable part. Returned cards live as long as the process.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "rules/CardHelper.h"

namespace krvo {

class CardStorage {
public:
    static constexpr int32_t NUMBER_RANK = 13;
    static constexpr int32_t NUMBER_SUIT = 4;

    [[nodiscard]] static CardStorage& Instance();
    // The Three of Spades of the deck.
    [[nodiscard]] static const Card* ThreeSpade();

    CardStorage(const CardStorage&) = delete;
    CardStorage& operator=(const CardStorage&) = delete;

    // The deck card whose name is exactly cardName (case-sensitive), or null.
    [[nodiscard]] const Card* GetCard(std::string_view cardName) const;
    // The deck card of each name, in the order given. Conversion stops at the first name that
    // names no card: the cards before it are returned and the rest is dropped.
    [[nodiscard]] CardList GetCards(std::span<const std::string> cardNames) const;
    // Reorders the dealing list in place (CardHelper::Shuffle, drawing from engine::Random)
    // and returns that same list; the next call reorders it again.
    CardList& GetShuffleCard();
    CardList& GetShuffleCard(const CardHelper::RandomIndex& random);

    // The 52 cards in creation order: AS, AC, AD, AH, 2S, ..., KD, KH.
    [[nodiscard]] const CardList& Desk() const { return _desk; }

private:
    CardStorage();

    std::vector<std::unique_ptr<const Card>> _owned;
    CardList _desk;
    CardList _randomCards;
    const Card* _threeSpade = nullptr;
};

}  // namespace krvo
