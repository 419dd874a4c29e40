// Home and its game menu against the local backends: the home buttons and where they lead,
// the connection badge, the news ticker on the manual clock, and the carousel's entries.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "backend/ConfigManager.h"
#include "backend/DailyWheelManager.h"
#include "backend/HotnewsService.h"
#include "backend/LeaderboardManager.h"
#include "backend/WebserviceManager.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/DefaultConfig.h"
#include "devserver/webservice/LotteryBook.h"
#include "minigames/BauCuaService.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"
#include "platform/services/Services.h"
#include "screens/BauCuaMenuItem.h"
#include "screens/ConntectionStatusBox.h"
#include "screens/CreateTablePopup.h"
#include "screens/DailyWheelItem.h"
#include "screens/GameMenu.h"
#include "screens/GameMenuEffect.h"
#include "screens/Home.h"
#include "screens/HotNewsManager.h"
#include "screens/LeaderboardMiniBox.h"
#include "screens/LockFeatureBox.h"
#include "screens/LuckyTicketMenu.h"
#include "table/TableManager.h"
#include "ui/sound/UiSoundCall.h"

namespace screentest {
namespace {

using devserver::Json;

// Notes every URL and reports success, so nothing leaves the test. The list is a reference to the
// fixture's vector because Services takes over the opener itself, and a list kept in here would be
// out of the tests' reach.
class RecordingUrls final : public platform::IUrlOpener {
public:
    explicit RecordingUrls(std::vector<std::string>& opened) : _opened(opened) {}
    bool Open(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _opened;
};

// Starts the whole app at home with card tables on. Most helpers read the menu that is alive now,
// so pointers taken from it must be fetched again after home has been left and entered.
class HomeTest : public ScreenWorld {
protected:
    // Both flags are set in the constructor so that they already hold when SetUp starts the world.
    HomeTest() {
        cardTables = true;
        recordFrames = true;
    }

    void SetUp() override {
        // Goes in before the world starts, so that a URL opened at any point from the start on
        // lands in the list.
        platform::Services::SetUrlOpener(std::make_unique<RecordingUrls>(opened));
        ScreenWorld::SetUp();
        // A fatal assertion inside the base set-up returns from that function alone. Without this
        // check Settle would run on a half-built world.
        if (HasFatalFailure())
            return;
        Settle();
    }
    void TearDown() override {
        // The sound test's sink writes to a vector local to its body, which is gone by now.
        // Clearing the sink first keeps sounds of the tear-down from reaching it.
        krvo::UiSoundCall::SetGameSoundSink(nullptr);
        ScreenWorld::TearDown();
    }

