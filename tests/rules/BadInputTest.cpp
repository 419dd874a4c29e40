// Card names that are not cards, repeated cards, empty selections and widgets without a card,
// through every entry point of the rules: never a crash, never a valid play made of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "TestCardItem.h"
#include "TestCards.h"
#include "rules/CertificateHandType.h"
#include "rules/GroupCard.h"
#include "rules/HandType.h"
#include "rules/SortCardHelper.h"
#include "rules/VaildCard.h"

namespace krvo {
namespace {

using T = HandCardType;

struct BadCase {
    const char* name;
    std::vector<std::string> cards;
};

// Each entry is empty, holds a name the deck does not know, or repeats a card. Names are exact and
// two characters long, with ten written as 1, which makes 10H and 3s unknown. The explicit length
// 3 keeps the embedded NUL, where a plain literal would end after the 3.
const std::vector<BadCase>& Cases() {
    static const std::vector<BadCase> cases = {
        {"nothing", {}},
        {"empty name", {""}},
        {"empty name in a pair", {"3S", ""}},
        {"unknown name", {"XX"}},
        {"unknown name in a straight", {"3S", "XX", "4S", "5S"}},
        {"ten as 10", {"10H"}},
        {"ten as 10 in a straight", {"9H", "10H", "JH"}},
        {"lower-case suit", {"3s"}},
        {"lower-case suits in a pair", {"3s", "3c"}},
        {"suit first", {"S3"}},
        {"three characters", {"3SS"}},
        {"embedded NUL", {std::string("3\0S", 3)}},
        {"full-width digit", {"\xEF\xBC\x93S"}},
        {"card twice", {"3S", "3S"}},
        {"card three times", {"3S", "3S", "3S"}},
        {"card four times", {"2H", "2H", "2H", "2H"}},
        {"repeat in a comb", {"3S", "3S", "4S", "4C", "5S", "5C"}},
        {"repeat in a straight", {"3S", "4S", "4S", "5S"}},
    };
    return cases;
}

// Every last play the check and the suggestion answer.
const std::vector<std::pair<HandCardType, std::vector<std::string>>>& LastPlays() {
    // Built once, so the returned reference stays valid. Four 2H would outrank the four threes
    // here if repeats passed, so that refusal has to come from the repeat itself.
    static const std::vector<std::pair<HandCardType, std::vector<std::string>>> lasts = {
        {T::Single, {"3C"}},
        {T::Single, {"2C"}},
        {T::Pair, {"2S", "2C"}},
        {T::Triple, {"3C", "3D", "3H"}},
        {T::FourOfAKind, {"3C", "3D", "3H", "3S"}},
        {T::Straight, {"3C", "4C", "5C"}},
        {T::CombStraight, {"3C", "3D", "4C", "4D", "5C", "5D"}},
    };
    return lasts;
}

// True if every name is a known card and none repeats. GetCards stops at the first unknown name,
// so 3S XX 4S 5S yields 1 card for 4 names; 3S 3S yields 2 cards but 1 distinct name. An empty
// list passes with 0 on both sides, so a caller that needs cards must test for that itself.
bool IsRealSelection(const std::vector<std::string>& names) {
    const CardList cards = CardStorage::Instance().GetCards(names);
    const std::set<std::string> distinct(names.begin(), names.end());
    return cards.size() == names.size() && distinct.size() == names.size();
}

TEST(BadInput, TheCheckRefusesEverySelectionMadeOfThem) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Guards the table itself: an entry that is in fact a valid selection would make the
        // refusals below meaningless.
        ASSERT_FALSE(IsRealSelection(c.cards) && !c.cards.empty());
        {
            CertificateHandType check(T::None, {}, true, "");
            check.SetCheckHandType(c.cards);
            EXPECT_FALSE(check.IsOke());
            EXPECT_TRUE(check.Cards().empty());
        }
        {
            // Several entries contain 3S, the card named here, and must still be refused.
            CertificateHandType opening(T::None, {}, true, "3S");
            opening.SetCheckHandType(c.cards);
            EXPECT_FALSE(opening.IsOke());
        }
        // The same selections as answers to each last play; a fresh check is built every time, so
        // no state carries over.
        for (const auto& [type, last] : LastPlays()) {
            CertificateHandType check(type, last, false, "");
            check.SetCheckHandType(c.cards);
            EXPECT_FALSE(check.IsOke());
        }
    }
}

