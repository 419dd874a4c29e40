/*
 * The whole search runs in the constructor, and the accessors only read its outcome. Both public
 * constructors delegate to the private one, which looks up the last play's cards, groups the hand
 * and stores one suggestion. Suggest chooses the candidate lists by the last play's kind, First
 * scans them in order, and Beats and HoldsRequired decide whether a candidate will do.
 */
#include "rules/VaildCard.h"

#include <utility>

#include "platform/engine/Error.h"

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"

namespace krvo {

namespace {

CardList CardsOfWidgets(const std::vector<rules::CardItem*>& widgets) {
    CardList cards;
    cards.reserve(widgets.size());
    for (const rules::CardItem* widget : widgets) {
        const Card* card = widget != nullptr ? widget->CardValue() : nullptr;
        if (card != nullptr) {
            cards.push_back(card);
        }
    }
    return cards;
}

}  // namespace

// Whether a card is required travels apart from the card itself: a null card alone could mean
// either that nothing is required or that the required widget shows no card.
VaildCard::VaildCard(const std::vector<rules::CardItem*>& cards, const rules::CardItem* requireCard,
                     HandCardType lastHandType, std::span<const std::string> lastCard)
    : VaildCard(CardsOfWidgets(cards), requireCard != nullptr,
                requireCard != nullptr ? requireCard->CardValue() : nullptr, lastHandType, lastCard,
                &cards) {}

// The null widget list marks the object as built from names, which makes SuggestCards and
// ValidCards throw.
VaildCard::VaildCard(std::span<const std::string> cards, HandCardType lastHandType,
                     std::span<const std::string> lastCards)
    : VaildCard(CardStorage::Instance().GetCards(cards), false, nullptr, lastHandType, lastCards,
                nullptr) {}

// Members are initialised in the order the class declares them, so _cards must stay declared
// before _groupCard, which is built from it. The parameter cards has been moved from by then.
VaildCard::VaildCard(CardList cards, bool hasRequire, const Card* requireCard,
                     HandCardType lastHandType, std::span<const std::string> lastCards,
                     const std::vector<rules::CardItem*>* sourceCards)
    : _fromWidgets(sourceCards != nullptr),
      _sourceCards(sourceCards != nullptr ? *sourceCards : std::vector<rules::CardItem*>{}),
      _cards(std::move(cards)),
      _requireCard(requireCard),
      _lastCards(CardStorage::Instance().GetCards(lastCards)),
      _groupCard(_cards) {
    // A tapped widget without a card: no play can contain it.
    if (hasRequire && requireCard == nullptr) {
        // Going on with a null _requireCard would make HoldsRequired accept everything and suggest
        // a play without the tapped widget.
        return;
    }
    _suggestCards = Suggest(lastHandType);
}

std::vector<rules::CardItem*> VaildCard::SuggestCards() const {
    if (!_fromWidgets) {
        throw engine::Error("Need to use SuggestCardRaws");
    }
    return WidgetsOf(_suggestCards);
}

std::vector<rules::CardItem*> VaildCard::ValidCards() const {
    if (!_fromWidgets) {
        throw engine::Error("Need to use ValidCardRaws");
    }
    return WidgetsOf(_validCards);
}

// The outer loop runs over the cards, so the widgets come out in the play's order. The inner loop
// does not stop at a match: two widgets showing one card are both returned.
std::vector<rules::CardItem*> VaildCard::WidgetsOf(const CardList& cards) const {
    std::vector<rules::CardItem*> widgets;
    for (const Card* card : cards) {
        for (rules::CardItem* widget : _sourceCards) {
            if (widget != nullptr && widget->CardName() == card->Name()) {
                widgets.push_back(widget);
            }
        }
    }
    return widgets;
}

CardList VaildCard::Suggest(HandCardType lastHandType) const {
    const GroupCard& group = _groupCard;
    // Singles, pairs and triples can be answered by a bomb only when this is true.
    const bool lastHasTwo = CardHelper::HasTwo(_lastCards);
    const auto beats = [this](const CardList& candidate) {
        return Beats(candidate);
    };
    CardList found;

    switch (lastHandType) {
        case HandCardType::Single:
            found = First(group.GetSingles(), beats);
            if (found.empty() && lastHasTwo) {
                // Bombs go through First without a Beats test, so only the required card can rule
                // one out. Against a single Two, a hand of 5-5-6-6-7-7 and four 9s has no higher
                // single and no four-pair comb, so the four 9s are returned before the three-pair
                // comb is looked at.
                found = First(group.GetFourCombStraights(_requireCard));
                if (found.empty()) {
                    found = First(group.GetFourKinds());
                }
                if (found.empty()) {
                    found = First(group.GetCombStraights(_requireCard));
                }
            }
            break;
        case HandCardType::Pair:
            found = First(group.GetPairs(), beats);
            if (found.empty() && lastHasTwo) {
                found = First(group.GetFourCombStraights(_requireCard));
                if (found.empty()) {
                    found = First(group.GetFourKinds());
                }
                if (found.empty()) {
                    found = First(group.GetCombStraights(_requireCard));
                }
            }
            break;
        case HandCardType::Triple:
            found = First(group.GetTriples(), beats);
            if (found.empty() && lastHasTwo) {
                found = First(group.GetFourCombStraights(_requireCard));
            }
            break;
        case HandCardType::FourOfAKind:
            found = First(group.GetFourKinds(), beats);
            if (found.empty()) {
                // Unlike the cases above, this fallback does not depend on lastHasTwo.
                found = First(group.GetFourCombStraights(_requireCard));
            }
            break;
        case HandCardType::Straight:
            return SuggestStraight();
        case HandCardType::CombStraight:
            found = First(group.GetCombStraights(_requireCard), [this](const CardList& candidate) {
                // A longer comb wins on size alone: against three pairs (6 cards), a candidate of
                // 8 cards passes without Beats, while one of 6 must pass it.
                return candidate.size() > _lastCards.size() || Beats(candidate);
            });
            // Six cards are three pairs. Against a longer comb no Four is offered.
            if (found.empty() && _lastCards.size() == 6) {
                found = First(group.GetFourKinds());
            }
            break;
        case HandCardType::None:
        case HandCardType::SixOfAPair:
        case HandCardType::Combine:
            break;
    }
    return found;
}

CardList VaildCard::SuggestStraight() const {
    const std::size_t n = _lastCards.size();
    // A run of six is cut into two straights of three. Against 4-5-6, a run from 5 to 10 gives
    // 5-6-7 and 8-9-10, and the lower half is returned. If the 9 is required, the lower half fails
    // HoldsRequired and 8-9-10 is returned.
    if (n == 3) {
        const GroupCard::CandidateList six = _groupCard.GetStraights(6, _requireCard);
        if (!six.empty()) {
            const CardList lower(six.front().begin(), six.front().begin() + 3);
            const CardList upper(six.front().begin() + 3, six.front().end());
            if (Beats(lower) && HoldsRequired(lower)) {
                return lower;
            }
            if (Beats(upper) && HoldsRequired(upper)) {
                return upper;
            }
            // Neither half beats: the plain search below may still find a straight, and the
            // table passes for the player when the suggestion is empty.
        }
    }
    // Only straights of exactly the last play's length are asked for.
    const GroupCard::CandidateList straights =
        _groupCard.GetStraights(static_cast<int32_t>(n), _requireCard);
    return First(straights, [this](const CardList& candidate) { return Beats(candidate); });
}

template <class Condition>
CardList VaildCard::First(const GroupCard::CandidateList& candidates, Condition beats) const {
    // The scan stops at the first match, so the order of the list decides which play is suggested.
    for (const CardList& candidate : candidates) {
        if (beats(candidate) && HoldsRequired(candidate)) {
            return candidate;
        }
    }
    return {};
}

CardList VaildCard::First(const GroupCard::CandidateList& candidates) const {
    return First(candidates, [](const CardList&) { return true; });
}

bool VaildCard::Beats(const CardList& candidate) const {
    // Only a result of exactly 1 counts as beating; any other value rejects the candidate.
    return CardHelper::Compair(candidate, _lastCards) == 1;
}

bool VaildCard::HoldsRequired(const CardList& candidate) const {
    // Null means here that nothing is required: the constructor has already returned for a
    // required widget without a card.
    return _requireCard == nullptr || CardHelper::HasCard(candidate, *_requireCard);
}

}  // namespace krvo
