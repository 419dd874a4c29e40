// The lottery scene's parts as the app builds them, signed in against the local backend on
// the manual clock: the number boxes, the prize table, the latest draw's counting pot, the
// feed row's colours and the free ticket's display of the service's timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/ConfigManager.h"
#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/LotteryBook.h"
#include "foundation/ChipHelper.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "minigames/LuckyTicketAwardsBox.h"
#include "minigames/LuckyTicketChipValue.h"
#include "minigames/LuckyTicketMatchingBox.h"
#include "minigames/LuckyTicketNumberBox.h"
#include "minigames/LuckyTicketScenes.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWonItem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace {

using backendtest::SignedInTest;
using krvo::LuckyTicketService;

// Checks single parts of the lottery scene, some on a bare object and some in the scene built by
// BuildScene against the local backend. The config is loaded first because the prize amounts come
// from it, and BuildScene returns once the service holds both the latest draw and the user's data,
// which the tests then read without checking. Time moves by hand through Run, so counting amounts
// can be compared with the seconds that have passed. Where a test changes the service's data
// itself, it must also raise the event or ask the backend again before the parts redraw.
class LuckyTicketParts : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        ASSERT_TRUE(LoadConfig());
    }
    // The scene as the app builds it, started and answered.
    engine::SceneObject& BuildScene() {
        engine::RectTransform& root = engine::CreateUiObject("LuckyTicket");
        root.Object().AddComponent<engine::Canvas>();
        krvo::BuildLuckyTicketScene(root.Object());
        // Steps of zero length let the new components start without moving game time, which the
        // pot's count depends on.
        engineLoop->Step(0);
        engineLoop->Step(0);
        // EXPECT and not ASSERT, since a function that returns a reference cannot use ASSERT's
        // plain return.
        EXPECT_TRUE(Pump([] {
            return LuckyTicketService::Instance().LuckyTicketResultData.has_value() &&
                   LuckyTicketService::Instance().LuckyTicketUserData.has_value();
        }));
        return root.Object();
    }
    // Steps game time in frames of a quarter second.
    void Run(double seconds) {
        // A span is rounded up to whole frames: Run(0.25) is one frame and Run(30) is 120.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            engineLoop->Step(0.25);
        }
    }
    // The path must lead to an object with a Text; a wrong path is a null dereference, not a
    // failed check.
    static std::string TextOf(engine::SceneObject& root, std::string_view path) {
        return root.FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    // Indexed by rank, with the pot's prize at 0.
    static const std::vector<int64_t>& WinChips() {
        return krvo::ConfigManager::Instance().LuckyTicketConfig()->winChips;
    }
};

TEST_F(LuckyTicketParts, ANumberBoxPutsItsZeroInFrontOfEveryNumber) {
    engine::RectTransform& rect = engine::CreateUiObject("Number");
    engine::Text& text = rect.Object().AddComponent<engine::Text>();
    auto& box = rect.Object().AddComponent<krvo::LuckyTicketNumberBox>();
    box.SetNumberText(&text);
    struct Case {
        int32_t number;
        bool zero;
        const char* shown;
    };
    // The zero does not pad to two digits: it is added whatever the length, so 12 becomes "012".
    // One box takes all the cases, so each SetData must also replace the text before it.
    for (Case c : std::vector<Case>{{7, true, "07"},
                                    {12, true, "012"},
                                    {0, true, "00"},
                                    {7, false, "7"},
                                    {12, false, "12"}}) {
        box._useZeroNumber = c.zero;
        box.SetData(c.number);
        EXPECT_EQ(text.GetText(), c.shown) << c.number << " " << c.zero;
    }
}

