// The account and table channels on a logged-in realtime connection: what the start-up sends
// (a.1, a.7, t.19) and how the local server takes it, and the table commands the start-up
// handles (t.1, t.2, t.10, t.11, t.12) with their requests t.22 and t.24.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealtimeWorld.h"
#include "platform/engine/Log.h"
#include "platform/realtime/ParamArray.h"
#include "table/GameManager.h"
#include "table/RealtimeAccountManager.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/PopupController.h"

namespace realtimetest {
namespace {

// Checks both directions of the realtime link: a client call must arrive as a request recorded by
// zone, and a command pushed from the server must change the shared TableManager and raise its
// handlers. Each test of the fixture starts logged in with an a.7 already recorded. The server
// works on its own thread while the client moves on only as the engine steps, so tests wait with
// Pump before they compare and read server state inside Execute. Handlers added to the singleton
// capture test locals by reference, and the base TearDown clears them.
class TableChannel : public RealtimeWorld {
protected:
    void SetUp() override {
        RealtimeWorld::SetUp();
        ASSERT_TRUE(ConnectAndLogin());
        // The app controller answers the login with the player's own profile first.
        WaitRequests("a.7");
    }

    // The count is a total since the zone was created, not a number of new requests, so callers
    // add the earlier ones. After a timeout the test is marked failed but goes on, with a list
    // that may be shorter than asked.
    std::vector<RecordingZone::Request> WaitRequests(const std::string& cmd, size_t count = 1) {
        EXPECT_TRUE(Pump([&] { return zone->Requests(cmd).size() >= count; })) << cmd;
        return zone->Requests(cmd);
    }

    // The signed-in player's user variables on the realtime server.
    std::vector<platform::UserVariable> ServerVariables() {
        std::vector<platform::UserVariable> out;
        // The list is copied inside Execute so that no pointer to the server's user leaves the
        // callback. A player the server doesn't know gives an empty list.
        realtime->Execute([&](devserver::RealtimeServer& s) {
            if (const devserver::RealtimeUser* user = s.FindUserByName(ZONE, myId)) {
                out = user->Variables();
            }
        });
        return out;
    }

    // Returns a pointer into the given list, or null if the name is absent. Callers that read the
    // value must keep the list in a local; a temporary list is good for a null check only.
    static const platform::ParamValue* Variable(const std::vector<platform::UserVariable>& list,
                                                const std::string& name) {
        for (const auto& v : list) {
            if (v.name == name) {
                return &v.value;
            }
        }
        return nullptr;
    }

    // Counts over the whole life of the web service, and relies on the recordFrames option that
    // the base SetUp turns on.
    size_t WebEvents(const std::string& eventKey) {
        size_t n = 0;
        for (const auto& f : web->Received()) {
            n += f.eventKey == eventKey ? 1 : 0;
        }
        return n;
    }

