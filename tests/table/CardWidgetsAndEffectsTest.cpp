// The card widget and its plans, the card sprites, the turn clock and the result effects, on
// the manual clock.
#include <gtest/gtest.h>

#include "CardTableFixture.h"
#include "foundation/Error.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "table/ChangeChipEffect.h"
#include "table/ChangeChipItem.h"
#include "table/Clock.h"
#include "table/EndGameTextEffect.h"
#include "table/ResultChipItem.h"
#include "table/ResultChipMananger.h"
#include "ui/boxes/ChipBox.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/ReceiveChipItemEffect.h"

namespace tabletest {
namespace {

using krvo::CardItem;
using krvo::CardTween;

class CardWidgets : public CardTable {
protected:
    // An empty name makes a face-down card. The card stays under the canvas until the test
    // destroys it or ends.
    CardItem& NewCard(const std::string& name) {
        auto& object = engine::Instantiate(*engine::Resources::Load(krvo::CARD_ITEM_TEMPLATE),
                                           &canvas->Object());
        auto* card = object.GetComponent<CardItem>();
        card->SetCardName(name);
        return *card;
    }
};

// No time is set on the plan and no frame is stepped: everything checked here has to happen inside
// Start.
TEST_F(CardWidgets, APlanOfTimeZeroPlacesAtOnceAndRunsBothCallbacks) {
    CardItem& card = NewCard("3S");
    std::vector<std::string> calls;
    auto plan = card.CreateTween();
    plan->SetParent(anchors.show).Move({5, 6, 0}).Scale({2, 2, 2}).Rotate(30);
    plan->SetOnBegin([&] { calls.push_back("begin"); });
    plan->SetOnComplete([&] { calls.push_back("complete"); });
    // Start takes over the plan. Null means that it finished at once and left nothing in the queue
    // to point at.
    EXPECT_EQ(CardTween::Start(std::move(plan)), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "complete"}));
    EXPECT_EQ(card.Object().Parent(), &anchors.show->Object());
    // Position is read relative to the new parent, so 5 is an offset from the show anchor and not
    // from the canvas.
    EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalEulerAngles().z, 30.0f);
    EXPECT_TRUE(card.GetCardTweens().empty());
}

// The queued plan still has 0.9 s to wait when the second one starts without delay. It is
// therefore ended without moving the card, yet both its callbacks run, so code waiting for its
// completion is not left hanging.
TEST_F(CardWidgets, ANewerPlanEndsTheQueuedPlansThatWouldStartLater) {
    CardItem& card = NewCard("3S");
    std::vector<std::string> calls;
    auto later = card.CreateTween();
    later->Move({500, 0, 0}).SetTime(0.35f).SetDelay(1.0f);
    later->SetOnBegin([&] { calls.push_back("later.begin"); });
    later->SetOnComplete([&] { calls.push_back("later.complete"); });
    CardTween* queued = CardTween::Start(std::move(later));
    ASSERT_NE(queued, nullptr);
    Seconds(0.1);
    auto now = card.CreateTween();
    now->Move({100, 0, 0}).SetTime(0.35f).SetDelay(0.0f);
    now->SetOnComplete([&] { calls.push_back("now.complete"); });
    CardTween::Start(std::move(now));
    // Checked before another frame is stepped: the old plan's callbacks run during the Start of
    // the new one, while the new plan has not completed.
    EXPECT_EQ(calls, (std::vector<std::string>{"later.begin", "later.complete"}));
    EXPECT_EQ(card.GetCardTweens().size(), 1u) << "the ended plan left the queue";
    // The old plan would have finished 1.0 + 0.35 = 1.35 s after its start. This reaches 1.7 s, so
    // a plan that had survived would have left the card at 500.
    Seconds(1.6);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 100.0f) << "the old plan never ran";
    EXPECT_EQ(calls.back(), "now.complete");
}

// Each row is one gesture on a fresh card. The last row shows that a click which ends a drag does
// not select, although the card is active and has a handler.
TEST_F(CardWidgets, TapsAndDragsReachOnlyActiveCardsWithAHandler) {
    const struct {
        bool active;
        bool handler;
        bool dragged;
        int selects;
    } cases[] = {{true, true, false, 1},
                 {false, true, false, 0},
                 {true, false, false, 0},
                 {true, true, true, 0}};
    for (const auto& c : cases) {
        CardItem& card = NewCard("3S");
        card.SetActiveCard(c.active);
        int selects = 0;
        int drags = 0;
        if (c.handler) {
            card.SelectCardHandler.Add([&](CardItem&) { ++selects; });
        }
        // Added in every row, so the drag count depends on the gesture and the active flag alone.
        // OnBeginDrag and OnDrag together must give one report, not two.
        card.DragCardHandler.Add([&](CardItem&) { ++drags; });
        engine::PointerEventData data;
        if (c.dragged) {
            card.OnBeginDrag(data);
            card.OnDrag(data);
        }
        card.OnPointerClick(data);
        EXPECT_EQ(selects, c.selects);
        EXPECT_EQ(drags, c.dragged && c.active ? 1 : 0);
        // The handlers hold references to this row's counters, so the card must not be used after
        // the row ends.
        engine::Destroy(card.Object());
    }
}

