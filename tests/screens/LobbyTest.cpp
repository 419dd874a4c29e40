// The lobby against the local backends: the rows built 20 a frame from the table list, tabs
// of locked variants, the create-table and quick-join popups, joining and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "backend/ConfigManager.h"
#include "devserver/TableTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/CreateTablePopup.h"
#include "screens/KRVO_LobbyTabItem.h"
#include "screens/Lobby.h"
#include "screens/LobbyPopup.h"
#include "screens/QuickJoinPopup.h"
#include "table/TableManager.h"

namespace screentest {
namespace {

using krvo::Table;
using krvo::TableManager;

// A listed table: seat flags true = free.
Table Listed(int32_t id, std::vector<bool> seats, int32_t type = 0, int32_t gameType = 0) {
    Table table;
    table.Id = id;
    table.Seats = std::move(seats);
    // The stake follows from the id, so table 7 stakes 1007 and no two ids share a stake.
    table.Bets = 1000 + id;
    table.VariantId = 1;
    table.Type = type;
    table.GameType = gameType;
    return table;
}

// Runs the lobby in a whole screen world. Each test starts at level 20 with 1,000,000 chips,
// enough to pass the level 10 of variant 4 and the stakes used here; a test that wants a refusal
// lowers the level or the chips itself.
class LobbyTest : public ScreenWorld {
protected:
    // gtest runs the constructor before SetUp, so the flag is already in place when the base class
    // sets up its world.
    LobbyTest() { cardTables = true; }

    void SetUp() override {
        ScreenWorld::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a half-built world.
        if (HasFatalFailure())
            return;
        SetLevel(20);
        SetMyChips(1'000'000);
    }

    // The player's level on the backend and in the loaded account.
    void SetLevel(int level) {
        const std::string id = MyId();
        devserver::AccountProfiles profiles(web->Store().Db());
        // The profile is read, changed and written back whole, so its other fields survive the new
        // level.
        devserver::Json profile = profiles.Get(id);
        profile["experience"]["level"] = level;
        profiles.Put(id, profile);
        bool loaded = false;
        // Writing to the store does not reach the client by itself. The account is loaded again
        // and awaited, so a test can rely on the new level as soon as this returns.
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }

    // Opens the lobby of a variant as home's lobby button does.
    krvo::Lobby* OpenLobby(int32_t variantId) {
        TableManager::Instance().EnterSubscribeTable(variantId);
        krvo::Lobby* lobby = nullptr;
        // Waits for the scene, the lobby object, the end of its row build and the first table
        // list. The null check has to come before IsBuilding. If the wait fails the result may be
        // null, which is why the tests assert on it before use.
        EXPECT_TRUE(RunUntil([&] {
            lobby = engine::FindObjectOfType<krvo::Lobby>();
            return Scene() == "Lobby" && lobby && !lobby->IsBuilding() &&
                   TableManager::Instance().Tables.has_value();
        }));
        Settle();
        return lobby;
    }

    // Hands the lobby a list as the table manager does when the server sends one.
    static void Publish(std::vector<Table> tables) {
        // The list must be in place before the event is raised, because the lobby builds its rows
        // from it in answer. Going past the server lets a test choose the exact ids, seats and
        // types.
        TableManager& manager = TableManager::Instance();
        manager.Tables = std::move(tables);
        manager.OnSubscribeTable();
    }

    static size_t RowCount(const krvo::Lobby& lobby) { return lobby.Rows().size(); }
    // A row can exist and still be hidden, as with a table where no seat is taken, so this count
    // may be lower than RowCount.
    static size_t ShownCount(const krvo::Lobby& lobby) {
        size_t shown = 0;
        for (const auto& row : lobby.Rows())
            if (row && row->Object().ActiveSelf())
                ++shown;
        return shown;
    }
    // Steps exactly one frame, which the build test needs to count rows per frame; RunUntil would
    // step an unknown number.
    void Frame() { engineLoop->Step(); }

    int64_t MyChipsOnServer() { return web->Store().AccountById(MyId())->chips; }
    // The player's chips on the backend and in the loaded account.
    void SetMyChips(int64_t chips) {
        tabletest::SetStoreChips(web->Store(), MyId(), chips);
        bool loaded = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }

