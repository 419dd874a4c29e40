// The card manager on a laid-out table, frame by frame: deals, the selection assist, drag
// reordering, sorting, plays and the take-back of the own play, the sweep of a trick and the
// round's reveal.
#include <gtest/gtest.h>

#include "CardTableFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "table/HandTypeCardEffect.h"

namespace tabletest {
namespace {

using krvo::CardItem;
using krvo::CardManager;
using krvo::HandCardType;

// The bottom seat's 13 cards, lowest first with the Two on top; 1D is the Ten, between 9C and JD.
// A deal keeps this order, so 2S is the last card the seat receives.
const std::vector<std::string> HAND = Split("3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S");

// Counts the cards that can be seen: the image must be enabled and its alpha above zero, as a card
// at the start of its fade is enabled but still invisible.
size_t Shown(const std::vector<CardItem*>& cards) {
    size_t shown = 0;
    for (const CardItem* card : cards) {
        shown += card->GetImage()->Enabled() && card->GetImage()->Alpha() > 0 ? 1 : 0;
    }
    return shown;
}

TEST_F(CardTable, FourSeatDealShowsTheLastCardFromTheStartAndLandsItBy4p5Seconds) {
    const double start = engine::Time::GameTime();
    // Seat 1 deals, so the bottom seat receives last in each round: its 13th card is the 52nd.
    manager->DealCards(1, {0, 1, 2, 3}, HAND);
    const std::vector<CardItem*> all = manager->AllCards();
    ASSERT_EQ(all.size(), 52u);
    EXPECT_TRUE(manager->IsDealing());
    core.Step();
    EXPECT_EQ(Shown(all), 2u) << "the 52nd card on the deck and the first, fading in at 0";
    CardItem* last = all.back();
    // The bottom seat's last card is already known while it lies on the deck: it is the last entry
    // of HAND.
    EXPECT_EQ(last->CardName(), "2S");
    EXPECT_EQ(last->Object().Parent(), &anchors.desk->Object());

    // Sampled a little before and a little after 3.10 s, so that the frame length can't decide the
    // result.
    RunTo(start, 3.07);
    EXPECT_FALSE(all[50]->GetImage()->Enabled()) << "the 51st card fades in at 3.10 s";
    RunTo(start, 3.12);
    EXPECT_TRUE(all[50]->GetImage()->Enabled());
    RunTo(start, 3.20);
    EXPECT_TRUE(engine::Tweens::IsTweening(last->GetImage())) << "its fade began at 3.15 s";
    RunTo(start, 4.12);
    EXPECT_EQ(last->Object().Parent(), &anchors.desk->Object()) << "still on the deck";
    RunTo(start, 4.40);
    // Between 4.12 s and 4.40 s the card changes parent from the deck to the seat's anchor; it is
    // in the hand's group before it has landed.
    EXPECT_EQ(last->Object().Parent(), &anchors.players[0]->Object());
    EXPECT_EQ(sortOffers, 0);
    EXPECT_TRUE(manager->IsDealing());
    RunTo(start, 4.52);
    EXPECT_EQ(sortOffers, 1) << "the sort button is offered when the 13th card lands";
    EXPECT_FALSE(manager->IsDealing());
    // Thirteen cards 70 apart are centred on the anchor: card i sits at (i - 6) x 70, so the last,
    // i = 12, ends at 420.
    EXPECT_FLOAT_EQ(last->GetTransform().LocalPosition().x, 70.0f * 6);
    // SOUTH and seat 0 name the same group.
    EXPECT_EQ(Names(manager->Group(CardManager::SOUTH)), Names(manager->Group(0)));
    EXPECT_EQ(manager->SouthCards().value(), HAND);
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(manager->Group(seat).size(), 13u);
        EXPECT_EQ(Names(manager->Group(seat)).substr(0, 2), "--") << "face down";
    }
}

// With two seats a round takes 0.15 s, and no card waits visibly on the deck. The dealer is seat
// 2, second in the player list, so the order of dealing comes from the dealer and not from the
// list.
TEST_F(CardTable, TwoSeatDealHidesAll26AndDealsInRoundsOfFifteenHundredths) {
    const double start = engine::Time::GameTime();
    manager->DealCards(2, {0, 2}, HAND);
    const std::vector<CardItem*> all = manager->AllCards();
    ASSERT_EQ(all.size(), 26u);
    // Read before any step, while even the first card's fade has not begun.
    EXPECT_EQ(Shown(all), 0u) << "nothing stays on the deck";
    // Round r's first card fades in at 0.15 r s, its second 0.05 s later.
    const struct {
        double at;
        size_t enabled;
    } steps[] = {{0.01, 1}, {0.06, 2}, {0.13, 2},  {0.16, 3},
                 {0.22, 4}, {0.31, 5}, {1.81, 25}, {1.86, 26}};
    for (const auto& step : steps) {
        RunTo(start, step.at);
        size_t enabled = 0;
        for (const CardItem* card : all) {
            enabled += card->GetImage()->Enabled() ? 1 : 0;
        }
        EXPECT_EQ(enabled, step.enabled) << "at " << step.at << " s";
    }
    EXPECT_EQ(manager->Group(2).size(), 13u);
    const std::vector<CardItem*> dealer = manager->Group(2);
    EXPECT_EQ(all[0], dealer[0]) << "each round starts with the dealer";
    EXPECT_EQ(all[1], manager->Group(0)[0]);
    RunTo(start, 3.5);
    EXPECT_EQ(sortOffers, 1);
}

// Clearing has two stages: the old cards leave the manager's lists at once, but their objects live
// on until they have been swept away.
TEST_F(CardTable, ADealWhileCardsRemainClearsThemFirst) {
    GiveHand("3S 4D 5C");
    const std::vector<CardItem*> old = manager->AllCards();
    // A Ref turns false when its object is destroyed, while the plain pointers in old would dangle
    // by then.
    std::vector<engine::Ref<CardItem>> refs(old.begin(), old.end());
    manager->DealCards(0, {0, 1, 2, 3}, HAND);
    EXPECT_EQ(manager->AllCards().size(), 52u) << "the old ones no longer count";
    EXPECT_TRUE(refs.front()) << "they are still leaving";
    EXPECT_EQ(manager->Group(0).size(), 13u);
    Seconds(1.0);
    for (const auto& ref : refs) {
        EXPECT_FALSE(ref) << "swept to the trick and destroyed";
    }
    EXPECT_EQ(manager->AllCards().size(), 52u);
}

TEST_F(CardTable, ASpectatorsBottomSeatIsDealtFaceDownAtItsOwnAnchorAndTakesNoTaps) {
    manager->SetSpectator(true);
    manager->DealCards(0, {0, 1, 2, 3}, HAND);
    // Just past the end of a four-seat deal, which the first test puts at about 4.5 s.
    Seconds(4.6);
    const std::vector<CardItem*> bottom = manager->Group(CardManager::SOUTH);
    ASSERT_EQ(bottom.size(), 13u);
    EXPECT_EQ(sortOffers, 1) << "offered as for a seated player; the controls keep it hidden";
    EXPECT_FALSE(manager->IsDealing());
    // The same call as on an own turn with the lowest card to lead, to show that a spectator gets
    // no hint from it.
    manager->PlayerActive(false, false, true);
    for (CardItem* card : bottom) {
        EXPECT_EQ(card->CardName(), "");
        EXPECT_EQ(card->Object().Parent(), &anchors.spectator->Object());
        EXPECT_FALSE(card->SelectCardHandler.HasSubscribers());
        EXPECT_EQ(card->GetImage()->GetColor().r, 1.0f) << "no lowest-card hint for a spectator";
    }
    // A spectator's row is laid out with the narrow spacing, not the 70 of an own hand.
    EXPECT_FLOAT_EQ(
        bottom[1]->GetTransform().LocalPosition().x - bottom[0]->GetTransform().LocalPosition().x,
        CardManager::SPACE_CARD_SMALL);
    engine::PointerEventData data;
    // Clicks the card itself, past any hit test: even a click that arrives must select nothing,
    // because nobody subscribed to it.
    bottom[0]->OnPointerClick(data);
    EXPECT_TRUE(manager->SelectedCards().empty());
    // A play from the watched bottom seat takes its first cards and names them.
    manager->PlayerAction(0, true, HandCardType::Pair, {"9S", "9C"}, false);
    EXPECT_EQ(Names(manager->CurrentTrickCards()), "9S 9C");
    EXPECT_EQ(manager->Group(CardManager::SOUTH).size(), 11u);
}

TEST_F(CardTable, TheLowestCardIsHintedOnTheOwnTurnWhenTheThreeOfSpadesLeads) {
    // 3S is deliberately not the first card, so the hint has to find it by value and not by place.
    GiveHand("5C 3S 4D 6H");
    manager->PlayerActive(false, true, true);
    Seconds(0.6);
    // The tint shows in the blue channel: below 1 means tinted, exactly 1 means untouched white.
    EXPECT_LT(Own("3S")->GetImage()->GetColor().b, 1.0f) << "tinted with the suggest colour";
    EXPECT_FLOAT_EQ(Own("5C")->GetImage()->GetColor().b, 1.0f);
    manager->PlayerAction(0, true, HandCardType::Single, {"3S"}, true);
    Seconds(0.6);
    for (CardItem* card : manager->Group(0)) {
        EXPECT_FLOAT_EQ(card->GetImage()->GetColor().b, 1.0f) << "white again after the play";
    }
}

// Seat 7 isn't among the players. The deal goes ahead all the same, with 13 cards for each of the
// two listed seats.
TEST_F(CardTable, DealerMissingFromThePlayersDealsFromTheFirstEntry) {
    manager->DealCards(7, {0, 1}, HAND);
    EXPECT_EQ(manager->AllCards().size(), 26u);
    EXPECT_EQ(manager->Group(0).size(), 13u);
    EXPECT_EQ(manager->Group(1).size(), 13u);
}

// With nothing to beat, a second tap that fits the first grows the selection to the whole
// combination. 5C then 4D takes 3 to 6, ending there because the hand has no Seven; 4C then 4S
// takes the pairs 3, 4 and 5, while 7D then 7S takes the triple. Tapping a card the assist added
// takes it out again, as 3S shows. AH with 2S, or 3S with 9S, make no combination and stay as
// tapped.
TEST_F(CardTable, SelectionAssistInFreeLead) {
    const struct {
        const char* hand;
        const char* taps;
        const char* selected;
    } cases[] = {
        {"3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S", "4D", "4D"},
        {"3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S", "5C 4D", "4D 3S 5C 6H"},
        {"3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S", "5C 4D 3S", "4D 5C 6H"},
        {"3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S", "AH 2S", "AH 2S"},
        {"3S 4D 5C 6H 8S 9S 9C 1D JD 2S 2C 2D 2H", "2C 2S", "2S 2C 2D 2H"},
        {"3S 3C 4S 4C 5D 5H 7S 7C 7D 9S 1S QS KH", "4C 4S", "4S 4C 3S 3C 5D 5H"},
        {"3S 3C 4S 4C 5D 5H 7S 7C 7D 9S 1S QS KH", "7D 7S", "7S 7C 7D"},
        {"3S 5C 9S 1D QS KH AH 2S 2C 2D 6H 8S 8C", "3S 9S", "3S 9S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " / " + c.taps);
        // Clears the last case's cards and its play, so that each case starts as a free lead.
        manager->WaitingNextRound();
        GiveHand(c.hand);
        // Emptied after the hand is given, so the last report can only come from the taps.
        reported.clear();
        Tap(c.taps);
        EXPECT_EQ(Selected(), c.selected);
        ASSERT_FALSE(reported.empty());
        // The report lists the cards in the order in which they are selected, so the order in the
        // table matters.
        EXPECT_EQ(reported.back(), Split(c.selected));
    }
}

// Against a play, the assist looks only for what beats it. Facing 5S 5C, tapping 8S and then 9C
// drops 8S and takes the pair of Nines. No pair beats 2D 2H, so both tapped cards simply stay
// selected, and against a single card nothing is added.
TEST_F(CardTable, SelectionAssistAgainstAPlayToBeat) {
    const struct {
        HandCardType kind;
        const char* play;
        const char* taps;
        const char* selected;
    } cases[] = {
        {HandCardType::Pair, "5S 5C", "8S 9C", "9S 9C"},
        {HandCardType::Pair, "2D 2H", "3S 4D", "3S 4D"},
        {HandCardType::Single, "5S", "3S 4D", "3S 4D"},
        {HandCardType::Single, "5S", "3S 4D 9S", "3S 4D 9S"},
        {HandCardType::Single, "5S", "8S", "8S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " / " + c.taps);
        manager->WaitingNextRound();
        GiveHand("3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S");
        manager->PlayerAction(1, true, c.kind, Split(c.play), false);
        // The assist depends on the kind to beat, so a play that was not taken in would make the
        // case meaningless.
        ASSERT_EQ(manager->HandCardTypeBefore(), c.kind);
        Tap(c.taps);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(CardTable, ATapThroughTheEventSystemSelectsAndASecondDeselects) {
    GiveHand("3S 4D 5C 6H 8S");
    Seconds(0.1);
    // The bottom anchor sits 250 below the screen's centre; a card's left strip is its own.
    const auto tap = [this](float x, float y) {
        engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerDown, x, y));
        engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerUp, x, y));
        core.Step();
    };
    // Five cards 70 apart put the first one's centre 140 left of the middle. Another 40 left, at x
    // = 460, the tap falls on its uncovered strip.
    tap(640 - 140 - 40, 360 - 250);
    EXPECT_EQ(Selected(), "3S");
    Seconds(0.3);
    // Tapped 50 higher, after the 0.3 s rise: the selected card takes taps where it is now, not
    // only where it lay.
    tap(640 - 140 - 40, 360 - 250 + 50);
    EXPECT_EQ(Selected(), "");
    // An empty reveal list still ends the round for the own hand.
    manager->RoundEnd({});
    tap(640 - 140 - 40, 360 - 250);
    EXPECT_EQ(Selected(), "") << "after round end the hand takes no taps";
}

TEST_F(CardTable, SelectedCardsRiseAndCancelDropsThem) {
    GiveHand("3S 4D 5C 6H 8S");
    Tap("8S");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Own("8S")->GetTransform().LocalPosition().y, CardManager::SELECTED_LIFT);
    EXPECT_FLOAT_EQ(Own("3S")->GetTransform().LocalPosition().y, 0.0f);
    // Cancel reports an empty selection to its listeners, which the two sorts don't do. The value
    // is gone at once, while the card takes time to sink back.
    manager->Cancel();
    EXPECT_FALSE(manager->CardSelects().has_value());
    EXPECT_TRUE(reported.back().empty());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Own("8S")->GetTransform().LocalPosition().y, 0.0f);
}

