// Reorders the player's card widgets at the table: by card (rank, then suit) or by best
// groups (the strongest combinations first). Works in place on the widget list the card view
// passes in and keeps nothing. Stateless; main thread.
#pragma once

#include <vector>

#include "rules/Card.h"
#include "rules/CardItem.h"

namespace krvo {

class SortCardHelper {
public:
    SortCardHelper() = default;

    // Ascending by CardHelper::CompairCard; widgets that show no card go last, in their order.
    static void SortForAZCard(std::vector<rules::CardItem*>& sourceCards);
    // 0 when either widget shows no card, else CardHelper::CompairCard of their cards.
    [[nodiscard]] static int CompairGroupSortCard(const rules::CardItem* a,
                                                  const rules::CardItem* b);

    // Repeatedly takes, from the widgets not yet placed, the strongest candidate of the first
    // kind the hand still holds, in the order four-pair-or-longer combs, Fours, combs,
    // straights, triples, pairs, singles. Widgets that show no card go last. The list is
    // replaced only when no widget was lost.
    static void SortForBestCard(std::vector<rules::CardItem*>& sourceCards);

    // The deck card of each widget, in order; widgets that show no card are left out.
    [[nodiscard]] static CardList CardItemToCard(const std::vector<rules::CardItem*>& cards);
    // For each card in order: the last widget of sourceCards that shows it is removed from
    // sourceCards and appended to the result; a card without widget is skipped.
    [[nodiscard]] static std::vector<rules::CardItem*> TakeCardItems(
        const CardList& cards, std::vector<rules::CardItem*>& sourceCards);
    // For each widget of matchs, removes the last occurrence of that same widget from sources.
    static void RemoveMatch(std::vector<rules::CardItem*>& sources,
                            const std::vector<rules::CardItem*>& matchs);
};

}  // namespace krvo