    // The variant of the last subscription sent (the table manager tells the controller).
    static int32_t SubscribedVariant() { return Controller().VariantHome; }
};

TEST_F(LobbyTest, RowsAreBuiltTwentyAFrameAndANewListRestartsTheBuild) {
    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    std::vector<Table> tables;
    // 45 rows need three frames, 20 + 20 + 5, so the last one is a partial batch. The first seat
    // is taken in each table, which keeps the rows from being hidden as free tables.
    for (int32_t i = 0; i < 45; ++i)
        tables.push_back(Listed(100 + i, {false, true, true, true}));
    auto* scroll = engine::FindObjectOfType<krvo::Lobby>()->Object().FindChild("Scroll");
    ASSERT_NE(scroll, nullptr);
    auto* scrollView = scroll->GetComponent<engine::ScrollView>();

    Publish(tables);
    std::vector<size_t> counts;
    for (int i = 0; i < 4; ++i) {
        // The count is taken before the frame is stepped, so entry i is the number of rows after i
        // frames. At i = 0 the list has been published but no row exists yet, and scrolling is
        // already off.
        counts.push_back(RowCount(*lobby));
        EXPECT_EQ(scrollView->Enabled(), i == 0 ? false : counts.back() == 45) << i;
        Frame();
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 20, 40, 45}));
    EXPECT_TRUE(scrollView->Enabled()) << "scrolling comes back after the last row";
    EXPECT_EQ(lobby->Rows().front()->Table.Id, 100) << "rows keep the list's order";
    EXPECT_EQ(lobby->Rows().back()->Table.Id, 144);

    // A new list in the middle of a build: the rows so far go, the build starts over.
    Publish(tables);
    Frame();
    ASSERT_EQ(RowCount(*lobby), 20u);
    std::vector<Table> second{Listed(7, {false, true, true, true}), Listed(8, {true, false})};
    // Arrives when 20 of the 45 rows exist. The old rows must be gone as soon as the call returns,
    // before another frame, and the rest of the old list must not be built after it.
    Publish(second);
    EXPECT_EQ(RowCount(*lobby), 0u);
    Frame();
    Frame();
    ASSERT_EQ(RowCount(*lobby), 2u);
    EXPECT_EQ(lobby->Rows()[0]->Table.Id, 7);
    Frame();
    // Rows() shows just what the lobby still tracks. Counting the children of the content object
    // also finds rows that were dropped from that list but left in the scene. Destroyed objects
    // can still be among the children, so they are skipped.
    size_t rowObjects = 0;
    for (engine::SceneObject* child : scroll->FindChild("Viewport/Content")->Children())
        rowObjects += child->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(rowObjects, 2u) << "the rows of the stopped build are destroyed";

    // An empty list ends the build at once with scrolling on.
    Publish({});
    // No frame is stepped after the empty list, so the rows are cleared and scrolling is turned on
    // within the publish itself.
    EXPECT_EQ(RowCount(*lobby), 0u);
    EXPECT_TRUE(scrollView->Enabled());
}