TEST(BadInput, TheCheckStillWorksWhenTheLastPlayIsMadeOfThem) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (HandCardType type : {T::Single, T::Pair, T::Straight, T::CombStraight}) {
            // The bad names are both the last play and the answer to it, so the comparison has to
            // cope with lists that are short or empty.
            CertificateHandType check(type, c.cards, false, "");
            check.SetCheckHandType(c.cards);
            EXPECT_FALSE(check.IsOke());
        }
    }
}

TEST(BadInput, SuggestionsHoldOnlyRealCardsOfTheHandOnce) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The bad names with a few real cards around them.
        std::vector<std::string> hand = c.cards;
        for (const char* real : {"4C", "4D", "5C", "5D", "6C", "6D", "2D"}) {
            hand.push_back(real);
        }
        // owned keeps the widgets alive, while widgets holds plain pointers to them in the order
        // of hand.
        std::vector<std::unique_ptr<test::TestCardItem>> owned;
        std::vector<rules::CardItem*> widgets;
        for (const std::string& name : hand) {
            owned.push_back(std::make_unique<test::TestCardItem>(name));
            widgets.push_back(owned.back().get());
        }
        for (const auto& [type, last] : LastPlays()) {
            const VaildCard fromNames(hand, type, last);
            // Cards are compared by address: repeated names resolve to the same deck object, so a
            // second insert fails when a card is suggested twice.
            std::set<const Card*> seen;
            for (const Card* card : fromNames.SuggestCardRaws()) {
                EXPECT_TRUE(seen.insert(card).second) << "twice: " << card->Name();
            }
            // Taps each widget in turn, then none: with 9 widgets, rounds 0 to 8 tap one and round
            // 9 passes null.
            for (std::size_t required = 0; required <= widgets.size(); ++required) {
                const rules::CardItem* tapped =
                    required < widgets.size() ? widgets[required] : nullptr;
                const VaildCard fromWidgets(widgets, tapped, type, last);
                const CardList& raw = fromWidgets.SuggestCardRaws();
                const std::set<const Card*> distinct(raw.begin(), raw.end());
                EXPECT_EQ(distinct.size(), raw.size());
                if (tapped != nullptr && tapped->CardValue() == nullptr) {
                    EXPECT_TRUE(raw.empty()) << "a tapped widget without a card";
                }
                for (const rules::CardItem* widget : fromWidgets.SuggestCards()) {
                    EXPECT_NE(widget->CardValue(), nullptr);
                }
            }
        }
    }
}

TEST(BadInput, SortingKeepsEveryWidget) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<test::TestCardItem>> owned;
        std::vector<rules::CardItem*> widgets;
        for (const std::string& name : c.cards) {
            owned.push_back(std::make_unique<test::TestCardItem>(name));
            widgets.push_back(owned.back().get());
        }
        owned.push_back(std::make_unique<test::TestCardItem>("9H"));
        widgets.push_back(owned.back().get());
        // Both lists are sorted by address before comparing, so the test checks that no widget is
        // lost, added or duplicated and leaves the card order open.
        std::vector<rules::CardItem*> expected = widgets;
        std::sort(expected.begin(), expected.end());

        for (bool best : {false, true}) {
            std::vector<rules::CardItem*> sorted = widgets;
            if (best) {
                SortCardHelper::SortForBestCard(sorted);
            } else {
                SortCardHelper::SortForAZCard(sorted);
            }
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, expected);
        }
    }
}

TEST(BadInput, GroupingAndPlaysOfThemStayEmptyOrReal) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const GroupCard group(c.cards);
        const std::set<const Card*> distinct(group.Cards().begin(), group.Cards().end());
        EXPECT_EQ(distinct.size(), group.Cards().size());
        // The two cards must be different deck objects, so a single card given twice cannot make a
        // pair.
        for (const CardList& pair : group.GetPairs()) {
            EXPECT_NE(pair[0], pair[1]);
        }
        for (HandCardType type :
             {T::Single, T::Pair, T::Triple, T::FourOfAKind, T::Straight, T::CombStraight}) {
            const HandType play(type, c.cards);
            // A play may pass here: from 3S and an empty name, 3S alone can remain, and that is a
            // real single. Failing the check is just as acceptable.
            if (play.CheckHand()) {
                // Only the cards before the first bad name remain, and they must be a real play.
                EXPECT_TRUE(IsRealSelection(play.GetCards()));
            }
        }
    }
}

}  // namespace
}  // namespace krvo