    // Dereferences the instance unchecked: call it while home is open, or test Instance() first as
    // the waits below do.
    static krvo::GameMenu& Menu() { return *krvo::GameMenu::Instance(); }
    // Takes a path below the carousel's content, so "Variant3" finds an entry and
    // "Variant3/LockBox" a part of it.
    static engine::SceneObject* InMenu(const std::string& entry) {
        return Menu().Object().FindChild("Viewport/Content/" + entry);
    }
    // Gives null both when the entry is missing and when it lacks the component, so one check by
    // the caller covers both.
    template <class Entry>
    static Entry* EntryOf(const std::string& name) {
        engine::SceneObject* object = InMenu(name);
        return object ? object->GetComponent<Entry>() : nullptr;
    }
    // Brings an entry to the centre as a drag would, then lets the carousel settle.
    void Centre(const std::string& name) {
        auto* snap = Menu().Object().GetComponent<krvo::ScrollRectSnap>();
        // The cast carries a null through, so the assertion below catches a missing entry as well
        // as one that cannot be snapped to. That assertion leaves this helper alone; the calling
        // test goes on.
        auto* item = dynamic_cast<krvo::IScrollRectSnapItem*>(EntryOf<krvo::CenterItem>(name));
        ASSERT_NE(item, nullptr) << name;
        snap->SnapTo(*item, true);
        Settle(2);
    }
    // Taps the centred entry: the carousel selects it.
    ::testing::AssertionResult Select(const std::string& name) {
        // Centring comes first because a tap is meant to select the entry in the middle. The
        // result is returned rather than asserted here, so that ASSERT_TRUE in the test stops the
        // test itself and prints the reason the tap failed.
        Centre(name);
        krvo::UiTap tap = driver.Tap("Home/GameMenu/Viewport/Content/" + name);
        if (!tap)
            return ::testing::AssertionFailure() << tap.failure;
        Settle(2);
        return ::testing::AssertionSuccess();
    }
    // Reloads the configuration after changing the backend's copy.
    void ChangeAppConfig(const std::function<void(Json&)>& change) {
        // Starts from the default file, not from what the store holds, so a second call drops the
        // change made by the first.
        std::ifstream in(devserver::DefaultConfigPath());
        Json config = Json::parse(in).at("appConfig");
        change(config);
        web->Store().SetConfig("appConfig", config.dump());
        bool done = false;
        // The failure callback is empty: a load that fails shows up as the wait below running out.
        // The backend therefore has to be up when this is called.
        krvo::ConfigManager::Instance().GetConfigs([&] { done = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    // Brings the client's account in line with the store after a test has written to the database
    // behind its back.
    void ReloadAccount() {
        bool loaded = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }
    void GoHomeAgain() {
        // The detour through another scene makes home close and open again, which is when its
        // buttons and entries work out their state.
        Controller().GotoScene("Level");
        ASSERT_TRUE(RunUntil([] { return Scene() == "Level"; }));
        Controller().GotoHome();
        // The scene's name alone does not prove that the menu exists, and Menu() needs it, so the
        // wait asks for both.
        ASSERT_TRUE(RunUntil([] { return Scene() == "Home" && krvo::GameMenu::Instance(); }));
        Settle();
    }
    std::string MessageText() {
        BasePopup* message = Shown("MessagePopup");
        return message ? Widget(*message, "Content")->GetComponent<engine::Text>()->GetText()
                       : "(none)";
    }
    // Counts over all requests the backend has received so far, not since the last call, so
    // expected numbers add up through a test.
    size_t Sent(const std::string& eventKey) {
        size_t n = 0;
        for (const auto& f : web->Received())
            n += f.eventKey == eventKey ? 1 : 0;
        return n;
    }

    std::vector<std::string> opened;
};

// Goes through the buttons in one visit where it can. Popups are closed between steps, and each
// step that leaves home comes back and settles before the next tap.
TEST_F(HomeTest, TheHomeButtonsLeadWhereTheySay) {
    ASSERT_TRUE(driver.Tap("Home/CheckinButton"));
    EXPECT_NE(Shown("NewDailyBonusPopup"), nullptr);
    CloseAll();
    // The rating button shows until the player has opened the store rating.
    EXPECT_TRUE(krvo::UiDriver::Find("Home/RatingButton")->ActiveSelf());
    ASSERT_TRUE(driver.Tap("Home/RatingButton"));
    EXPECT_NE(Shown("KRVO_RatingPopup"), nullptr);
    CloseAll();

    ASSERT_TRUE(driver.Tap("Home/SupportButton"));
    BasePopup* confirm = Shown("ConfirmPopup");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Widget(*confirm, "Content")->GetComponent<engine::Text>()->GetText(),
              T("CONFIRM_POPUP_CONTENT_SUPORT"));
    ASSERT_TRUE(Tap(*confirm, "CancelButton"));
    Settle();
    EXPECT_TRUE(opened.empty()) << "cancel opens nothing";

    ASSERT_TRUE(driver.Tap("Home/BottomBar/GroupButton"));
    Confirm(true);
    Settle();
    // Compares the whole list, so it also shows that the cancelled support question added nothing
    // before the group link.
    EXPECT_EQ(opened,
              std::vector<std::string>{krvo::ConfigManager::Instance().App()->urlGroupFacebook});

    // Create and lobby use the centred table entry's variant.
    Centre("Variant3");
    EXPECT_EQ(Menu().VariantIdSelected, 3);
    ASSERT_TRUE(driver.Tap("Home/CreateButton"));
    auto* create = dynamic_cast<krvo::CreateTablePopup*>(Shown("CreateTablePopup"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->VariantId(), 3);
    CloseAll();

    ASSERT_TRUE(driver.Tap("Home/LobbyButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Lobby"; }));
    // The lobby learns its variant from the table manager, so the value must have moved there from
    // the menu before the scene changed.
    EXPECT_EQ(krvo::TableManager::Instance().VariantId, 3);
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home" && krvo::GameMenu::Instance(); }));
    Settle();

    ASSERT_TRUE(driver.Tap("Home/BottomBar/FriendButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Friend"; }));
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home" && krvo::GameMenu::Instance(); }));
    Settle();
    ASSERT_TRUE(driver.Tap("Home/StoreButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "BorderShop"; }));
}

// The button's state is decided as home opens. The test raises the game count with home open, sees
// no change, then enters home again.
TEST_F(HomeTest, TheGiftCodeButtonAppearsOnTheNextVisitAfterEnoughGames) {
    ASSERT_FALSE(krvo::UiDriver::Find("Home/GiftButton")->ActiveSelf()) << "a new player";
    const int32_t needed = krvo::ConfigManager::Instance().App()->gamesUnlockGift;
    // Writes to the database directly; the running client knows nothing of it until the account is
    // loaded again.
    devserver::AccountProfiles profiles(web->Store().Db());
    Json profile = profiles.Get(MyId());
    // Exactly the needed number, so the test also fixes the edge: reaching the limit is enough.
    profile["statistics"]["games"] = needed;
    profiles.Put(MyId(), profile);
    ReloadAccount();
    ASSERT_EQ(krvo::AccountManager::Instance().MyAccount.statistics.games, needed);
    Settle();
    EXPECT_FALSE(krvo::UiDriver::Find("Home/GiftButton")->ActiveSelf())
        << "not while home stays open";
    GoHomeAgain();
    ASSERT_TRUE(krvo::UiDriver::Find("Home/GiftButton")->ActiveSelf());
    ASSERT_TRUE(driver.Tap("Home/GiftButton"));
    EXPECT_NE(Shown("GiftCodePopup"), nullptr);
}

TEST_F(HomeTest, TheBadgeShowsWhileRealtimeIsUpButTheServicesAreNot) {
    engine::SceneObject* badge = krvo::UiDriver::Find("Home/ConnectionStatus/Root");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
    ASSERT_TRUE(InZone());
    // Drops the client's webservice state while the realtime zone stays joined, which is the one
    // mix the badge is for.
    krvo::WebserviceManager::Instance()->ResetData();
    engineLoop->Advance(1.0);
    Settle(2);
    EXPECT_TRUE(InZone()) << "the realtime side is still up";
    EXPECT_TRUE(badge->ActiveSelf());
}

// Time moves by hand here. Leaving aside the frames in between: first load at 30 s, load by hand
// at 615.5 s, the next check at about 630 s. The lines start at 615.5, 635.5 and 655.5 s and the
// last ends at 675.5 s. The stops at 631.5, 636, 656 and 676 s each fall just past one of these
// events.
TEST_F(HomeTest, TheTickerShowsLinesLastFirstOnePassEachAndSkipsWhileScrolling) {
    auto* ticker = krvo::HotNewsManager::Instance();
    ASSERT_NE(ticker, nullptr);
    auto text = [] {
        return krvo::UiDriver::Find("Home/HotNews/Strip/Layout/Text")
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_FALSE(ticker->IsShowing());
    // The first load, 30 s after the services: an empty answer hides the strip at once.
    engineLoop->Advance(30.5);
    ASSERT_TRUE(RunUntil([&] { return Sent("hot_news_get") == 1; }));
    Settle(5);
    EXPECT_FALSE(ticker->IsShowing());
    // Nothing may be left over from the empty answer, or the queue size checked further down would
    // be wrong.
    EXPECT_TRUE(ticker->Queue().empty());

    // Names and values show as written, markup and all.
    web->Store().Db().Exec(
        "INSERT INTO hot_news (id, type, message, value1, value2, time) VALUES "
        "('a', 'hot_news_message', 'GAME_MENU_TRAIN', '', '', 1000), "
        "('b', 'hot_news_value_2_message', '[VALUE_1] won [VALUE_2]', '<b>Ann</b>', '5', 2000), "
        "('c', 'something_else', 'x', '', '', 3000)");
    // A load by hand 15 s before the next check, so that a line scrolls while it falls.
    engineLoop->Advance(585.0);
    ticker->LoadHotNews();
    ASSERT_TRUE(RunUntil([&] { return ticker->IsShowing(); }));
    EXPECT_EQ(text(), T("GAME_MENU_TRAIN")) << "the last of the list (the oldest) first";
    // Three rows came, and the line on show has already left the queue, so two wait.
    EXPECT_EQ(ticker->Queue().size(), 2u);
    EXPECT_EQ(Sent("hot_news_get"), 2u);
    engineLoop->Advance(16.0);
    Settle(5);
    EXPECT_EQ(Sent("hot_news_get"), 2u) << "the check loads nothing while a line scrolls";
    EXPECT_EQ(text(), T("GAME_MENU_TRAIN")) << "one line for one 20 s pass";
    engineLoop->Advance(4.5);
    // The values replace their placeholders as plain text: the tags stay visible instead of making
    // the name bold.
    EXPECT_EQ(text(), "<b>Ann</b> won 5");
    engineLoop->Advance(20.0);
    // The third row has a type that is neither of the two above. It is not skipped: it takes a
    // full pass with this text.
    EXPECT_EQ(text(), "NaN");
    engineLoop->Advance(20.0);
    EXPECT_FALSE(ticker->IsShowing());
    EXPECT_TRUE(ticker->Queue().empty());
}

TEST_F(HomeTest, TheDiceEntryLocksUntilTheStoredOpeningAndUnlocksThenWithHomeOpen) {
    auto* dice = EntryOf<krvo::BauCuaMenuItem>("BauCuaItem");
    ASSERT_NE(dice, nullptr);
    EXPECT_FALSE(dice->IsLocked()) << "nothing stored: open";
    EXPECT_FALSE(InMenu("BauCuaItem/Loading")->ActiveSelf());

    // The opening is stored as an absolute UTC time in milliseconds, here five seconds ahead on
    // the engine's clock.
    web->Store().SetValue("baucua_unlock_at", std::to_string(engine::Clock::NowUtcMs() + 5000));
    // A negative remaining time means not known yet, so the entry asks the backend again when home
    // opens. Without this it would go by the answer it already has.
    krvo::BauCuaService::Instance().RemainTime = -1;
    GoHomeAgain();
    // The old entry went away with the old home, so the pointer has to be fetched again.
    dice = EntryOf<krvo::BauCuaMenuItem>("BauCuaItem");
    ASSERT_TRUE(RunUntil([&] { return !InMenu("BauCuaItem/Loading")->ActiveSelf(); }));
    EXPECT_TRUE(dice->IsLocked());
    EXPECT_TRUE(InMenu("BauCuaItem/Lock")->ActiveSelf());
    ASSERT_TRUE(Select("BauCuaItem"));
    EXPECT_EQ(Scene(), "Home") << "a locked dice entry does nothing";
    // Half a second past the stored opening. Home is not entered again, so the entry itself must
    // notice that the time is up.
    engineLoop->Advance(5.5);
    Settle(2);
    EXPECT_FALSE(dice->IsLocked()) << "the lock ends with home open";
    EXPECT_FALSE(InMenu("BauCuaItem/Lock")->ActiveSelf());

    // An app-review account never sees the lock.
    krvo::BauCuaService::Instance().RemainTime = 60'000;
    krvo::AccountManager::Instance().MyAccount.appReview = true;
    GoHomeAgain();
    EXPECT_FALSE(EntryOf<krvo::BauCuaMenuItem>("BauCuaItem")->IsLocked());
    // The flag goes back without entering home again; the entry keeps the open state it got when
    // home opened, and the tap goes through.
    krvo::AccountManager::Instance().MyAccount.appReview = false;
    ASSERT_TRUE(Select("BauCuaItem"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "BauCuaHome"; }));
}

// The first half checks how the draw's numbers are written, the second drives the entry's lock by
// hand with times around now.
TEST_F(HomeTest, TheLotteryEntryShowsTheLatestDrawAndItsLockCountsDown) {
    // The drawn numbers are 0 to 9; two wider ones show the leading zero's rule.
    auto& lottery = web->Lottery();
    // The numbers are set on the draw that is current now, before home opens again, so that the
    // entry loads them afresh.
    lottery.SetNumbers(lottery.Current(engine::Clock::NowUtcMs(), 5000).id, {7, 12, 3, 4, 5, 6});
    GoHomeAgain();
    ASSERT_TRUE(RunUntil([] { return InMenu("LuckyTicketItem/HasData")->ActiveSelf(); }));
    auto number = [](int i) {
        return InMenu("LuckyTicketItem/HasData/Number" + std::to_string(i))
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(number(0), "07");
    // The zero goes in front of every number whatever its width, so 7 gives "07" and 12 gives
    // "012".
    EXPECT_EQ(number(1), "012");
    EXPECT_FALSE(InMenu("LuckyTicketItem/LockFeature")->ActiveSelf()) << "no opening time";

    auto* lock = EntryOf<krvo::LockFeatureBox>("LuckyTicketItem");
    // An opening time already past, even by one millisecond, means open.
    lock->SetData(engine::Clock::NowUtcMs() - 1);
    EXPECT_FALSE(lock->IsLocked());
    lock->SetData(engine::Clock::NowUtcMs() + 2500);
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_FALSE(InMenu("LuckyTicketItem")->GetComponent<engine::Button>()->Interactable());
    // With 2500 ms to go, 1500 are left after the first second and 500 after the second, so the
    // lock holds; the third second passes the opening and ends it.
    for (int tick = 1; tick <= 3; ++tick) {
        engineLoop->Advance(1.0);
        EXPECT_EQ(lock->IsLocked(), tick < 3) << tick;
    }
    EXPECT_TRUE(InMenu("LuckyTicketItem")->GetComponent<engine::Button>()->Interactable());
}

// Two values follow the centred entry: the variant changes for table entries alone, the look for
// other entries too. The steps are ordered so that each differs from the one before in the value
// under test.
TEST_F(HomeTest, CentringFollowsTableEntriesAndSwapsTheBackgroundOnlyWhenTheLookChanges) {
    Centre("Variant2");
    EXPECT_EQ(Menu().VariantIdSelected, 2);
    EXPECT_EQ(Menu().VipType(), 0);
    Centre("BauCuaItem");
    EXPECT_EQ(Menu().VariantIdSelected, 2) << "another entry keeps the variant";
    EXPECT_EQ(Menu().VipType(), 0);
    Centre("Variant4");
    EXPECT_EQ(Menu().VipType(), 1);
    krvo::GameMenuBackground* vip = Menu().CurrentBackground();
    ASSERT_NE(vip, nullptr);
    Centre("Variant5");
    // The same object, not merely the same look: 4 and 5 share the VIP look, so nothing may be
    // rebuilt between them.
    EXPECT_EQ(Menu().CurrentBackground(), vip) << "variant 5 keeps the VIP background";
    Centre("DailyWheelItem");
    EXPECT_EQ(Menu().VipType(), 0);
    // The kept pointer is compared by address and never followed, since the background it named
    // has been replaced.
    EXPECT_NE(Menu().CurrentBackground(), vip);
    // The look went back to the ordinary one, yet the variant is still that of the last table
    // entry centred.
    EXPECT_EQ(Menu().VariantIdSelected, 5);
}

TEST_F(HomeTest, TableEntriesLockByLevelUnlessVipAndComingBackFromALobbyCentresIt) {
    // A new player is below variant 3's level (5).
    auto* third = EntryOf<krvo::GameMenuItem>("Variant3");
    EXPECT_TRUE(InMenu("Variant3/LockBox")->ActiveSelf());
    EXPECT_EQ(InMenu("Variant3/LockBox/Text")->GetComponent<engine::Text>()->GetText(), "Cấp 5");
    EXPECT_EQ(InMenu("Variant3/Experience")->GetComponent<engine::Text>()->GetText(), "16-80");
    // A locked table entry still answers a tap: it tells the level needed, unlike the locked dice
    // entry, which stays silent.
    ASSERT_TRUE(Select("Variant3"));
    EXPECT_EQ(MessageText(),
              engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"), "[LEVEL]", "5"));
    CloseAll();
    krvo::AccountManager::Instance().MyAccount.vipLevel = 1;
    // The VIP level was written straight into the account, so the entry is told to redraw by hand.
    // The pointer is still good because home has not been left.
    third->UpdateView();
    EXPECT_FALSE(InMenu("Variant3/LockBox")->ActiveSelf()) << "a VIP player sees no lock";
    // Back to an ordinary player, so that the lobby step below does not depend on VIP.
    krvo::AccountManager::Instance().MyAccount.vipLevel = 0;

    // The lobby of variant 1, then home again: centred on variant 1's entry.
    ASSERT_TRUE(Select("Variant1"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Lobby"; }));
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home" && krvo::GameMenu::Instance(); }));
    Settle();
    EXPECT_EQ(Menu().VariantIdSelected, 1);
    EXPECT_EQ(dynamic_cast<krvo::GameMenuItem*>(Menu().CenterItem()),
              EntryOf<krvo::GameMenuItem>("Variant1"));
    // Home resets the remembered variant once it has centred on it, so a later visit does not jump
    // back to the same entry.
    EXPECT_EQ(Controller().VariantHome, -1) << "read once";
}

TEST_F(HomeTest, WithoutTheLobbyATableEntryOpensQuickJoinEvenOfflineAndLocked) {
    // Comes before the client's state is dropped, since the new configuration has to be fetched
    // from the backend.
    ChangeAppConfig([](Json& config) { config["turnOnLobby"] = false; });
    krvo::WebserviceManager::Instance()->ResetData();
    ASSERT_FALSE(Controller().IsFullLoggedIn());
    ASSERT_TRUE(Select("Variant4"));
    // With the lobby off, the popup opens instead of the offline or level message that this player
    // would otherwise meet.
    EXPECT_NE(Shown("QuickJoinPopup"), nullptr);
}

TEST_F(HomeTest, DestinationsThatNeedTheServersShowTheOfflineMessage) {
    krvo::WebserviceManager::Instance()->ResetData();
    for (const char* entry : {"BauCuaItem", "LuckyTicketItem", "DailyWheelItem", "Variant1"}) {
        // No time left means an open dice entry. A locked one does nothing on a tap, so the
        // message would never come.
        krvo::BauCuaService::Instance().RemainTime = 0;
        EntryOf<krvo::CenterItem>(entry);
        ASSERT_TRUE(Select(entry));
        EXPECT_EQ(MessageText(), T("MESSAGE_POPUP_CONTENT_OFFLINE")) << entry;
        // Closes the message so that the next round cannot read the one from this round.
        CloseAll();
        EXPECT_EQ(Scene(), "Home");
    }
    // Chat and the leaderboards go, online or not.
    ASSERT_TRUE(Select("LeaderboardItem"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Leaderboard"; }));
}

// Fills the wheel's data by hand and raises its load event, so no server answer is needed. The
// checks follow without a frame in between: the entry must switch inside the event.
TEST_F(HomeTest, AFreeWheelTokenShowsTheWheelInsteadOfTheCountdown) {
    auto& wheel = krvo::DailyWheelManager::Instance();
    wheel.DailyWheelData = krvo::DailyWheel{};
    wheel.DailyWheelData->remainTimeFreeToken = 90'000;
    wheel.LoadDailyWheelHandler.Raise();
    EXPECT_TRUE(InMenu("DailyWheelItem/Countdown")->ActiveSelf());
    EXPECT_FALSE(InMenu("DailyWheelItem/Wheel")->ActiveSelf());
    wheel.DailyWheelData->remainTimeFreeToken = 0;
    wheel.LoadDailyWheelHandler.Raise();
    EXPECT_FALSE(InMenu("DailyWheelItem/Countdown")->ActiveSelf());
    EXPECT_TRUE(InMenu("DailyWheelItem/Wheel")->ActiveSelf());
}

TEST_F(HomeTest, NoCentreSoundPlaysInTheFirstSecond) {
    std::vector<int32_t> sounds;
    // Set before home opens again, so that sounds made by the opening itself are caught too.
    krvo::UiSoundCall::SetGameSoundSink([&](int32_t id, float, bool) { sounds.push_back(id); });
    GoHomeAgain();
    Centre("Variant2");
    EXPECT_TRUE(sounds.empty()) << "home opens silent";
    // Moves past the silent first second; the next centring must then be heard, which proves that
    // the sink works and the silence above was real.
    engineLoop->Advance(1.0);
    Centre("Variant3");
    EXPECT_FALSE(sounds.empty());
}

TEST_F(HomeTest, TheSmallRankingShowsAsManyRowsAsTheListHas) {
    engine::SceneObject* mini = InMenu("LeaderboardItem/LeaderboardMiniBox");
    ASSERT_NE(mini, nullptr);
    auto* box = mini->GetComponent<krvo::LeaderboardMiniBox>();
    // The kept chip ranking of the login (this player alone, or more).
    ASSERT_TRUE(RunUntil([&] { return !mini->FindChild("Loading")->ActiveSelf(); }));
    const size_t kept = krvo::LeaderboardManager::Instance().ChipRanks().size();
    // Three rows exist, and row i shows while i is below the list's size: one ranked player shows
    // Row0 alone.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(mini->FindChild("Row" + std::to_string(i))->ActiveSelf(), i < kept) << i;

    krvo::LeaderboardManager::Rows rows(2);
    rows[0].rank = 1;
    rows[0].userId = MyId();
    rows[1].rank = 2;
    rows[1].userId = "someone";
    box->ShowList(rows);
    EXPECT_TRUE(mini->FindChild("Row0")->ActiveSelf());
    EXPECT_TRUE(mini->FindChild("Row1")->ActiveSelf());
    EXPECT_FALSE(mini->FindChild("Row2")->ActiveSelf());
    // An empty list must also clear the rows left from the list before it.
    box->ShowList({});
    for (const char* row : {"Row0", "Row1", "Row2"})
        EXPECT_FALSE(mini->FindChild(row)->ActiveSelf());
}

TEST_F(HomeTest, ARepliesAfterHomeIsGoneTouchNothingAndAFailedOneLeavesTheLoading) {
    // The dice entry asks for the lock as home opens; home goes before the answer comes.
    krvo::BauCuaService::Instance().RemainTime = -1;
    Controller().GotoScene("Level");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Level"; }));
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] {
        // The order of the tests matters: InMenu dereferences the menu, and its parts may not be
        // there yet.
        return krvo::GameMenu::Instance() && InMenu("BauCuaItem/Loading") != nullptr &&
               InMenu("BauCuaItem/Loading")->ActiveSelf();
    }));
    // Leaves while the loading sign is on, that is, with the question still unanswered.
    Controller().GotoScene("Level");
    // The service outlives the scene and takes the answer, which shows that it did arrive after
    // the entry had gone.
    ASSERT_TRUE(RunUntil([] { return krvo::BauCuaService::Instance().RemainTime >= 0; }));
    Settle(5);
    EXPECT_EQ(Scene(), "Level");

    // Offline, the answer never comes: the entry keeps loading and stays shut.
    GoHomeAgain();
    web->Stop();
    // Forgets the time once more after the backend stopped; a known time would let the entry skip
    // the question.
    krvo::BauCuaService::Instance().RemainTime = -1;
    GoHomeAgain();
    Settle(30);
    EXPECT_TRUE(InMenu("BauCuaItem/Loading")->ActiveSelf());
    // An unknown opening time counts as locked, so a failed question cannot open the entry.
    EXPECT_TRUE(EntryOf<krvo::BauCuaMenuItem>("BauCuaItem")->IsLocked());
}

}  // namespace
}  // namespace screentest