TEST_F(LobbyTest, AFreeTableStaysHiddenUntilASeatIsTakenAndSoloShowsTwoSeats) {
    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    // Three kinds of row: table 1 has no seat taken, table 2 is of the two-seat type with its
    // first seat taken, and table 3 has a game type of 7, which has no title.
    Publish({Listed(1, {true, true, true, true}), Listed(2, {false, true}, 1, 2),
             Listed(3, {false, false, true, true}, 0, 7)});
    Frame();
    Frame();
    ASSERT_EQ(RowCount(*lobby), 3u);
    // The free table keeps its row and is merely hidden, so a later update can show it without a
    // rebuild.
    EXPECT_EQ(ShownCount(*lobby), 2u);
    EXPECT_FALSE(lobby->Rows()[0]->Object().ActiveSelf());

    // An update for a single table finds its row by table id, here id 1 in the first row.
    TableManager::Instance().OnTableInfo(Listed(1, {true, false, true, true}));
    EXPECT_TRUE(lobby->Rows()[0]->Object().ActiveSelf()) << "a taken seat shows the row";
    TableManager::Instance().OnTableInfo(Listed(99, {false, false, false, false}));
    EXPECT_EQ(RowCount(*lobby), 3u) << "a table without a row adds none";

    // A two-seat table uses the places Seat0 and Seat2. Its flags {false, true} therefore make
    // Seat0 full and Seat2 empty: the second flag goes to Seat2, not to Seat1.
    engine::SceneObject& solo = lobby->Rows()[1]->Object();
    EXPECT_TRUE(solo.FindChild("Seat0")->ActiveSelf());
    EXPECT_FALSE(solo.FindChild("Seat1")->ActiveSelf());
    EXPECT_TRUE(solo.FindChild("Seat2")->ActiveSelf());
    EXPECT_FALSE(solo.FindChild("Seat3")->ActiveSelf());
    EXPECT_EQ(solo.FindChild("Seat0")->GetComponent<engine::Image>()->Sprite(),
              krvo::LobbyPopupItem::FULL_SPRITE);
    EXPECT_EQ(solo.FindChild("Seat2")->GetComponent<engine::Image>()->Sprite(),
              krvo::LobbyPopupItem::EMPTY_SPRITE);
    EXPECT_EQ(solo.FindChild("TitleText")->GetComponent<engine::Text>()->GetText(),
              T("game_type_huydiet"));
    EXPECT_EQ(solo.FindChild("IdText")->GetComponent<engine::Text>()->GetText(), "2");
    engine::SceneObject& odd = lobby->Rows()[2]->Object();
    EXPECT_EQ(odd.FindChild("TitleText")->GetComponent<engine::Text>()->GetText(), "")
        << "a game type outside the three shows no title";
    for (const char* seat : {"Seat0", "Seat1", "Seat2", "Seat3"})
        EXPECT_TRUE(odd.FindChild(seat)->ActiveSelf());

    // The list withdrawn clears every row.
    TableManager::Instance().OnUnsubscribeTable();
    EXPECT_EQ(RowCount(*lobby), 0u);
}

TEST_F(LobbyTest, ALockedTabShowsTheLevelAndReturnsWithoutSubscribing) {
    // Level 4 opens variants 1 and 2 of the shipped configuration; variant 4 needs level 10.
    SetLevel(4);
    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(SubscribedVariant(), 1);
    auto* tabs = lobby->Object().FindChild("Tabs")->GetComponent<krvo::TabGroup>();
    // The index counts from 0 while the object names count from 1, so Tab1 of variant 1 has index
    // 0.
    EXPECT_EQ(tabs->Current()->Index(), 0);
    ASSERT_TRUE(driver.Tap("Lobby/Tabs/Tab4"));
    BasePopup* message = Shown("MessagePopup");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Widget(*message, "Content")->GetComponent<engine::Text>()->GetText(),
              engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"), "[LEVEL]", "10"));
    // The message is closed and the screen settled before the tabs are checked, so what counts is
    // the state the player is left with.
    EXPECT_TRUE(Tap(*message, "OkeButton"));
    Settle();
    EXPECT_EQ(tabs->Current()->Index(), 0) << "the previous tab is current again";
    EXPECT_EQ(SubscribedVariant(), 1) << "no subscription was sent";
    EXPECT_TRUE(lobby->Object().FindChild("Tabs/Tab1/Marker")->ActiveSelf());

    // An open tab subscribes to its variant and takes the current look.
    ASSERT_TRUE(driver.Tap("Lobby/Tabs/Tab2"));
    // Waits for both sides, the subscription sent for variant 2 and the lobby's own variant, since
    // either alone could change without the other.
    ASSERT_TRUE(RunUntil([&] { return SubscribedVariant() == 2 && lobby->VariantId() == 2; }));
    EXPECT_TRUE(lobby->Object().FindChild("Tabs/Tab2/Marker")->ActiveSelf());
    EXPECT_FALSE(lobby->Object().FindChild("Tabs/Tab1/Marker")->ActiveSelf());
    Settle();
    EXPECT_FLOAT_EQ(lobby->Object().FindChild("Tabs/Tab1")->GetTransform().LocalScale().x,
                    krvo::KRVO_LobbyTabItem::DEACTIVE_SCALE);
}

