/*
 * Compares plays, searches lists of them, and turns windows of rank groups into concrete straights
 * and combs. The searches for one play walk the list front to back, skip null entries and stop at
 * the first match, so list order decides the outcome. A found play is the shared object itself,
 * while a built one is new but points to the same cards. The builders rely on each group being
 * ascending, so that its first card is the lowest.
 */
#include "rules/HandTypeHelper.h"

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"

namespace krvo {

// A result of 0 covers both equal top cards and plays that cannot be compared, so a search for a
// better play has to test for 1, not for "not 0".
int HandTypeHelper::CompairHandType(const HandType& a, const HandType& b) {
    if (a.Type() != b.Type()) {
        return 0;
    }
    // An empty play has no top card; one that arrives with broken card names beats nothing
    // and is beaten by nothing.
    if (a.NumberCard() == 0 || b.NumberCard() == 0) {
        return 0;
    }
    if (a.Type() == HandCardType::CombStraight && a.NumberCard() > b.NumberCard()) {
        return 1;
    }
    return CardHelper::CompairCard(*a.GetLastCard(), *b.GetLastCard());
}

std::shared_ptr<HandType> HandTypeHelper::FindHandBetter(const HandTypeList& hands,
                                                         const HandType& hand) {
    for (const auto& play : hands) {
        // The first hit ends the search, so in a list ordered from weak to strong the weakest play
        // that wins is returned.
        if (play != nullptr && CompairHandType(*play, hand) == 1) {
            return play;
        }
    }
    return nullptr;
}

// hand supplies only its top card; its kind and length are not looked at, so the straights take
// their length from the windows. If a window 3-4-5 holds three 5s and two of them beat that top
// card, it gives two straights with the same 3 and 4.
HandTypeList HandTypeHelper::FindHandStraightBetter(const std::vector<HandTypeList>& straights,
                                                    const HandType& hand) {
    HandTypeList result;
    const Card* top = hand.GetLastCard();
    if (top == nullptr) {
        return result;
    }
    for (const HandTypeList& window : straights) {
        if (window.empty() || window.back() == nullptr) {
            continue;
        }
        const HandType& highest = *window.back();
        for (const Card* c : highest.GetListCards()) {
            if (CardHelper::CompairCard(*c, *top) != 1) {
                continue;
            }
            auto straight = std::make_shared<HandType>(HandCardType::Straight);
            straight->GetListCards().reserve(window.size());
            for (const auto& group : window) {
                if (group == nullptr) {
                    continue;
                }
                // The highest group is recognised by address, not by position, and contributes c;
                // another group contributes its lowest card, or nothing when empty.
                if (group.get() == &highest) {
                    straight->AddCard(*c);
                } else if (const Card* lowest = group->GetFirstCard(); lowest != nullptr) {
                    straight->AddCard(*lowest);
                }
            }
            result.push_back(std::move(straight));
        }
    }
    return result;
}

bool HandTypeHelper::HasTwo(const HandType& h) {
    return CardHelper::HasTwo(h.GetListCards());
}

bool HandTypeHelper::HasThreeSpade(const HandType& h) {
    return h.ContainsCard(*CardStorage::ThreeSpade());
}

bool HandTypeHelper::HasCardInHand(const HandTypeList& hands, const Card& card) {
    for (const auto& play : hands) {
        if (play != nullptr && play->ContainsCard(card)) {
            return true;
        }
    }
    return false;
}

bool HandTypeHelper::HasCardInHand(const HandTypeList& hands, CardRank rank, CardSuit suit) {
    return FindHandByCard(hands, rank, suit) != nullptr;
}

std::shared_ptr<HandType> HandTypeHelper::FindHandByCard(const HandTypeList& hands, CardRank rank,
                                                         CardSuit suit) {
    for (const auto& play : hands) {
        if (play != nullptr && play->ContainsCard(rank, suit)) {
            return play;
        }
    }
    return nullptr;
}

std::shared_ptr<HandType> HandTypeHelper::FindHandByCard(const HandTypeList& hands, CardRank rank) {
    for (const auto& play : hands) {
        if (play != nullptr && play->ContainsCard(rank)) {
            return play;
        }
    }
    return nullptr;
}

bool HandTypeHelper::IsComb(const HandTypeList& comboStraight) {
    for (const auto& group : comboStraight) {
        if (group == nullptr || group->NumberCard() <= 1) {
            return false;
        }
    }
    return true;
}

HandType HandTypeHelper::GetCombStraightHandTypeByComboStraight(
    const HandTypeList& subcombTraight) {
    HandType comb(HandCardType::CombStraight);
    for (std::size_t i = 0; i < subcombTraight.size(); ++i) {
        if (subcombTraight[i] == nullptr) {
            continue;
        }
        const CardList& cards = subcombTraight[i]->GetListCards();
        const bool last = i + 1 == subcombTraight.size();
        if (!last) {
            for (std::size_t k = 0; k < 2 && k < cards.size(); ++k) {
                comb.AddCard(*cards[k]);
            }
        } else {
            // The bound on cards.size() also keeps the index from wrapping below zero: with one
            // card only k = 0 runs and takes index 0.
            for (std::size_t k = 0; k < 2 && k < cards.size(); ++k) {
                comb.AddCard(*cards[cards.size() - 1 - k]);
            }
        }
    }
    return comb;
}

HandType HandTypeHelper::GetStraightByComboStraight(const HandTypeList& subTraight) {
    HandType straight(HandCardType::Straight);
    straight.GetListCards().reserve(subTraight.size());
    for (std::size_t i = 0; i < subTraight.size(); ++i) {
        if (subTraight[i] == nullptr || subTraight[i]->NumberCard() == 0) {
            continue;
        }
        // last goes by position in the window. If the final group is null or empty it is skipped,
        // and the one before it still gives its lowest card.
        const bool last = i + 1 == subTraight.size();
        straight.AddCard(last ? *subTraight[i]->GetLastCard() : *subTraight[i]->GetFirstCard());
    }
    return straight;
}

}  // namespace krvo