    krvo::TableManager& table = krvo::TableManager::Instance();
};

TEST_F(TableChannel, TheReturnCheckFindsNoTableOnTheLocalServer) {
    engine::LogCapture log;
    EXPECT_TRUE(table.Send(krvo::TableManager::CMD_RECONNECT));
    // The log line is the sign that the server has handled the request. Settle then leaves time
    // for an unwanted answer, which would show up in dispatched.
    ASSERT_TRUE(Pump([&] { return log.Contains("no table to return to for " + myId); }));
    Settle();
    EXPECT_TRUE(WaitRequests("t.19").front().params.IsEmpty());
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    EXPECT_TRUE(manager->IsLogin());
}

TEST_F(TableChannel, PlayerInfoIsKeptAsDisplayDataAndNeverMovesTheBalance) {
    const int64_t chipsBefore = web->Store().AccountById(myId)->chips;
    krvo::Account claimed = krvo::AccountManager::Instance().MyAccount;
    claimed.name = "Claimed Name";
    claimed.chip = 987'654'321'000;
    claimed.gem = 4321;
    claimed.borderId = "border-7";
    krvo::RealtimeAccountManager::Instance().UpdateInfoPlayer(claimed);

    // The first a.7 belongs to the login, so the claimed profile is the second.
    const auto sent = WaitRequests("a.7", 2);
    const platform::ParamObject& params = sent.back().params;
    EXPECT_EQ(params.GetUtfString("accountId"), myId);
    EXPECT_EQ(params.GetLong("chip"), claimed.chip);
    EXPECT_EQ(params.GetLong("gem"), claimed.gem);
    EXPECT_EQ(params.GetUtfString("skin.borderId"), "border-7");
    std::optional<devserver::CardZoneExtension::PlayerInfo> info;
    const int32_t userId = MyUserId();
    // A recorded request is not yet a handled one: RecordingZone notes it before passing it to the
    // card zone. The loop therefore polls until the new name is stored and a gem variable is
    // there.
    ASSERT_TRUE(Pump([&] {
        realtime->Execute([&](devserver::RealtimeServer&) { info = zone->inner.Player(userId); });
        return info.has_value() && info->name == "Claimed Name" &&
               Variable(ServerVariables(), "gem") != nullptr;
    }));
    EXPECT_EQ(info->borderId, "border-7");
    const auto variables = ServerVariables();
    ASSERT_NE(Variable(variables, "chip"), nullptr);
    // The command carries chips as a long, the variable as a double. The claimed amount is far
    // below 2^53, so the conversion is exact and equality can be tested.
    EXPECT_EQ(*Variable(variables, "chip"),
              platform::ParamValue(static_cast<double>(claimed.chip)));
    ASSERT_NE(Variable(variables, "name"), nullptr);
    EXPECT_EQ(*Variable(variables, "name"), platform::ParamValue(std::string("Claimed Name")));
    EXPECT_EQ(web->Store().AccountById(myId)->chips, chipsBefore);
}

TEST_F(TableChannel, PlayerInfoForAnotherAccountIsIgnored) {
    krvo::Account other = krvo::AccountManager::Instance().MyAccount;
    other.id = "someone-else";
    // The capture has to exist before the update goes out, or the server's line could be missed.
    engine::LogCapture log;
    other.name = "Someone Else";
    krvo::RealtimeAccountManager::Instance().UpdateInfoPlayer(other);
    WaitRequests("a.7", 2);
    // Once this line is logged the server has dealt with the foreign profile, so the name read
    // below is what remained after it.
    ASSERT_TRUE(Pump([&] { return log.Contains("for another account"); }));
    std::optional<devserver::CardZoneExtension::PlayerInfo> info;
    const int32_t userId = MyUserId();
    realtime->Execute([&](devserver::RealtimeServer&) { info = zone->inner.Player(userId); });
    ASSERT_TRUE(info.has_value()) << "the player's own profile from the start-up";
    EXPECT_EQ(info->name, krvo::AccountManager::Instance().MyAccount.name);
}

TEST_F(TableChannel, ChipAndGemUpdatesPublishVariablesAndOnlyChipsSendACommand) {
    const int64_t chipsBefore = web->Store().AccountById(myId)->chips;
    krvo::RealtimeAccountManager::UpdateGem(myId, 77);
    // Five billion doesn't fit in 32 bits, so a narrowing anywhere on the way would change the
    // compared value.
    krvo::RealtimeAccountManager::UpdateChip(myId, 5'000'000'000);
    const auto sent = WaitRequests("a.1");
    EXPECT_EQ(sent.front().params.GetUtfString("accountId"), myId);
    EXPECT_EQ(sent.front().params.GetLong("chip"), 5'000'000'000);
    ASSERT_TRUE(Pump([&] {
        const auto v = ServerVariables();
        return Variable(v, "chip") != nullptr && Variable(v, "gem") != nullptr;
    }));
    const auto variables = ServerVariables();
    EXPECT_EQ(*Variable(variables, "gem"), platform::ParamValue(77.0));
    EXPECT_EQ(*Variable(variables, "chip"), platform::ParamValue(5'000'000'000.0));
    // The gem update ran first, so a command from it would have been sent ahead of the a.1 already
    // seen.
    EXPECT_TRUE(zone->Requests("a.9").empty());
    EXPECT_EQ(web->Store().AccountById(myId)->chips, chipsBefore);
}

TEST_F(TableChannel, JoiningATableTakesOverTheRecordAndTellsTheWebService) {
    int joined = 0;
    std::vector<bool> outFlags;
    table.JoinTableHandler.Add([&] { ++joined; });
    table.StatusOutTableHandler.Add([&](bool out) { outFlags.push_back(out); });
    platform::ParamObject params;
    // The short keys end up in named fields: ti 12 in Id, v 1 in VariantId, b 5000 in Bets and o
    // in IsSelectOutTable, which is also announced through StatusOutTableHandler.
    params.PutInt("ti", 12)
        .PutInt("v", 1)
        .PutLong("b", 5000)
        .PutBool("o", true)
        .PutUtfString("tit", "Evening")
        .PutInt("tableType", 1)
        .PutInt("gameType", 2)
        .PutBoolArray("availableSeat", {true, false, true, true})
        .PutInt("numberSpectator", 0);
    Push("t.1", params);
    ASSERT_TRUE(Pump([&] { return joined == 1; }));
    EXPECT_EQ(table.Stage, krvo::TableStage::InTable);
    EXPECT_EQ(table.Id, 12);
    EXPECT_EQ(table.VariantId, 1);
    EXPECT_EQ(table.Bets, 5000);
    EXPECT_TRUE(table.IsSelectOutTable);
    EXPECT_EQ(table.Type, 1);
    EXPECT_EQ(table.GameType, 2);
    EXPECT_FALSE(table.IsSpectator);
    EXPECT_EQ(table.AvailableSeat, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(table.Spectators.has_value());
    EXPECT_EQ(outFlags, std::vector<bool>{true});
    // The web service is told over a separate connection, so the joined handler says nothing about
    // whether this event has arrived.
    ASSERT_TRUE(Pump([&] { return WebEvents("room_join_new") == 1; }));
    bool named = false;
    for (const auto& f : web->Received()) {
        if (f.eventKey == "room_join_new") {
            const Json body = Json::parse(f.text);
            // The table number travels as text here: the int 12 from the command must read "12".
            named = body.value("tableId", std::string()) == "12" &&
                    body.value("gameType", std::string()) == "krvo";
        }
    }
    EXPECT_TRUE(named);
}

TEST_F(TableChannel, WatchingATableKeepsTheSpectatorsAndDoesNotJoinOnTheWebService) {
    int joined = 0;
    table.JoinTableHandler.Add([&] { ++joined; });
    platform::ParamObject params;
    params.PutInt("ti", 4)
        .PutBool("isSpectator", true)
        .PutUtfStringArray("spectators", {"acc-1", myId});
    Push("t.1", params);
    ASSERT_TRUE(Pump([&] { return joined == 1; }));
    EXPECT_TRUE(table.IsSpectator);
    EXPECT_EQ(table.GetAllPlayerOnTable(), (std::vector<std::string>{"acc-1", myId}));
    // An event that must not come can be checked only after it has had time to arrive.
    Settle();
    EXPECT_EQ(WebEvents("room_join_new"), 0U);
}

TEST_F(TableChannel, LeavingResetsTheTableAndClearsWatchingForItsListeners) {
    // The state is set by hand in place of a join, so that the leave has something to clear.
    table.Stage = krvo::TableStage::InTable;
    table.Id = 9;
    table.IsSpectator = true;
    int left = 0;
    table.LeaveTableHandler.Add([&] { ++left; });
    Push("t.2");
    ASSERT_TRUE(Pump([&] { return left == 1; }));
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    EXPECT_EQ(table.Id, -1);
    EXPECT_FALSE(table.IsSpectator);
    EXPECT_EQ(krvo::GameManager::Instance().MyPlayerId(), -1);
    ASSERT_TRUE(Pump([&] { return WebEvents("room_leave") == 1; }));
}

// Calls OnLeaveTable directly, without engine or server. The flag is cleared when
// LeaveTableHandler has a listener, as in the test above, and stays set when it has none.
TEST(TableManagerAlone, LeavingWithoutListenersKeepsTheWatchingFlag) {
    krvo::TableManager& table = krvo::TableManager::Instance();
    table.IsSpectator = true;
    table.OnLeaveTable();
    EXPECT_TRUE(table.IsSpectator);
    // The singleton outlives this test and no fixture resets it, so the flag is put back by hand.
    table.IsSpectator = false;
}

TEST_F(TableChannel, RefusalsCarryTheirOptionalKeysOrZero) {
    struct Case {
        platform::ParamObject params;
        krvo::TableErrorMessage expected;
    };
    // The expected values stand in the order table, error, chips, unlike the keys: t 1, c 250000
    // and tableId 3 become {3, 1, 250000}. A missing c or tableId reads as 0, and the code 42
    // shows that t is passed on unchanged.
    const std::vector<Case> cases = {
        {platform::ParamObject().PutInt("t", 1).PutLong("c", 250'000).PutInt("tableId", 3),
         {3, 1, 250'000}},
        {platform::ParamObject().PutInt("t", 5).PutInt("tableId", 8), {8, 5, 0}},
        {platform::ParamObject().PutInt("t", 7), {0, 7, 0}},
        {platform::ParamObject().PutInt("t", 42), {0, 42, 0}},
    };
    std::vector<krvo::TableErrorMessage> seen;
    table.JoinTableErrorHandler.Add([&](const krvo::TableErrorMessage& m) { seen.push_back(m); });
    for (const Case& c : cases) {
        Push("t.10", c.params);
    }
    ASSERT_TRUE(Pump([&] { return seen.size() == cases.size(); }));
    // Comparing by index also requires the refusals to arrive in the order they were pushed.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].TableId, cases[i].expected.TableId) << i;
        EXPECT_EQ(seen[i].ErrorType, cases[i].expected.ErrorType) << i;
        EXPECT_EQ(seen[i].MaxChip, cases[i].expected.MaxChip) << i;
    }
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
}

TEST_F(TableChannel, WaitingRoomCommandsRaiseTheirEvents) {
    std::vector<std::string> events;
    table.JoinWaitingRoomHandler.Add([&] { events.push_back("join"); });
    table.LeaveWaitingRoomHandler.Add([&] { events.push_back("leave"); });
    Push("t.11");
    Push("t.12");
    // Pushed last as a marker: once t.6 is dispatched, the two commands before it have been
    // handled and the event list is final.
    Push("t.6");
    ASSERT_TRUE(WaitDispatched("t", 6));
    EXPECT_EQ(events, (std::vector<std::string>{"join", "leave"}));
}

TEST_F(TableChannel, WatchingRequestNamesTheTableWithTheOverlayOnlyFromOutside) {
    table.JoinSpectator(31);
    auto sent = WaitRequests("t.24");
    // Find checks that the key is there as a 32-bit int before its value is compared.
    ASSERT_NE(sent.front().params.Find<int32_t>("tableId"), nullptr);
    EXPECT_EQ(sent.front().params.GetInt("tableId"), 31);
    EXPECT_TRUE(krvo::PopupController::Instance()->IsActive("LoadingPopup"));

    // The first overlay must be gone before the second request, or the last check would see the
    // old one. Settle gives it the frames to close.
    krvo::LoadingPopup::HidePopup();
    Settle();
    ASSERT_FALSE(krvo::PopupController::Instance()->IsActive("LoadingPopup"));
    table.Stage = krvo::TableStage::InTable;
    table.JoinSpectator(32);
    sent = WaitRequests("t.24", 2);
    EXPECT_EQ(sent.back().params.GetInt("tableId"), 32);
    EXPECT_FALSE(krvo::PopupController::Instance()->IsActive("LoadingPopup"));
}

TEST_F(TableChannel, TheVariantListGoesOutAsConfigured) {
    const auto& variants = krvo::ConfigManager::Instance().App()->variants;
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(variants.empty());
    table.BuildVariant();
    const auto sent = WaitRequests("t.22");
    const platform::ParamArray& list = sent.front().params.GetParamArray("variants");
    ASSERT_EQ(list.Size(), variants.size());
    for (size_t i = 0; i < variants.size(); ++i) {
        const platform::ParamObject* entry = list.Find<platform::ParamObject>(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetInt("id"), variants[i].variant_id);
        EXPECT_EQ(entry->GetLongArray("bets"), variants[i].bets);
        EXPECT_EQ(entry->GetLong("limitBets"), variants[i].limit);
        ASSERT_NE(entry->Find<float>("tax"), nullptr);
        EXPECT_EQ(entry->GetFloat("tax"), variants[i].tax);
    }
}

TEST_F(TableChannel, NoConfiguredVariantSendsNothing) {
    // This changes only the server's copy; the client keeps its old variants until LoadConfig
    // fetches them again.
    web->Store().SetConfig("appConfig", R"({"variants":[]})");
    ASSERT_TRUE(LoadConfig());
    ASSERT_TRUE(krvo::ConfigManager::Instance().App()->variants.empty());
    table.BuildVariant();
    // The watching request serves as a marker: a t.22 would have been sent before it, so when t.24
    // is recorded an empty t.22 list is conclusive.
    table.JoinSpectator(1);
    WaitRequests("t.24");
    EXPECT_TRUE(zone->Requests("t.22").empty());
}

}  // namespace
}  // namespace realtimetest