TEST_F(LuckyTicketParts, ThePrizeTableListsRanksOneToFourWithTheSlotsThatMustMatch) {
    // The checks below index the amounts from 0 to 4, so a shorter table has to stop the test
    // here.
    ASSERT_EQ(WinChips().size(), 5u) << "ranks 0 to 4";
    engine::SceneObject& scene = BuildScene();
    engine::SceneObject& awards = *scene.FindChild("MyLuckyTicketBox/LuckyTicketAwardsBox");
    EXPECT_TRUE(awards.FindChild("HasData")->ActiveSelf());
    EXPECT_FALSE(awards.FindChild("NoData")->ActiveSelf());
    for (int32_t rank = 1; rank <= 4; ++rank) {
        SCOPED_TRACE(rank);
        // Rows are named from 0 and ranks start at 1: rank 1 is Award0 and rank 4 is Award3.
        engine::SceneObject& item = *awards.FindChild("HasData/Award" + std::to_string(rank - 1));
        EXPECT_EQ(TextOf(item, "Title"),
                  krvo::LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(rank)));
        EXPECT_EQ(TextOf(item, "Chip"), krvo::ChipHelper::FormatFullChip(WinChips()[rank]));
        auto* matching = item.FindChild("Matching")->GetComponent<krvo::LuckyTicketMatchingBox>();
        std::vector<std::string> slots;
        for (const auto& slot : matching->Slots()) {
            slots.push_back(slot->Name());
            EXPECT_TRUE(slot->ActiveSelf());
        }
        // As many leading slots are empty as the rank says: rank 2 expects two MatchEmpty, then
        // four MatchFill. A lower rank number therefore asks for more matching slots.
        std::vector<std::string> expected(6, "MatchFill");
        for (int32_t i = 0; i < rank; ++i) {
            expected[static_cast<size_t>(i)] = "MatchEmpty";
        }
        EXPECT_EQ(slots, expected);
    }
    // The pot's prize is never a row of the table.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(TextOf(awards, "HasData/Award" + std::to_string(i) + "/Chip"),
                  krvo::ChipHelper::FormatFullChip(WinChips()[0]));
    }
}

TEST_F(LuckyTicketParts, TheFirstPotCountsUpAThousandOverAMinuteAndASmallerOneDropsAtOnce) {
    engine::SceneObject& scene = BuildScene();
    auto* pot = scene.FindChild("LuckyTicketResultBox/HasData/Pot")
                    ->GetComponent<krvo::LuckyTicketChipValue>();
    ASSERT_NE(pot, nullptr);
    auto& service = LuckyTicketService::Instance();
    // A copy, so the amounts expected below stay fixed when later answers replace the service's
    // result.
    const LuckyTicketService::LuckyTicketResult draw = *service.LuckyTicketResultData;
    EXPECT_GE(pot->ShownValue(), draw.chip - 1000);
    EXPECT_LT(pot->ShownValue(), draw.chip) << "it starts a thousand below";
    Run(30);
    // A thousand over 60 s is about 17 a second, so half is left after 30 s, and the tolerance of
    // 20 allows a little over a second.
    EXPECT_NEAR(static_cast<double>(pot->ShownValue()), static_cast<double>(draw.chip - 500), 20);
    // One second past the minute: the count has to stop at the target and not run beyond it.
    Run(31);
    EXPECT_EQ(pot->ShownValue(), draw.chip);
    EXPECT_EQ(TextOf(scene, "LuckyTicketResultBox/HasData/Date"),
              krvo::DateTimeHelper::FromMillisecondsLocal(draw.time).Format("dd/MM/yyyy"));
    EXPECT_EQ(TextOf(scene, "LuckyTicketResultBox/HasData/Number0/Text"),
              "0" + std::to_string(draw.ticketNumbers[0]));

    // The backend's pot changes; the next answer redraws. (The box asks again each minute
    // itself; the steps below stay clear of its next asking.)
    const auto setPot = [&](int64_t chip) {
        // The pot is set by draw id, so the current draw is looked up first.
        server->Lottery().SetPot(
            server->Lottery().Current(engine::Clock::NowUtcMs(), WinChips()[0]).id, chip);
        bool answered = false;
        service.GetLuckyTicketResult([&](const auto&) { answered = true; }, {});
        // Within a lambda ASSERT leaves only the lambda; the test itself goes on after a failed
        // wait.
        ASSERT_TRUE(Pump([&] { return answered; }));
    };
    setPot(draw.chip - 5000);
    Run(0.25);
    EXPECT_GT(pot->ShownValue(), draw.chip - 5000) << "a smaller pot drops in half a second";
    // With the frame before, 0.75 s have passed, which is beyond the half second of the drop.
    Run(0.5);
    EXPECT_EQ(pot->ShownValue(), draw.chip - 5000);
    setPot(draw.chip - 2000);
    Run(30);
    // The count starts from the amount already shown, not from a thousand below the target: from
    // -5000 to -2000 is 3000, so 30 s add 1500 and reach -3500.
    EXPECT_NEAR(static_cast<double>(pot->ShownValue()), static_cast<double>(draw.chip - 3500), 30)
        << "a larger one counts over a minute";
}

