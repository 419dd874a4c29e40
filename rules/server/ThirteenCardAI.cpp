/*
 * Picks a bot seat's play by walking the hand's ready-made lists in a fixed order and taking the
 * first one that fits. NextStep asks the game which situation it is in: the opening play goes to
 * OpenRound, a fresh trick to Lead, and anything else to Answer, which looks for a play that beats
 * the last one. The game turns a null result into a pass.
 */
#include "rules/server/ThirteenCardAI.h"

#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::server {

namespace {

std::shared_ptr<HandType> FirstHolding(const HandTypeList& plays, const Card& card) {
    for (const auto& play : plays) {
        if (play->ContainsCard(card)) {
            return play;
        }
    }
    return nullptr;
}

std::shared_ptr<HandType> First(const HandTypeList& plays) {
    return plays.empty() ? nullptr : plays.front();
}

// Each candidate is tested for the required card here because TakeAction skips that test for bots.
std::shared_ptr<HandType> OpenRound(const Hand& hand, const Card& threeSpade) {
    if (auto single = FirstHolding(hand.GetFreeCards(), threeSpade)) {
        return single;
    }
    if (!hand.GetFourOfAKindCards().empty()) {
        if (auto four = FirstHolding(hand.GetFourOfAKindCards(), threeSpade)) {
            return four;
        }
    }
    if (auto straight = hand.GetMaxSingleStraight();
        straight != nullptr && straight->ContainsCard(threeSpade)) {
        return straight;
    }
    if (auto triple = FirstHolding(hand.GetTripleCards(), threeSpade)) {
        return triple;
    }
    if (auto pair = FirstHolding(hand.GetPairCards(), threeSpade)) {
        return pair;
    }
    return hand.GetSingleCard();
}

std::shared_ptr<HandType> Lead(const Hand& hand) {
    if (auto single = First(hand.GetFreeCards())) {
        return single;
    }
    if (auto straight = hand.GetMaxSingleStraight()) {
        return straight;
    }
    if (auto triple = First(hand.GetTripleCards())) {
        return triple;
    }
    if (auto pair = First(hand.GetPairCards())) {
        return pair;
    }
    return hand.GetSingleCard();
}

// A Four is spent only on a Single or Pair with a Two, or on a lower Four; a triple or straight
// never draws one out.
std::shared_ptr<HandType> Answer(const Hand& hand, const HandType& last) {
    const HandTypeList& fours = hand.GetFourOfAKindCards();
    switch (last.Type()) {
        case HandCardType::Single:
            if (HandTypeHelper::HasTwo(last) && !fours.empty()) {
                return fours.front();
            }
            return HandTypeHelper::FindHandBetter(hand.GetFreeCards(), last);
        case HandCardType::Pair:
            if (HandTypeHelper::HasTwo(last) && !fours.empty()) {
                return fours.front();
            }
            return HandTypeHelper::FindHandBetter(hand.GetPairCards(), last);
        case HandCardType::Triple:
            return HandTypeHelper::FindHandBetter(hand.GetTripleCards(), last);
        case HandCardType::FourOfAKind:
            return HandTypeHelper::FindHandBetter(fours, last);
        case HandCardType::Straight: {
            // Straights are looked up by length, so a run of 5 is answered only from the 5-card
            // windows. Null means the hand has no list for that length, hence a pass.
            const auto* windows = hand.GetStraights(static_cast<int32_t>(last.NumberCard()));
            if (windows == nullptr) {
                return nullptr;
            }
            return First(HandTypeHelper::FindHandStraightBetter(*windows, last));
        }
        // A comb straight lands here, so the bot passes on it.
        default:
            return nullptr;
    }
}

}  // namespace

std::shared_ptr<HandType> ThirteenCardAI::NextStep(const Hand& hand, const ThirteenCardGame& game) {
    // Tested before IsNewTurn because the opening play also starts a new trick, and Lead knows
    // nothing of the required card.
    if (game.HasThreeSpade()) {
        const Card* required = game.RequiredCard();
        return OpenRound(hand, required != nullptr ? *required : *CardStorage::ThreeSpade());
    }
    const HandType* last = game.LastTakeHandType();
    if (game.IsNewTurn() || last == nullptr) {
        return Lead(hand);
    }
    return Answer(hand, *last);
}

std::shared_ptr<HandType> ThirteenCardAI::GetAvailableCards(const Hand& /*hand*/,
                                                            const ThirteenCardGame& /*game*/) {
    return nullptr;
}

}  // namespace krvo::server