TEST_F(CardWidgets, BacksFollowTheTableVariantAndUnknownNamesAreRefused) {
    const struct {
        const char* variant;
        const char* back;
    } cases[] = {{"variant_1", "CardHide"},
                 {"variant_4", "CardHideVip"},
                 {"variant_5", "CardHideVip"},
                 {"", "CardHide"}};
    for (const auto& c : cases) {
        const std::string variant = c.variant;
        // Set before the card is made, because the back is chosen while the card is created and
        // named. The lambda keeps its own copy of the variant, so it does not depend on the loop's
        // string.
        krvo::CardSprite::GameVariantId = [variant] {
            return variant;
        };
        CardItem& card = NewCard("");
        EXPECT_EQ(card.GetImage()->Sprite(), c.back) << c.variant;
        EXPECT_FALSE(card.ActiveCard());
    }
    // The hook is static, so a variant left in it would reach the cards of later tests.
    krvo::CardSprite::GameVariantId = nullptr;
    CardItem& card = NewCard("1H");
    EXPECT_EQ(card.GetImage()->Sprite(), "Cards/1H");
    // Caught by hand so that the message can be compared in full; the failure inside the block
    // reports a call that does not throw.
    try {
        card.SetCardName("XX");
        ADD_FAILURE() << "no error";
    } catch (const krvo::Error& error) {
        EXPECT_STREQ(error.what(), "Can get sprite card [XX]");
    }
}

class TurnClock : public CardTable {
protected:
    // The image and text exist before the clock is given them. The image is of the Filled type
    // because the tests read the countdown from its fill amount.
    TurnClock() {
        engine::SceneObject& object = engine::CreateUiObject("Clock", &canvas->Object()).Object();
        image = &object.AddComponent<engine::Image>();
        image->SetType(engine::ImageType::Filled);
        text = &engine::CreateUiObject("Text", &object).Object().AddComponent<engine::Text>();
        clock = &object.AddComponent<krvo::Clock>();
        clock->Set(image, text, false);
        clock->SetTick(true);
    }
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    krvo::Clock* clock = nullptr;
};

// The fill is elapsed time over 14 s: 7.0 / 14 is 0.5, 10.9 / 14 is about 0.78, and past 14 s it
// stays at 1. The tick is off at 10.9 s and on at 11.1 s.
TEST_F(TurnClock, FillsIn14SecondsWhileTheTextRuns14To00Over15) {
    const double start = engine::Time::GameTime();
    // The argument is in milliseconds: 14000 shows as "14" straight away, before a frame has run.
    clock->StartTime(14000);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(text->GetText(), "14");
    const struct {
        double at;
        float fill;
        const char* text;
        bool ticking;
    } steps[] = {{7.0, 0.5f, "07", false},       {10.9, 10.9f / 14, "04", false},
                 {11.1, 11.1f / 14, "04", true}, {14.0, 1.0f, "01", true},
                 {14.5, 1.0f, "00", true},       {15.1, 1.0f, "00", true}};
    for (const auto& step : steps) {
        // Each moment is measured from the one start, so the rounding up to whole frames does not
        // add up from row to row.
        RunTo(start, step.at);
        SCOPED_TRACE(step.at);
        // One frame moves the fill by 1 / (60 x 14), about 0.0012, so the tolerance allows for
        // roughly eight frames.
        EXPECT_NEAR(image->FillAmount(), step.fill, 0.01f);
        EXPECT_EQ(clock->IsTicking(), step.ticking);
    }
}

TEST_F(TurnClock, AResetReturnsTheFillInHalfASecondFreezesTheTextAndStopsTheTick) {
    const double start = engine::Time::GameTime();
    clock->StartTime(14000);
    RunTo(start, 11.5);
    // Without a running tick the check after the reset would pass for no reason, so the test stops
    // here if there is none.
    ASSERT_TRUE(clock->IsTicking());
    // Text and fill are taken before the reset, as the values that the later checks compare
    // against.
    const std::string frozen = text->GetText();
    const float fill = image->FillAmount();
    clock->ResetTime();
    EXPECT_FALSE(clock->IsTicking()) << "the tick stops as the player acts";
    // Half way through the return, which runs from 11.5 to 12.0 s. The fill must lie between its
    // old value and zero; the bounds are loose, so the shape of the curve is left open.
    RunTo(start, 11.75);
    EXPECT_GT(image->FillAmount(), 0.05f);
    EXPECT_LT(image->FillAmount(), fill);
    RunTo(start, 12.05);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    // 2.5 s after the reset, long enough for a countdown still running to have changed the text.
    RunTo(start, 14.0);
    EXPECT_EQ(text->GetText(), frozen);
}