TEST_F(LuckyTicketParts, AFeedRowColoursTheNumbersFromItsRankOnInItsWrongColour) {
    // The templates must be registered before the row's template can be loaded by name.
    krvo::RegisterLuckyTicketTemplates();
    engine::SceneObject& row =
        engine::Instantiate(*engine::Resources::Load(krvo::LUCKY_TICKET_WON_ITEM));
    auto* item = row.GetComponent<krvo::LuckyTicketWonItem>();
    engineLoop->Step(0);
    struct Case {
        int32_t rank;
        engine::Color wrong;
        const char* numbers;
    };
    // The rank is the count of leading numbers left plain, so rank 0 colours all six. Colour parts
    // are written as two hex digits: 128/255 gives 80, and 0.2 * 255 = 51 gives 33.
    const std::vector<Case> cases{
        {2,
         {1, 0, 0, 1},
         "1 - 2 - <color=#FF0000>3</color> - <color=#FF0000>4</color> - "
         "<color=#FF0000>5</color> - <color=#FF0000>6</color>"},
        {0,
         {0, 128.0f / 255, 1, 1},
         "<color=#0080FF>1</color> - <color=#0080FF>2</color> - "
         "<color=#0080FF>3</color> - <color=#0080FF>4</color> - "
         "<color=#0080FF>5</color> - <color=#0080FF>6</color>"},
        {4,
         {0.2f, 0.2f, 0.2f, 1},
         "1 - 2 - 3 - 4 - <color=#333333>5</color> - "
         "<color=#333333>6</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // Set before SetData, so that the text is built with this case's colour.
        item->_wrongColor = c.wrong;
        LuckyTicketService::LuckyTicket ticket;
        ticket.id = "t";
        ticket.ticketNumbers = {1, 2, 3, 4, 5, 6};
        ticket.winRank = c.rank;
        ticket.name = "<b>Lan</b>";
        ticket.chip = 1'234'567;
        ticket.time = backendtest::TEST_NOW_MS;
        item->SetData(ticket);
        EXPECT_EQ(row.FindChild("Numbers")->GetComponent<engine::RichText>()->GetText(), c.numbers);
        // One row goes through ranks 2, 0 and 4, so the background must also go off again after
        // the win.
        EXPECT_EQ(row.FindChild("WinBackground")->ActiveSelf(), c.rank == 0);
        EXPECT_EQ(TextOf(row, "Name"), "<b>Lan</b>") << "a plain label: no markup from a name";
        EXPECT_EQ(TextOf(row, "Chip"), krvo::ChipHelper::FormatFullChip(1'234'567));
        EXPECT_EQ(TextOf(row, "Date"),
                  krvo::DateTimeHelper::FromMillisecondsLocal(ticket.time).Format("dd/MM/yyyy"));
        EXPECT_EQ(TextOf(row, "Rank"),
                  krvo::LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(c.rank)));
    }
    engine::Destroy(row);
}

TEST_F(LuckyTicketParts, TheFreeTicketShowsTheTimerUntilTheServiceSaysItRanOut) {
    engine::SceneObject& scene = BuildScene();
    engine::SceneObject& free = *scene.FindChild("Shop/ShopLuckyTicketFreeItem");
    auto& service = LuckyTicketService::Instance();
    struct Case {
        int64_t remain;
        bool buttonAfterTwoTicks;  // the service raises its event only when it passes below 0
    };
    // Each update takes off 1000 ms. From 1500 it goes to 500 and then below zero, which raises
    // the event, and the remainder is kept at 0. From 2000 it lands on exactly 0, so no event
    // comes and the countdown stays on show.
    for (Case c : std::vector<Case>{{1500, true}, {2000, false}}) {
        SCOPED_TRACE(c.remain);
        LuckyTicketService::LuckyTicketUser user = *service.LuckyTicketUserData;
        user.freeRemainTime = c.remain;
        service.LuckyTicketUserData = user;
        // UpdateService counts on the stored user, while the item redraws on the event, so both
        // are given. The second case needs this to bring back the countdown after the first left
        // the button showing.
        service.OnUpdateLuckyTicketUserHandler.Raise(user);
        EXPECT_TRUE(free.FindChild("Countdown")->ActiveSelf());
        EXPECT_FALSE(free.FindChild("AdsButton")->ActiveSelf());
        EXPECT_FALSE(free.FindChild("Badge")->ActiveSelf());
        service.UpdateService();
        service.UpdateService();
        EXPECT_EQ(service.LuckyTicketUserData->freeRemainTime, 0);
        EXPECT_EQ(free.FindChild("AdsButton")->ActiveSelf(), c.buttonAfterTwoTicks);
        EXPECT_EQ(free.FindChild("Countdown")->ActiveSelf(), !c.buttonAfterTwoTicks);
        EXPECT_EQ(free.FindChild("Badge")->ActiveSelf(), c.buttonAfterTwoTicks);
    }
}

}  // namespace
