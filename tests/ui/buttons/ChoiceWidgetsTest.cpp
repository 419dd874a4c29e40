/*
 * Checks widgets that let a player choose (carousel, table size toggle, bet slider), a gift
 * placeholder, two sound cues and a title row. The widget fixtures build their tree switched off,
 * wire the parts, then switch it on and step one frame, so that a widget starts with its
 * references in place. Clicks and slider moves go in through the engine controls; results are read
 * from labels, positions and the values its events raised. The sound tests swap the process-wide
 * game sound sink for one that records.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "foundation/ChipHelper.h"
#include "foundation/Error.h"
#include "foundation/LanguageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/boxes/BetSlider.h"
#include "ui/boxes/GameTypeBox.h"
#include "ui/boxes/GameTypeBoxItem.h"
#include "ui/boxes/HideIconGift.h"
#include "ui/boxes/TableTypeBox.h"
#include "ui/boxes/TitleItem.h"
#include "ui/effects/BaseEffect.h"
#include "ui/sound/SoundPlay.h"
#include "ui/sound/SoundSnapEffect.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {
namespace {

// Hands the click straight to the button, so no event system or hit test is involved.
void Click(engine::Button& button) {
    engine::PointerEventData event;
    button.OnPointerClick(event);
}

// Every game sound asked for, as (id, delay, loop).
class SoundFixture : public enginetest::EngineTest {
protected:
    // The sink is static and the lambda holds this fixture, so the destructor has to clear it;
    // otherwise a later sound would write into a destroyed vector.
    SoundFixture() {
        UiSoundCall::SetGameSoundSink(
            [this](int32_t id, float delay, bool loop) { sounds.emplace_back(id, delay, loop); });
    }
    ~SoundFixture() override { UiSoundCall::SetGameSoundSink(nullptr); }

    std::vector<std::tuple<int32_t, float, bool>> sounds;
};

// ---- game-type carousel

class GameTypeCarousel : public enginetest::EngineTest {
protected:
    GameTypeCarousel() {
        engine::Resources::Register("Test/GameCard", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<GameTypeBoxItem>();
        });
        engine::RectTransform& root = engine::CreateUiObject("GameTypes");
        // Switched off while it is assembled: the box would otherwise start before its templates,
        // container and buttons are set.
        root.Object().SetActive(false);
        std::vector<engine::Ref<engine::SceneObject>> cards;
        for (int i = 0; i < 2; ++i) {
            // The cards hang under the root, not under the container, so the container holds only
            // the copies the box makes.
            engine::SceneObject& card =
                engine::Instantiate(*engine::Resources::Load("Test/GameCard"), &root.Object());
            card.SetName("Card" + std::to_string(i));
            cards.emplace_back(card);
        }
        container = &engine::CreateUiObject("Container", &root.Object());
        next =
            &engine::CreateUiObject("Next", &root.Object()).Object().AddComponent<engine::Button>();
        prev =
            &engine::CreateUiObject("Prev", &root.Object()).Object().AddComponent<engine::Button>();
        box = &root.Object().AddComponent<GameTypeBox>();
        box->SetTemplates(cards);
        box->SetContainer(container);
        box->SetButtons(next, prev);
        // Subscribed before the root is switched on, so the choice made at start is recorded as
        // well.
        box->SelectedGameTypeHandler.Add([this](GameType type) { raised.push_back(type); });
        root.Object().SetActive(true);
        core.Step();
    }
    // The copies under the container that are not on their way out.
    engine::SceneObject* Shown() const { return box->Current(); }
    // Local to the container, where 0 is the resting place. A card must be shown, as the pointer
    // is not checked.
    float ShownX() const { return Shown()->GetTransform().LocalPosition().x; }

    engine::RectTransform* container = nullptr;
    engine::Button* next = nullptr;
    engine::Button* prev = nullptr;
    GameTypeBox* box = nullptr;
    std::vector<GameType> raised;
};

TEST_F(GameTypeCarousel, StartsOnTheSecondCardSlidingInFromTheRight) {
    EXPECT_EQ(box->CurrentIndex(), 1);
    // Comparing the whole vector also proves that starting raises exactly once.
    EXPECT_EQ(raised, std::vector<GameType>{GameType::FirstlyWinner});
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Parent(), &container->Object());
    EXPECT_TRUE(Shown()->ActiveSelf());
    EXPECT_GT(ShownX(), 400);  // one frame into the slide from +500
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(ShownX(), 0);
    EXPECT_FALSE(box->Object().FindChild("Card0")->ActiveSelf());  // the templates stay hidden
}

// One click and what it must lead to. The rows run in order on a single carousel, so each starts
// from the index the row before left behind.
struct StepCase {
    const char* button;
    int32_t index;
    GameType type;
    float enteringFrom;  // where the new card starts
    float leavingTo;     // where the old card goes
};

TEST_F(GameTypeCarousel, NextAndPreviousWrapAroundAndSlideOppositeWays) {
    const StepCase cases[] = {
        {"next", 0, GameType::Normal, 500, -500},         // from 1 past the last: back to 0
        {"prev", 1, GameType::FirstlyWinner, -500, 500},  // from 0 below the first: the last
        {"prev", 0, GameType::Normal, -500, 500},
    };
    // Lets the opening slide finish, so the first row starts from a card at rest.
    core.Advance(0.6);
    for (const StepCase& c : cases) {
        engine::SceneObject* old = Shown();
        Click(std::string(c.button) == "next" ? *next : *prev);
        EXPECT_EQ(box->CurrentIndex(), c.index) << c.button;
        EXPECT_EQ(raised.back(), c.type) << c.button;
        // Read before any time passes, so this is the exact starting place of the new card: right
        // for next, left for previous.
        EXPECT_FLOAT_EQ(ShownX(), c.enteringFrom) << c.button;
        // The raw pointer would dangle once the card is destroyed; the reference turns false
        // instead, which is what the checks below rely on.
        engine::Ref<engine::SceneObject> leaving(old);
        // After 0.45 s the old card is within 10 units of its end but still exists; 0.1 s later it
        // must be gone.
        core.Advance(0.45);
        ASSERT_TRUE(leaving) << c.button;
        EXPECT_NEAR(leaving->GetTransform().LocalPosition().x, c.leavingTo, 10) << c.button;
        core.Advance(0.1);
        EXPECT_FALSE(leaving) << "the old card is destroyed after its slide";
    }
    // The copies that slid out are all gone and only the current card is left.
    EXPECT_EQ(container->Object().ChildCount(), 1u);
}

TEST_F(GameTypeCarousel, MoreCardsThanTypesGiveNormalRatherThanAFault) {
    // One type for two cards: index 1 lies past the end of the list and falls back to Normal,
    // while index 0 still gives the listed type.
    box->gameTypes = {GameType::Destroy};
    box->SelectGameType(1, true);
    EXPECT_EQ(raised.back(), GameType::Normal);
    box->SelectGameType(0, true);
    EXPECT_EQ(raised.back(), GameType::Destroy);
}

// ---- table size toggle

class TableType : public enginetest::EngineTest {
protected:
    // The store is pointed at the temporary folder first, so that nothing the language call stores
    // can land in real preferences. English is fixed because the expected labels are English.
    TableType() {
        platform::PreferenceStore::UseFile(folder / "prefs.sqlite");
        LanguageManager::Instance().Setlanguage(LanguageManager::ENGLISH);
    }
    testing_support::TempFolder folder;
};

TEST_F(TableType, AClickSwitchesBetweenFourAndTwoPlayers) {
    engine::RectTransform& root = engine::CreateUiObject("TableType");
    root.Object().SetActive(false);
    auto& button = root.Object().AddComponent<engine::Button>();
    auto& label =
        engine::CreateUiObject("Label", &root.Object()).Object().AddComponent<engine::Text>();
    engine::SceneObject& full = engine::CreateObject("Full", &root.Object());
    engine::SceneObject& solo = engine::CreateObject("Solo", &root.Object());
    auto& box = root.Object().AddComponent<TableTypeBox>();
    box.SetButton(&button);
    box.SetNumberText(&label);
    box.SetObjects(&full, &solo);
    root.Object().SetActive(true);
    core.Step();
    // The state after zero, one and two clicks; the third row shows that the toggle returns to
    // where it began.
    const std::tuple<int32_t, bool, bool, std::string> expected[] = {
        {0, true, false, "4 players"},
        {1, false, true, "2 player"},
        {0, true, false, "4 players"},
    };
    for (const auto& [type, fullShown, soloShown, text] : expected) {
        EXPECT_EQ(box.TableTypeValue(), type);
        EXPECT_EQ(full.ActiveSelf(), fullShown) << type;
        EXPECT_EQ(solo.ActiveSelf(), soloShown) << type;
        EXPECT_EQ(label.GetText(), text);
        // Clicking after the checks makes the first row the untouched starting state.
        Click(button);
    }
}

// ---- bet slider

class BetSliderTest : public SoundFixture {
protected:
    BetSliderTest() {
        engine::RectTransform& root = engine::CreateUiObject("Bets");
        root.Object().SetActive(false);
        slider = &root.Object().AddComponent<engine::Slider>();
        // Makes a label under the root and returns a pointer to it; the scene owns the label.
        auto text = [&root](const char* name) {
            return &engine::CreateUiObject(name, &root.Object())
                        .Object()
                        .AddComponent<engine::Text>();
        };
        betText = text("Bet");
        minText = text("Min");
        maxText = text("Max");
        bets = &root.Object().AddComponent<BetSlider>();
        bets->SetSlider(slider);
        bets->SetTexts(betText, minText, maxText);
        bets->SelectBetHandler.Add([this](int64_t bet) { raised.push_back(bet); });
        root.Object().SetActive(true);
        core.Step();
    }
    engine::Slider* slider = nullptr;
    engine::Text* betText = nullptr;
    engine::Text* minText = nullptr;
    engine::Text* maxText = nullptr;
    BetSlider* bets = nullptr;
    std::vector<int64_t> raised;
};

// The bets run from lowest to highest, since the first and last are also expected on the minimum
// and maximum labels.
struct BetCase {
    std::vector<int64_t> bets;
    int64_t selected;
};

TEST_F(BetSliderTest, StartsOnTheMiddleBet) {
    // The starting index is half the last index, rounded down: five bets give 4 / 2 = 2, so 10000,
    // and two bets give 0.5, so index 0 and 100.
    const BetCase cases[] = {
        {{1000, 5000, 10000, 50000, 100000}, 10000},
        {{1000, 2000, 3000, 4000}, 2000},  // half of 3 is 1.5: the second bet
        {{100, 200}, 100},
        {{500}, 500},
    };
    for (const BetCase& c : cases) {
        // Cleared for each row, so that the checks below prove this update raised and sounded,
        // even for a single bet where the slider has no room to move.
        raised.clear();
        sounds.clear();
        bets->UpdateData(c.bets);
        EXPECT_EQ(bets->BetSelected(), c.selected);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), c.selected);
        // The slider's value is an index into the bets, so its maximum is one less than their
        // number: 4 for five bets.
        EXPECT_EQ(slider->MaxValue(), static_cast<float>(c.bets.size() - 1));
        EXPECT_EQ(betText->GetText(), ChipHelper::FormatChip(c.selected) + " Chip");
        EXPECT_EQ(minText->GetText(), ChipHelper::FormatChip(c.bets.front()));
        EXPECT_EQ(maxText->GetText(), ChipHelper::FormatChip(c.bets.back()));
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), std::make_tuple(14, 0.0f, false));
    }
}

TEST_F(BetSliderTest, MovingTheSliderPicksTheBetAtTheWholePart) {
    bets->UpdateData({10, 20, 30, 40});
    // The fraction is dropped, not rounded: 2.9 gives index 2 and the bet 30, and only 3.0 reaches
    // 40. The update starts on 20, so every move changes the bet.
    const std::pair<float, int64_t> moves[] = {{2.9f, 30}, {3.0f, 40}, {0.2f, 10}};
    for (const auto& [value, bet] : moves) {
        slider->SetValue(value);
        EXPECT_EQ(bets->BetSelected(), bet) << value;
        EXPECT_EQ(raised.back(), bet);
    }
}

TEST_F(BetSliderTest, NoBetsIsRefused) {
    // An empty list has no middle bet to start on, so the update throws instead of leaving nothing
    // selected.
    EXPECT_THROW(bets->UpdateData({}), Error);
}

// ---- gift placeholder

TEST(GiftPlaceholder, HidesWhileThePlaceIsTakenAndReturnsAtTheNextEnable) {
    // Runs the same story for an icon without an effect and one with it. Each round has its own
    // engine, which is quit before the next is built.
    for (const bool withEffect : {false, true}) {
        engine::Engine core{engine::ClockKind::Manual};
        engine::SceneObject& root = engine::CreateObject("Gift");
        root.SetActive(false);
        engine::SceneObject& icon = engine::CreateObject("Icon", &root);
        if (withEffect) {
            icon.AddComponent<BaseEffect>();  // no tween of its own: hides at once
        }
        engine::SceneObject& place = engine::CreateObject("Place", &root);
        auto& gift = root.AddComponent<HideIconGift>();
        gift.SetTarget(&icon);
        gift.SetPlace(&place.GetTransform());
        root.SetActive(true);
        core.Step();
        EXPECT_TRUE(icon.ActiveSelf());

        engine::SceneObject& present = engine::CreateObject("Present", &place);
        core.Step();
        EXPECT_FALSE(icon.ActiveSelf()) << "hidden in the frame the place is taken";

        // Destroyed at once, so the place is already empty when the next step looks at it.
        engine::DestroyImmediate(present);
        core.Step();
        EXPECT_FALSE(icon.ActiveSelf()) << "an emptied place alone does not bring it back";

        // Taken once more, so that the place can be emptied while the component is off. No step
        // follows the enable, so the icon has to come back within that call.
        engine::SceneObject& again = engine::CreateObject("Again", &place);
        core.Step();
        gift.SetEnabled(false);
        engine::DestroyImmediate(again);
        gift.SetEnabled(true);
        EXPECT_TRUE(icon.ActiveSelf()) << "emptied while switched off: back at the enable";
        core.Quit();
    }
}

// ---- sound cues

class SoundCues : public SoundFixture {};

TEST_F(SoundCues, ASoundPlaysOnceOnItsFirstFrameUnlessItsIdIsZero) {
    engine::SceneObject& a = engine::CreateObject("A");
    // The delay is passed on to the sink, not waited out: the sound is asked for in the first
    // frame with 0.3 as an argument.
    a.AddComponent<SoundPlay>().SetSound(KRVL_GameSoundId::Chip, 0.3f);
    engine::SceneObject& b = engine::CreateObject("B");
    b.AddComponent<SoundPlay>().SetSound(KRVL_GameSoundId::None, 0.3f);
    core.Step();
    // A second frame, to catch a cue that would repeat.
    core.Step();
    EXPECT_EQ(sounds, (std::vector<std::tuple<int32_t, float, bool>>{
                          {static_cast<int32_t>(KRVL_GameSoundId::Chip), 0.3f, false}}));
}

// A path for one item and the number of ticks it must cause.
struct SnapSoundCase {
    const char* name;
    std::vector<std::pair<double, float>> path;  // (time, world x) from the screen's start
    size_t ticks;
};

TEST_F(SoundCues, TheSnapTickSoundsEachTimeTheCentreIsReached) {
    // Reaching the centre counts after the first second and only when coming from outside. In the
    // third row 0.8 ticks, while -0.9 and 0 do not, as the item never left. In the last row 0, 0
    // and 1 each follow a 5 or -5, which makes three; 1 still counts as the centre.
    const SnapSoundCase cases[] = {
        {"resting at the centre stays silent", {{0, 0}, {2, 0}}, 0},
        {"crossing twice in the first second",
         {{0, 50}, {0.3, 0}, {0.5, 50}, {0.7, 0.5f}, {0.9, 50}, {2, 50}},
         0},
        {"leaves and comes back", {{0, 0}, {1.2, 40}, {1.4, 0.8f}, {1.6, -0.9f}, {2, 0}}, 1},
        {"passes the line three times",
         {{0, 0}, {1.2, 5}, {1.4, 0}, {1.6, -5}, {1.8, 0}, {2.0, 5}, {2.2, 1}},
         3},
    };
    for (const SnapSoundCase& c : cases) {
        sounds.clear();
        engine::SceneObject& item = engine::CreateObject("Item");
        item.AddComponent<SoundSnapEffect>().SetSound(KRVL_GameSoundId::Snap);
        // Game time runs on across the rows, so each path is timed from its own start.
        const double start = engine::Time::GameTime();
        for (const auto& [at, x] : c.path) {
            // Steps until the moment is due and moves the item afterwards, so a new position is
            // first seen by the following step.
            while (engine::Time::GameTime() - start < at) {
                core.Step();
            }
            item.GetTransform().SetPosition({x, 0, 0});
        }
        // Lets the last position of the path be seen before the ticks are counted.
        core.Step();
        EXPECT_EQ(sounds.size(), c.ticks) << c.name;
        // The item goes before the next row, or it would keep listening beside the new one.
        engine::Destroy(item);
        core.Step();
    }
}

TEST(TitleItemTest, PutsTheTextOnItsLabel) {
    engine::Engine core{engine::ClockKind::Manual};
    engine::SceneObject& row = engine::CreateObject("Title");
    auto& label = engine::CreateUiObject("Label", &row).Object().AddComponent<engine::Text>();
    auto& title = row.AddComponent<TitleItem>();
    title.SetContentText(&label);
    // Text with multi-byte characters has to reach the label unchanged, and without a frame being
    // run.
    title.SetData("Phần thưởng");
    EXPECT_EQ(label.GetText(), "Phần thưởng");
    core.Quit();
}

}  // namespace
}  // namespace krvo