class ResultEffects : public CardTable {
protected:
    // The places put 100 units between seats, so an x of 200 identifies seat 2, and seat 3 is
    // empty. The extra step gives the chip component a first frame, as the base fixture stepped
    // before it existed.
    ResultEffects() {
        chips = &engine::CreateUiObject("Chips", &canvas->Object())
                     .Object()
                     .AddComponent<krvo::ResultChipMananger>();
        chips->ChipResultPlaceOf = [](int32_t id) -> std::optional<engine::Vector3> {
            if (id == 3) {
                return std::nullopt;  // nobody sits there
            }
            return engine::Vector3{100.0f * static_cast<float>(id), 50, 0};
        };
        core.Step();
    }
    krvo::ResultChipMananger* chips = nullptr;
};

// Rows with a null name are results that show nothing; 0 and 8 lie on either side of the results
// that have an effect.
TEST_F(ResultEffects, EachResultLoadsItsEffectAndNoneOnlyRemovesTheEarlierOne) {
    const struct {
        int32_t result;
        const char* name;
    } cases[] = {{1, "WinEffect"},      {2, "LoseEffect"},   {3, "SuffocateEffect"},
                 {4, "WinWhiteEffect"}, {5, "SecondEffect"}, {6, "ThirdEffect"},
                 {7, "LoseEffect_1"},   {0, nullptr},        {8, nullptr}};
    for (const auto& c : cases) {
        // Gives the seat an effect to replace in every row, including those that show nothing
        // themselves.
        effects->ShowResultTypeEffect(1, 1, {0, 0, 0});
        // The Ref tests false once its object is destroyed, so it can be checked after the removal
        // where a plain pointer could not.
        engine::Ref<engine::SceneObject> earlier(effects->ResultEffect(1));
        effects->ShowResultTypeEffect(1, c.result, {10, 20, 0});
        core.Step();
        EXPECT_FALSE(earlier) << "the seat's earlier effect is removed";
        engine::SceneObject* shown = effects->ResultEffect(1);
        if (c.name == nullptr) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Name(), c.name);
            // The effect is asked for at y 20 and appears 0.6 higher.
            EXPECT_NEAR(shown->GetTransform().Position().y, 20.6f, 1e-4);
        }
    }
}

// Checks on both sides of the five seconds: still there at 4.9 s, gone at 5.1 s. After RoundStart
// a single frame is enough.
TEST_F(ResultEffects, RoundEndRemovesEffectsFiveSecondsLaterRoundStartAtOnce) {
    effects->ShowResultTypeEffect(0, 1, {});
    effects->ShowResultTypeEffect(2, 2, {});
    engine::Ref<engine::SceneObject> first(effects->ResultEffect(0));
    effects->RoundEnd();
    Seconds(4.9);
    EXPECT_TRUE(first);
    Seconds(0.2);
    EXPECT_FALSE(first);
    effects->ShowResultTypeEffect(3, 5, {});
    engine::Ref<engine::SceneObject> third(effects->ResultEffect(3));
    effects->RoundStart();
    core.Step();
    EXPECT_FALSE(third);
}

// Three of the four changes are non-zero and belong to seated players, so three bubbles appear.
// They come back in seat order, which lets index i stand for the seat: bubble 1 has chip 300 and x
// 100.
TEST_F(ResultEffects, ChipChangesShowABubblePerSeatedNonZeroChange) {
    chips->ShowChipChanges({-100, 300, -200, 0});
    core.Step();
    auto bubbles = chips->Object().GetComponentsInChildren<krvo::ChangeChipItem>();
    ASSERT_EQ(bubbles.size(), 3u);
    const struct {
        int64_t chip;
        bool minus;
        float x;
    } expected[] = {{-100, true, 0}, {300, false, 100}, {-200, true, 200}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bubbles[i]->GetChipBox()->Chip(), expected[i].chip);
        const engine::Color colour = bubbles[i]->Background()->GetColor();
        const engine::Color want =
            expected[i].minus ? bubbles[i]->MinusColor() : bubbles[i]->AddColor();
        EXPECT_FLOAT_EQ(colour.r, want.r);
        EXPECT_FLOAT_EQ(colour.g, want.g);
        EXPECT_NEAR(bubbles[i]->GetTransform().Position().x, expected[i].x, 1e-3);
    }
    // A seat with a change but nobody sitting shows nothing either.
    chips->ShowChipChanges({0, 0, 0, 500});
    core.Step();
    // The count is still 3, so the second call neither adds a bubble for the empty seat nor takes
    // away those of the first call.
    EXPECT_EQ(chips->Object().GetComponentsInChildren<krvo::ChangeChipItem>().size(), 3u);
    // Time passes only here and in the two single steps, so the bubbles are gone a little over
    // five seconds after they appeared.
    Seconds(5.1);
    EXPECT_TRUE(chips->Object().GetComponentsInChildren<krvo::ChangeChipItem>().empty());
}