// The results match placing the card among the centres of the others. With 3S lifted out, 4D, 5C,
// 6H and 8S stand at -70, 0, 70 and 140, so dropping it at 35 puts it between 5C and 6H, and at
// 100 between 6H and 8S. Beyond either end it becomes the last or the first card.
TEST_F(CardTable, DragReordersTheHand) {
    const struct {
        const char* card;
        float toX;  // local x in the bottom group
        const char* order;
    } cases[] = {
        {"3S", 35.0f, "4D 5C 3S 6H 8S"},   {"3S", 100.0f, "4D 5C 6H 3S 8S"},
        {"3S", 400.0f, "4D 5C 6H 8S 3S"},  {"8S", -100.0f, "3S 8S 4D 5C 6H"},
        {"8S", -200.0f, "8S 3S 4D 5C 6H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        manager->WaitingNextRound();
        GiveHand("3S 4D 5C 6H 8S");
        CardItem* card = Own(c.card);
        engine::PointerEventData data;
        // Pointer events carry world positions, so the x in the group is converted through the
        // seat's anchor first.
        const engine::Vector3 world =
            anchors.players[0]->GetTransform().TransformPoint({c.toX, 0, 0});
        data.position = {world.x, world.y};
        card->OnBeginDrag(data);
        card->OnDrag(data);
        // The pointer rests on the same spot for a while and is then dragged and let go there; the
        // order must not change again when the other cards have moved over.
        Seconds(0.25);
        card->OnDrag(data);
        card->OnEndDrag(data);
        EXPECT_EQ(Names(manager->Group(0)), c.order);
        EXPECT_FALSE(card->IsDrag());
    }
}

TEST_F(CardTable, BothSortsOrderTheHandAndDropTheSelection) {
    const struct {
        bool straight;
        const char* order;
    } cases[] = {
        {false, "3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S"},
        {true, ""},
    };
    for (const auto& c : cases) {
        manager->WaitingNextRound();
        GiveHand("2S 9C KH 3S 5C 1D 8S JD 4D AH 6H QS 9S");
        // Leaves a selection behind for the sort to drop.
        Tap("KH");
        // Forgets the report of that tap, so that anything found later comes from the sort.
        reported.clear();
        if (c.straight) {
            manager->SortStraightCard();
        } else {
            manager->SortGroupCard();
        }
        EXPECT_TRUE(reported.empty()) << "sorting reports no selection";
        EXPECT_FALSE(manager->CardSelects().has_value());
        if (c.straight) {
            // Strongest groups first: the straight 8 to A leads, then the pair of Nines.
            EXPECT_EQ(Names(manager->Group(0)).substr(0, 2), "8S");
        } else {
            EXPECT_EQ(Names(manager->Group(0)), c.order);
        }
        Seconds(0.4);
        const std::vector<CardItem*> hand = manager->Group(0);
        // The place on screen and the sibling order must agree: siblings drawn later lie on top,
        // so each card has to cover its left neighbour for the strips to stay visible and
        // tappable.
        for (size_t i = 1; i < hand.size(); ++i) {
            EXPECT_LT(hand[i - 1]->GetTransform().LocalPosition().x,
                      hand[i]->GetTransform().LocalPosition().x);
            EXPECT_LT(hand[i - 1]->Object().SiblingIndex(), hand[i]->Object().SiblingIndex());
        }
    }
}

// The own play is shown before the server has confirmed it. This walks through a wrong guess: play
// a pair, take it back, then show what the server really played.
TEST_F(CardTable, OwnPlayShowsAtOnceAndATakeBackRestoresThePlayBefore) {
    GiveHand("3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S");
    manager->PlayerAction(1, true, HandCardType::Pair, {"5S", "5C"}, false);
    // Kept as plain pointers: the earlier play is only greyed and stays on the table, so these
    // cards are still there when the tint is checked.
    const std::vector<CardItem*> before = manager->CurrentTrickCards();
    ASSERT_EQ(before.size(), 2u);
    Tap("9S 9C");
    manager->PlayerAction(0, true, HandCardType::Pair, {"9S", "9C"}, true);
    EXPECT_EQ(manager->Group(0).size(), 11u) << "the own play leaves the hand at once";
    EXPECT_EQ(Names(manager->CurrentTrickCards()), "9S 9C");
    Seconds(0.6);
    EXPECT_LT(before[0]->GetImage()->GetColor().r, 1.0f) << "the play before is greyed";

    // The server played 9S alone: the echo goes back, then the server's play leaves the hand.
    manager->BackPlayerAction(true, {"9S", "9C"});
    // The two echoed cards return to the hand, 11 + 2 = 13, and the kind and cards to beat are
    // again those of seat 1's play. A later tap is thus assisted against the right play.
    EXPECT_EQ(manager->Group(0).size(), 13u);
    EXPECT_EQ(manager->HandCardTypeBefore(), HandCardType::Pair);
    EXPECT_EQ(manager->LastCard(), Split("5S 5C"));
    EXPECT_EQ(Names(manager->CurrentTrickCards()), "5S 5C");
    Seconds(0.6);
    EXPECT_FLOAT_EQ(before[0]->GetImage()->GetColor().r, 1.0f) << "its tint is back";
    // One Nine leaves and the other stays, 13 - 1 = 12. The manager shows this single card
    // although a pair lies before it: it doesn't judge whether a play is allowed.
    manager->PlayerAction(0, true, HandCardType::Single, {"9S"}, true);
    EXPECT_EQ(manager->Group(0).size(), 12u);
    EXPECT_NE(Names(manager->Group(0)).find("9C"), std::string::npos);
    EXPECT_EQ(Names(manager->CurrentTrickCards()), "9S");
}

// A new turn frees the lead at once but leaves the old trick on the table for two seconds. The
// sweep takes only the cards that lay there when the turn began, so a quick play made during the
// wait survives it.
TEST_F(CardTable, ANewTurnSweepsTheTrickAfterTwoSecondsAndKeepsLaterPlays) {
    GiveHand("3S 4D 5C 6H 8S 9S 9C 1D JD QS KH AH 2S");
    manager->PlayerAction(1, true, HandCardType::Single, {"5S"}, false);
    manager->PlayerAction(2, true, HandCardType::Single, {"7S"}, false);
    const std::vector<CardItem*> old = manager->TrickCards();
    std::vector<engine::Ref<CardItem>> oldRefs(old.begin(), old.end());
    ASSERT_EQ(old.size(), 2u);
    const double start = engine::Time::GameTime();
    manager->PlayerActive(true, false, false);
    // Already None while the old cards are still visible, so the next player isn't held to a kind
    // that no longer counts.
    EXPECT_EQ(manager->HandCardTypeBefore(), HandCardType::None);
    RunTo(start, 1.0);
    // Played one second into the wait, when the sweep is due but has not run yet.
    manager->PlayerAction(3, true, HandCardType::Single, {"KS"}, false);
    RunTo(start, 1.95);
    // The last use of the plain pointers; after the sweep only the Refs can be asked.
    EXPECT_EQ(old[0]->Object().Parent(), &anchors.show->Object()) << "still on the table";
    RunTo(start, 2.5);
    for (const auto& ref : oldRefs) {
        EXPECT_FALSE(ref) << "swept and destroyed";
    }
    ASSERT_EQ(manager->TrickCards().size(), 1u);
    EXPECT_EQ(manager->TrickCards()[0]->CardName(), "KS");
    EXPECT_EQ(manager->TrickCards()[0]->Object().Parent(), &anchors.show->Object());
}

// The banner depends on the kind and, for pair runs, on the length: three pairs get the blue
// sprite and four pairs the red one. The other kinds listed show none.
TEST_F(CardTable, BannerShowsForFourOfAKindAndPairRunsOnly) {
    const struct {
        HandCardType kind;
        const char* cards;
        const char* banner;  // the sprite, or empty for none
    } cases[] = {
        {HandCardType::FourOfAKind, "7S 7C 7D 7H", "UI/ButtonGold"},
        {HandCardType::CombStraight, "3S 3C 4S 4C 5S 5C", "UI/ButtonBlue"},
        {HandCardType::CombStraight, "3S 3C 4S 4C 5S 5C 6S 6C", "UI/ButtonRed"},
        {HandCardType::Straight, "3S 4S 5S", ""},
        {HandCardType::Triple, "3S 3C 3D", ""},
        {HandCardType::Pair, "3S 3C", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        manager->WaitingNextRound();
        // An empty own hand is enough here; the other seats still get their 13 cards, from which
        // seat 1 can play as many as eight.
        GiveHand("");
        manager->PlayerAction(1, true, c.kind, Split(c.cards), false);
        const auto banners = effects->Object().GetComponentsInChildren<krvo::HandTypeCardEffect>();
        if (std::string(c.banner).empty()) {
            EXPECT_TRUE(banners.empty());
        } else {
            // Asserted, not just expected, because the first entry is read next.
            ASSERT_EQ(banners.size(), 1u);
            EXPECT_EQ(banners[0]->GetImage()->Sprite(), c.banner);
            engine::Ref<krvo::HandTypeCardEffect> banner(banners[0]);
            // 3.9 s is just short of the banner's four seconds and the further 0.2 s just past
            // them, which pins its lifetime from both sides.
            Seconds(3.9);
            EXPECT_TRUE(banner);
            Seconds(0.2);
            EXPECT_FALSE(banner) << "gone 4 s after it was shown";
        }
    }
}

// Seat 1 holds two cards and the play names three. It is dropped as a whole: two cards are not
// shown in place of three, and the hand keeps its size.
TEST_F(CardTable, APlayNamingMoreCardsThanTheSeatHoldsIsNotShown) {
    manager->Snapshot({13, 2, 13, 13}, HAND, {}, HandCardType::None, -1);
    manager->PlayerAction(1, true, HandCardType::Triple, {"3S", "3C", "3D"}, false);
    EXPECT_EQ(manager->Group(1).size(), 2u);
    EXPECT_TRUE(manager->TrickCards().empty());
}

// Names are checked before anything changes. Each message has one bad name, in most cases behind a
// good one, so a manager that worked card by card would have moved 5S, or cleared the table for
// the new deal, before it noticed.
TEST_F(CardTable, MessagesNamingUnknownCardsAreDroppedWhole) {
    GiveHand("3S 4D 5C");
    const size_t cards = manager->AllCards().size();
    manager->PlayerAction(1, true, HandCardType::Pair, {"5S", "ZZ"}, false);
    manager->DealCards(0, {0, 1}, {"3S", "../x"});
    manager->Snapshot({1, 1, 1, 1}, {"Q"}, {}, HandCardType::None, -1);
    manager->BackPlayerAction(true, {"3S", ""});
    EXPECT_EQ(manager->AllCards().size(), cards);
    EXPECT_TRUE(manager->TrickCards().empty());
    EXPECT_EQ(Names(manager->Group(0)), "3S 4D 5C");
    // Seat 1 keeps the 13 cards it got along with the given hand: neither the refused play nor the
    // refused deal and snapshot touched them.
    EXPECT_EQ(manager->Group(1).size(), 13u);
}

// Seat 0 is announced with 5 cards but only three are named, and the named ones decide. A snapshot
// lays everything out at once, so the sort is offered without a single frame passing.
TEST_F(CardTable, SnapshotSizesTheOwnHandByItsCardsAndOffersTheSortAtOnce) {
    manager->Snapshot({5, 13, 13, 13}, Split("3S 4D 5C"), {"9H"}, HandCardType::Single, 2);
    EXPECT_EQ(Names(manager->Group(0)), "3S 4D 5C");
    EXPECT_EQ(sortOffers, 1);
    EXPECT_FALSE(manager->IsDealing());
    EXPECT_EQ(Names(manager->TrickCards()), "9H");
    EXPECT_EQ(manager->Group(2).size(), 13u) << "the snapshot's play comes from no hand";
}

// Seat 1 holds two cards and two are named, so its hand leaves the group for the reveal. Seat 2
// also holds two but only 3H is named, so it stays face down as it was.
TEST_F(CardTable, RoundEndRevealsMatchingHandsAndNextRoundClearsTheTable) {
    manager->Snapshot({2, 2, 2, 2}, Split("3S 4D"), {}, HandCardType::None, -1);
    manager->PlayerActive(false, true, false);
    manager->RoundEnd({{1, {"2S", "2C"}, {"2S"}}, {2, {"3H"}, {}}});
    EXPECT_TRUE(manager->Group(1).empty()) << "revealed";
    EXPECT_EQ(manager->Group(2).size(), 2u) << "a count that differs is not revealed";
    for (CardItem* card : manager->Group(0)) {
        EXPECT_FALSE(card->ActiveCard());
    }
    Seconds(0.5);
    const std::vector<CardItem*> all = manager->AllCards();
    // Taken before the table is cleared, because afterwards the manager no longer lists these
    // cards.
    std::vector<engine::Ref<CardItem>> refs(all.begin(), all.end());
    manager->WaitingNextRound();
    // The lists are empty straight away, so a new deal can follow at once; the objects need up to
    // half a second more to go.
    EXPECT_TRUE(manager->AllCards().empty());
    Seconds(0.5);
    for (const auto& ref : refs) {
        EXPECT_FALSE(ref);
    }
}

// One second into a deal most of its tweens are still waiting or running. Once the canvas is
// destroyed, none may live on and touch cards that are gone.
TEST_F(CardTable, TweensEndWithTheTableMidDeal) {
    manager->DealCards(0, {0, 1, 2, 3}, HAND);
    Seconds(1.0);
    // Makes sure there was something to end; otherwise the zero below would prove nothing.
    EXPECT_GT(engine::Tween::LiveCount(), 0u);
    engine::Destroy(canvas->Object());
    core.Step();
    core.Step();
    EXPECT_EQ(engine::Tween::LiveCount(), 0u);
}

}  // namespace
}  // namespace tabletest
