/*
 * Both sorts reorder a caller's list of widget pointers and neither create nor destroy widgets.
 * The card sort reads each widget's card once, sorts the pairs and writes the widgets back. The
 * best-group sort loops: it turns the widgets still unplaced into cards, asks GroupCard for
 * combinations, and moves the widgets of the chosen one to the result. Nothing is kept between
 * calls.
 */
#include "rules/SortCardHelper.h"

#include <algorithm>
#include <string>

#include "rules/CardHelper.h"
#include "rules/GroupCard.h"

namespace krvo {

namespace {

const Card* CardOf(const rules::CardItem* widget) {
    return widget != nullptr ? widget->CardValue() : nullptr;
}

std::string NameOf(const rules::CardItem* widget) {
    return widget != nullptr ? widget->CardName() : std::string();
}

}  // namespace

int SortCardHelper::CompairGroupSortCard(const rules::CardItem* a, const rules::CardItem* b) {
    const Card* cardA = CardOf(a);
    const Card* cardB = CardOf(b);
    if (cardA == nullptr || cardB == nullptr) {
        return 0;
    }
    return CardHelper::CompairCard(*cardA, *cardB);
}

void SortCardHelper::SortForAZCard(std::vector<rules::CardItem*>& sourceCards) {
    // CompairGroupSortCard calls a widget without a card equal to every other, which is no
    // order a sort may be given. This total order agrees with it on widgets that show cards.
    struct Keyed {
        const Card* card;
        rules::CardItem* widget;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(sourceCards.size());
    // Each card is read once, before sorting, so every comparison sees the same value for a
    // widget.
    for (rules::CardItem* widget : sourceCards) {
        keyed.push_back({CardOf(widget), widget});
    }
    // For widgets X (no card), B, Y (no card), A with A below B, the result is A, B, X, Y. Two
    // widgets without a card compare as equal, and the stable sort keeps X before Y.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.card == nullptr || b.card == nullptr) {
            return a.card != nullptr && b.card == nullptr;
        }
        return CardHelper::CompairCard(*a.card, *b.card) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sourceCards[i] = keyed[i].widget;
    }
}

void SortCardHelper::SortForBestCard(std::vector<rules::CardItem*>& sourceCards) {
    // The work is done on a copy, so sourceCards stays untouched until the size check at the end.
    std::vector<rules::CardItem*> remaining = sourceCards;
    std::vector<rules::CardItem*> result;
    result.reserve(sourceCards.size());

    while (!remaining.empty()) {
        // The groups are built afresh on every pass, because the cards just taken may have
        // belonged to other combinations too.
        CardList cards = CardItemToCard(remaining);
        const GroupCard group(cards);
        GroupCard::CandidateList candidates = group.GetFourCombStraights(nullptr);
        if (candidates.empty()) {
            candidates = group.GetFourKinds();
        }
        if (candidates.empty()) {
            candidates = group.GetCombStraights(nullptr);
        }
        if (candidates.empty()) {
            candidates = group.GetStraights(nullptr);
        }
        if (candidates.empty()) {
            candidates = group.GetTriples();
        }
        if (candidates.empty()) {
            candidates = group.GetPairs();
        }
        if (candidates.empty()) {
            candidates = group.GetSingles();
        }
        // TakeCardItems also erases what it returns from remaining, and this is what brings the
        // loop to its end.
        const std::vector<rules::CardItem*> taken =
            candidates.empty() ? std::vector<rules::CardItem*>{}
                               : TakeCardItems(candidates.back(), remaining);
        // Only widgets without a card are left (or a widget changed its card meanwhile).
        if (taken.empty()) {
            // Remaining did not shrink on this pass, so without the break the loop would repeat it
            // forever.
            result.insert(result.end(), remaining.begin(), remaining.end());
            break;
        }
        result.insert(result.end(), taken.begin(), taken.end());
    }

    if (result.size() == sourceCards.size()) {
        sourceCards = std::move(result);
    }
}

CardList SortCardHelper::CardItemToCard(const std::vector<rules::CardItem*>& cards) {
    CardList result;
    result.reserve(cards.size());
    for (const rules::CardItem* widget : cards) {
        if (const Card* card = CardOf(widget); card != nullptr) {
            result.push_back(card);
        }
    }
    return result;
}

std::vector<rules::CardItem*> SortCardHelper::TakeCardItems(
    const CardList& cards, std::vector<rules::CardItem*>& sourceCards) {
    std::vector<rules::CardItem*> taken;
    for (const Card* card : cards) {
        // The index is tested before it is decremented, so the unsigned value stops at 0. With
        // widgets showing A, B, A and the card A, index 2 is taken and A, B stay.
        for (std::size_t i = sourceCards.size(); i-- > 0;) {
            if (NameOf(sourceCards[i]) == card->Name()) {
                taken.push_back(sourceCards[i]);
                sourceCards.erase(sourceCards.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return taken;
}

void SortCardHelper::RemoveMatch(std::vector<rules::CardItem*>& sources,
                                 const std::vector<rules::CardItem*>& matchs) {
    // Widgets are matched by pointer, not by card name, and match is never dereferenced. The two
    // lists must be different vectors, since erasing from sources would invalidate this loop.
    for (const rules::CardItem* match : matchs) {
        for (std::size_t i = sources.size(); i-- > 0;) {
            if (sources[i] == match) {
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

}  // namespace krvo