TEST_F(LobbyTest, CreateWrapsTitlesAndVariantsAndSeatsThePlayerAtALocalTable) {
    const auto& app = *krvo::ConfigManager::Instance().App();
    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(driver.Tap("Lobby/CreateTableButton"));
    auto* popup = dynamic_cast<krvo::CreateTablePopup*>(Shown("CreateTablePopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->VariantId(), 1);
    const auto& titles = app.variants[1].titles;
    ASSERT_EQ(titles.size(), 2u);
    // The test doesn't assume which title comes up first and works out the rest from it. With two
    // titles and a start at 1, the taps give (1 + 1) % 2 = 0 and then (1 + 2) % 2 = 1, so the loop
    // ends on the title it began with.
    const int32_t first = popup->CurrentTitleIndex();
    for (size_t step = 1; step <= titles.size(); ++step) {
        ASSERT_TRUE(Tap(*popup, "ChangeTitleButton"));
        EXPECT_EQ(popup->CurrentTitleIndex(), static_cast<int32_t>((first + step) % titles.size()));
        EXPECT_EQ(popup->Title(), titles[popup->CurrentTitleIndex()]);
        EXPECT_EQ(Widget(*popup, "TitleTableText")->GetComponent<engine::Text>()->GetText(),
                  popup->Title());
    }
    // Past the last configured variant the id returns to the variant at position 1.
    const int32_t last = app.variants.back().variant_id;
    // Expects one higher id per tap, so this holds while the configured ids from 2 to the last
    // have no gaps.
    for (int32_t v = 2; v <= last; ++v) {
        ASSERT_TRUE(Tap(*popup, "ChangeVariantButton"));
        EXPECT_EQ(popup->VariantId(), v);
    }
    ASSERT_TRUE(Tap(*popup, "ChangeVariantButton"));
    // The wrap skips position 0 of the configuration.
    EXPECT_EQ(popup->VariantId(), app.variants[1].variant_id);
    EXPECT_FALSE(Widget(*popup, "LockIcon")->ActiveSelf());

    // The second game-type card is FirstlyWinner (the "bets" list); one step back is Normal,
    // which stakes from "bets_nnb".
    ASSERT_TRUE(Tap(*popup, "GameTypeBox/PrevButton"));
    auto& variant = krvo::ConfigManager::Instance().App()->variants[1];
    const auto& nnb = variant.bets_nnb;
    // The proposed stake is the middle of the list, and the lower of the two middle ones when the
    // count is even: 5 stakes give index 2, 4 stakes give index 1.
    EXPECT_EQ(popup->Bet(), nnb[(nnb.size() - 1) / 2]);

    ASSERT_TRUE(Tap(*popup, "CreateTableButton"));
    // The id is -1 while the player is at no table, so a value from 0 up means the new table has
    // been entered.
    ASSERT_TRUE(RunUntil([] { return TableManager::Instance().Id >= 0; }));
    EXPECT_EQ(TableManager::Instance().VariantId, 1);
    EXPECT_EQ(TableManager::Instance().Bets, popup->Bet());
    ASSERT_TRUE(RunUntil([] { return Scene() == krvo::SceneConfig::IN_GAME; }));
}

TEST_F(LobbyTest, QuickJoinRefusesALockedVariantAndSendsTheSizeTheBoxShowsWhicheverButton) {
    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    // Variant 4 needs level 10: the lock icon, and either button only tells so.
    SetLevel(4);
    // Opened directly for variant 4, because the lobby's own button opens the popup for the
    // variant the lobby is showing.
    krvo::QuickJoinPopup::ShowPopup(4);
    BasePopup* locked = Shown("QuickJoinPopup");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Widget(*locked, "LockIcon")->ActiveSelf());
    for (const char* button : {"SoloButton", "FullButton"}) {
        ASSERT_TRUE(Tap(*locked, button));
        EXPECT_EQ(TakeMessage(), engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"),
                                                          "[LEVEL]", "10"));
    }
    // Neither tap may have led to a table, so the id is still -1.
    EXPECT_EQ(TableManager::Instance().Id, -1);
    CloseAll();

    // The level is still 4 here, which is enough for variant 1, so this time there is no lock
    // icon.
    ASSERT_TRUE(driver.Tap("Lobby/QuickJoinButton"));
    auto* popup = dynamic_cast<krvo::QuickJoinPopup*>(Shown("QuickJoinPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->VariantId(), 1);
    EXPECT_FALSE(Widget(*popup, "LockIcon")->ActiveSelf());
    EXPECT_EQ(Widget(*popup, "VariantText")->GetComponent<engine::Text>()->GetText(),
              T("VARIANT_1"));
    // Two seats on the size box, then the four-seat button: the box decides.
    ASSERT_TRUE(Tap(*popup, "TableTypeBox"));
    ASSERT_TRUE(Tap(*popup, "FullButton"));
    ASSERT_TRUE(RunUntil([] { return TableManager::Instance().Id >= 0; }));
    // Type 1 is the two-seat table. Had the four-seat button decided, this would be 0.
    EXPECT_EQ(TableManager::Instance().Type, 1);
    EXPECT_EQ(TableManager::Instance().VariantId, 1);
}

TEST_F(LobbyTest, JoinChecksChipsAndSeatsThePlayerAtAnotherPlayersTable) {
    // Another player opens a table of variant 1 over its own connection.
    wstest::Client webClient(web->Port());
    // The other player is a separate account with its own web login and 50,000 chips, enough for
    // the stake of 1000 used below.
    std::unique_ptr<tabletest::Driver> other =
        tabletest::DriverFor(webClient.DeviceLogin("lobby-other"), web->Store(), 50'000);
    bool loggedIn = false;
    auto login = other->client.LoginHandler.Subscribe(
        [&](const platform::RealtimeLogin&) { loggedIn = true; });
    platform::RealtimeSettings settings;
    settings.port = realtime->Port();
    settings.zone = ZONE;
    // Logging in has to wait for the connection. A failed connection is not reported here; it
    // shows as the wait for loggedIn failing. Both handlers are attached before Connect so that
    // neither event can be missed.
    auto connection = other->client.ConnectionHandler.Subscribe([&](bool ok, const std::string&) {
        if (ok)
            other->client.Login(other->accountId, other->token, ZONE);
    });
    other->client.Connect(settings);
    // The second client's events are processed by hand on each check of the condition. With a
    // plain RunUntil nothing here would handle its login or table answers.
    auto pumpOther = [&](const std::function<bool()>& done) {
        return RunUntil([&] {
            other->client.ProcessEvents();
            return done();
        });
    };
    ASSERT_TRUE(pumpOther([&] { return loggedIn; }));
    other->Send("t.20", platform::ParamObject()
                            .PutInt("v", 1)
                            .PutInt("tableType", 0)
                            .PutInt("gameType", 0)
                            .PutLong("b", 1000)
                            .PutUtfString("tit", "Other"));
    ASSERT_TRUE(pumpOther([&] { return other->tableId >= 0; }));

    krvo::Lobby* lobby = OpenLobby(1);
    ASSERT_NE(lobby, nullptr);
    // The count is checked first, so the first row is not touched while the list is still empty.
    // The row is visible because the other player already holds a seat.
    ASSERT_TRUE(pumpOther(
        [&] { return ShownCount(*lobby) == 1 && lobby->Rows()[0]->Table.Id == other->tableId; }));
    const std::string row = krvo::UiDriver::PathOf(lobby->Rows()[0]->Object());

    // Too few chips: the refusal, and no request.
    const int64_t chips = MyChipsOnServer();
    SetMyChips(10);
    ASSERT_TRUE(driver.Tap(row + "/JoinButton"));
    EXPECT_NE(Shown("MessagePopup"), nullptr) << "the not-enough-money message";
    CloseAll();
    // The refusal must leave the player in the lobby and at no table.
    EXPECT_EQ(TableManager::Instance().Id, -1);
    EXPECT_EQ(Scene(), "Lobby");

    SetMyChips(chips);
    ASSERT_TRUE(driver.Tap(row + "/JoinButton"));
    ASSERT_TRUE(pumpOther([] { return TableManager::Instance().Id >= 0; }));
    EXPECT_EQ(TableManager::Instance().Id, other->tableId);
    // Joining from the row gives the player a seat, not a place as a spectator.
    EXPECT_FALSE(TableManager::Instance().IsSpectator);
    ASSERT_TRUE(pumpOther([] { return Scene() == krvo::SceneConfig::IN_GAME; }));
    other->client.Disconnect();
}

TEST_F(LobbyTest, LeavingTheLobbyUnsubscribes) {
    krvo::Lobby* lobby = OpenLobby(2);
    ASSERT_NE(lobby, nullptr);
    int withdrawn = 0;
    // Attached after the lobby has opened, so a withdrawal during the opening is not counted as
    // one caused by leaving.
    auto counting =
        TableManager::Instance().UnsubscribeTableHandler.Subscribe([&] { ++withdrawn; });
    ASSERT_TRUE(driver.Tap("Lobby/HomeButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    // The server answers the withdrawal it received with its own t.17.
    ASSERT_TRUE(RunUntil([&] { return withdrawn > 0; }));
}

}  // namespace
}  // namespace screentest
