// Finds one play in the player's hand that beats the last play on the table, optionally one
// that contains a required card (the card just tapped). Built for one question and read at
// once, on the main thread. The widget form keeps pointers to the given widgets: they must
// outlive the object.
//
// The search walks the GroupCard lists of the hand: a higher play of the last play's kind
// first, then the bombs that may answer it (combs and Fours against a single or a pair of
// Twos, four-pair combs against a triple of Twos or a Four, a Four against a three-pair comb).
// It is not the client check (CertificateHandType) and is kept apart from it on purpose:
// against a pair of Twos it may offer a three-pair comb, and where the check wants exactly four
// pairs it may offer a longer comb; the check then refuses the selection. Whenever the check would
// accept some play of the hand, the suggestion is not empty, so the table never passes for a player
// who holds a beating play.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/CardItem.h"
#include "rules/GroupCard.h"
#include "rules/HandType.h"

namespace krvo {

class VaildCard {
public:
    // From the hand's widgets. Widgets that show no card, and repeats of a card, are left out
    // of the hand. A required widget that shows no card gives no suggestion.
    VaildCard(const std::vector<rules::CardItem*>& cards, const rules::CardItem* requireCard,
              HandCardType lastHandType, std::span<const std::string> lastCard);
    // From the hand's card names (conversion stops at the first unknown name); no required
    // card.
    VaildCard(std::span<const std::string> cards, HandCardType lastHandType,
              std::span<const std::string> lastCards);

    // The suggested play's cards, or empty. The top card or pair comes last.
    [[nodiscard]] const CardList& SuggestCardRaws() const { return _suggestCards; }
    // Always empty: nothing fills it.
    [[nodiscard]] const CardList& ValidCardRaws() const { return _validCards; }

    // For each suggested card in order, every given widget that shows it. Throws
    // engine::Error "Need to use SuggestCardRaws" on an object built from names.
    [[nodiscard]] std::vector<rules::CardItem*> SuggestCards() const;
    // The widgets of ValidCardRaws(), always none. Throws engine::Error "Need to use
    // ValidCardRaws" on an object built from names.
    [[nodiscard]] std::vector<rules::CardItem*> ValidCards() const;

private:
    VaildCard(CardList cards, bool hasRequire, const Card* requireCard, HandCardType lastHandType,
              std::span<const std::string> lastCards,
              const std::vector<rules::CardItem*>* sourceCards);

    [[nodiscard]] CardList Suggest(HandCardType lastHandType) const;
    [[nodiscard]] CardList SuggestStraight() const;
    // A copy of the first candidate that satisfies beats and holds the required card, when
    // there is one; empty when none does (candidates are never empty).
    template <class Condition>
    [[nodiscard]] CardList First(const GroupCard::CandidateList& candidates, Condition beats) const;
    [[nodiscard]] CardList First(const GroupCard::CandidateList& candidates) const;
    [[nodiscard]] bool Beats(const CardList& candidate) const;
    [[nodiscard]] bool HoldsRequired(const CardList& candidate) const;
    [[nodiscard]] std::vector<rules::CardItem*> WidgetsOf(const CardList& cards) const;

    bool _fromWidgets;
    std::vector<rules::CardItem*> _sourceCards;
    CardList _cards;
    const Card* _requireCard;
    CardList _lastCards;
    GroupCard _groupCard;
    CardList _suggestCards;
    CardList _validCards;
};

}  // namespace krvo