TEST_F(ResultEffects, ChipsFlyOnlyBetweenTwoSeatedPlayers) {
    ASSERT_NE(krvo::GameEffect::Place(), nullptr);
    // A separate hook from the one for result bubbles, and it also has to report seat 3 as empty
    // for the first transfer to be refused.
    chips->PlayerPlaceOf = [](int32_t id) -> std::optional<engine::Vector3> {
        if (id == 3) {
            return std::nullopt;
        }
        return engine::Vector3{100.0f * static_cast<float>(id), 0, 0};
    };
    // Counts icons that are active in the hierarchy, so hidden ones do not look like flying chips.
    const auto flying = [] {
        size_t count = 0;
        for (auto* icon : engine::FindObjectsOfType<krvo::ReceiveChipItemEffect>()) {
            count += icon->Object().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    };
    // Compared with a baseline instead of zero, so icons active before the transfer do not matter.
    const size_t idle = flying();
    chips->ResultChip(0, 3, 500);
    Seconds(0.1);
    EXPECT_EQ(flying(), idle) << "nobody sits at the receiving seat";
    chips->ResultChip(0, 1, 500);
    Seconds(0.1);
    // Asks for more than the baseline, which leaves the number of icons per transfer free to
    // change.
    EXPECT_GT(flying(), idle);
}

// All three effects start at the same moment and the waits add up: 0.6, 1.6, 8.2 and 8.8 s. Moving
// a check or changing one wait shifts every later one.
TEST_F(ResultEffects, TheSpareEffectsShowTheirValueAndEndWithTheirObjects) {
    engine::SceneObject& holder = engine::CreateUiObject("Change", &canvas->Object()).Object();
    engine::Text& text = holder.AddComponent<engine::Text>();
    auto& change = holder.AddComponent<krvo::ChangeChipEffect>();
    change.SetText(&text);
    // A gain gets a plus sign and a loss keeps its minus; zero has no sign and shares the gain's
    // lack of red.
    const struct {
        int64_t amount;
        const char* text;
        float red;
    } cases[] = {{300, "+300", 0.0f}, {-100, "-100", 1.0f}, {0, "0", 0.0f}};
    for (const auto& c : cases) {
        change.UpdateValue(c.amount);
        EXPECT_EQ(text.GetText(), c.text);
        EXPECT_FLOAT_EQ(text.GetColor().r, c.red);
    }
    engine::Ref<engine::SceneObject> changeRef(&holder);
    // Removal is due after 1 s, so the object is gone by the check at 1.6 s.
    change.Dispose(1.0f);

    engine::SceneObject& word = engine::CreateUiObject("EndText", &canvas->Object()).Object();
    engine::Text& result = word.AddComponent<engine::Text>();
    auto& endText = word.AddComponent<krvo::EndGameTextEffect>();
    endText.SetResultText(&result);
    // The same result number loads WinWhiteEffect in the effect manager's test.
    endText.Show(4);
    EXPECT_EQ(result.GetText(), "White win");
    engine::Ref<engine::SceneObject> wordRef(&word);

    engine::SceneObject& chip = engine::CreateUiObject("Chip", &canvas->Object()).Object();
    // The 0.5 s is a wait before the flight: the scale is 0 until then and is checked to be 1 at
    // 0.6 s.
    chip.AddComponent<krvo::ResultChipItem>().Move({0, 0, 0}, {300, 100, 0}, 0.5f);
    engine::Ref<engine::SceneObject> chipRef(&chip);
    EXPECT_FLOAT_EQ(chip.GetTransform().LocalScale().x, 0.0f) << "collapsed until it leaves";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(chip.GetTransform().LocalScale().x, 1.0f);
    Seconds(1.0);
    EXPECT_FALSE(chipRef) << "gone when it lands";
    EXPECT_FALSE(changeRef);
    // Reaches 8.2 s, when the text has begun to shrink but its object must still exist; the next
    // wait ends at 8.8 s.
    Seconds(6.6);
    EXPECT_TRUE(wordRef);
    Seconds(0.6);
    EXPECT_FALSE(wordRef) << "shrunk away after 8 s and gone";
    // With the three objects gone no tween may remain, as one left behind would still be working
    // on a destroyed object.
    EXPECT_EQ(engine::Tween::LiveCount(), 0u);
}

}  // namespace
}  // namespace tabletest
