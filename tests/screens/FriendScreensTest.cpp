// The friends scene, its request badges, the friend-online toast and the notification host in
// the whole app against the local backends, with other players as real clients of the web
// service: the lists follow the friend pushes, request rows and toasts answer once, one toast
// per pass, and an invitation joins through the table manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "devserver/WebServiceTestSupport.h"
#include "foundation/SceneConfig.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Text.h"
#include "screens/FriendItem.h"
#include "screens/FriendOnlineNotificationController.h"
#include "screens/FriendRequestItem.h"
#include "screens/FriendRequestMessage.h"
#include "screens/FriendRequestNotificationItem.h"
#include "screens/FriendView.h"
#include "screens/InGameInviteNotificationItem.h"
#include "screens/ListFriendBox.h"
#include "screens/ListFriendRequestBox.h"
#include "screens/NotificationMessage.h"
#include "table/TableManager.h"
#include "ui/boxes/MessageBox.h"
#include "ui/buttons/TabGroup.h"

namespace {

using Json = nlohmann::ordered_json;
using krvo::FriendManager;

// Another player, signed in to the web service on a device of its own.
struct Player {
    std::unique_ptr<wstest::Client> client;
    std::string id;
};

class FriendScreensTest : public screentest::ScreenWorld {
protected:
    Player Join(const std::string& device) {
        Player p{std::make_unique<wstest::Client>(webPort), ""};
        p.id = p.client->DeviceLogin(device)["userId"];
        return p;
    }
    // The player asks to be our friend; the request arrives by push.
    void Ask(Player& p) {
        const size_t before = FriendManager::Instance().FriendRequests.size();
        EXPECT_EQ(wstest::ErrorCode(
                      p.client->Call(wstest::Event("friend_request_send", {{"toUserId", MyId()}}))),
                  "");
        ASSERT_TRUE(RunUntil(
            [&] { return FriendManager::Instance().FriendRequests.size() == before + 1; }));
    }
    void GoFriend(int32_t tab) {
        Controller().GotoFriend(tab);
        ASSERT_TRUE(RunUntil([] { return Scene() == krvo::SceneConfig::FRIEND; }));
        Settle(5);
        // Popups queued for the player's screens (the day's bonus) are not the test's.
        CloseAll();
    }
    static engine::SceneObject& Root() {
        return engine::FindObjectOfType<krvo::FriendView>()->Object();
    }
    static krvo::TabGroup& Tabs() {
        return *Root().FindChild("Tabs")->GetComponent<krvo::TabGroup>();
    }
    static krvo::ListFriendBox& FriendBox() {
        return *Root().FindChild("Contents/Tab0Content")->GetComponent<krvo::ListFriendBox>();
    }
    static krvo::ListFriendRequestBox& RequestBox() {
        return *Root()
                    .FindChild("Contents/Tab1Content")
                    ->GetComponent<krvo::ListFriendRequestBox>();
    }
    static std::string TextAt(engine::SceneObject& object, const char* path) {
        return object.FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    static krvo::NotificationMessage& Host() { return *krvo::NotificationMessage::Instance(); }
    template <class Toast>
    static Toast* CurrentToast() {
        return dynamic_cast<Toast*>(Host().Current());
    }
    // Passes of the host until the condition holds (a pass every 3 s).
    bool WaitPass(const std::function<bool()>& done) { return RunUntil(done); }
    ::testing::AssertionResult TapAt(engine::SceneObject& object, const char* path) {
        krvo::UiTap tap = driver.Tap(krvo::UiDriver::PathOf(*object.FindChild(path)));
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    void PushTable(const std::string& friendId, const std::string& tableId,
                   const std::string& gameType, const std::string& tableType) {
        web->Push(MyId(), "friend_table_status_msg",
                  Json{{"friendId", friendId},
                       {"tableId", tableId},
                       {"gameType", gameType},
                       {"tableType", tableType}});
    }
};

TEST_F(FriendScreensTest, TheListFollowsThePushesOnlineFirstWithTheirTables) {
    GoFriend(0);
    krvo::ListFriendBox& box = FriendBox();
    EXPECT_TRUE(Root().FindChild("Contents/Tab0Content/NoData")->ActiveSelf());
    EXPECT_TRUE(box.Rows().empty());

    // Two players become friends while the list is open: the newest row on top at once.
    Player ann = Join("device-ann");
    Player bob = Join("device-bob");
    for (Player* p : {&ann, &bob}) {
        Ask(*p);
        FriendManager::Instance().AcceptFriend(p->id);
    }
    ASSERT_TRUE(RunUntil([&] { return box.Rows().size() == 2; }));
    EXPECT_FALSE(Root().FindChild("Contents/Tab0Content/NoData")->ActiveSelf());
    EXPECT_TRUE(Root().FindChild("Contents/Tab0Content/HasData")->ActiveSelf());

    // A dice room and card table 12 show their texts; the table's record replaces the row's.
    PushTable(ann.id, "room-x", "baucua", "");
    PushTable(bob.id, "12", "krvo", "1");
    ASSERT_TRUE(RunUntil([&] {
        int done = 0;
        for (krvo::FriendItem* row : box.Rows()) {
            const std::string text = TextAt(row->Object(), "Playing/PlayingText");
            done += text == T("friend_baucua_playing") ||
                    text == engine::text::ReplaceAll(T("FRIEND_PLAYING"), "[ROOM]", "12");
        }
        return done == 2;
    }));
    for (krvo::FriendItem* row : box.Rows()) {
        EXPECT_TRUE(row->Object().FindChild("Playing")->ActiveSelf());
    }

    // Bob leaves the web service, Ann stays online: on reopening, Ann's row is first.
    bob.client.reset();
    ASSERT_TRUE(RunUntil([&] {
        const krvo::Friend* b = FriendManager::Instance().FindFriend(bob.id);
        return b && !b->isOnline;
    }));
    box.Hide();
    box.Show();
    Settle(2);
    ASSERT_EQ(box.Rows().size(), 2u);
    krvo::FriendItem* top = nullptr;
    for (krvo::FriendItem* row : box.Rows()) {
        if (top == nullptr || row->Object().SiblingIndex() < top->Object().SiblingIndex()) {
            top = row;
        }
    }
    EXPECT_EQ(top->FriendData().id, ann.id);
    EXPECT_TRUE(top->Object().FindChild("Online")->ActiveSelf());

    // Ann ends the friendship: her row goes.
    ann.client->Call(wstest::Event("friend_remove", {{"friendId", MyId()}}));
    ASSERT_TRUE(RunUntil([&] { return box.Rows().size() == 1; }));
    EXPECT_EQ(box.Rows()[0]->FriendData().id, bob.id);
}

TEST_F(FriendScreensTest, TheRouteOpensItsTabOnceAndTheInviteButtonOpensTabTwo) {
    GoFriend(2);
    EXPECT_EQ(Tabs().Current()->Index(), 2);
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    GoFriend(krvo::FriendView::DefaultTab);
    EXPECT_EQ(Tabs().Current()->Index(), 0);
    ASSERT_TRUE(TapAt(Root(), "InviteButton"));
    Settle(2);
    EXPECT_EQ(Tabs().Current()->Index(), 2);
}

TEST_F(FriendScreensTest, ARequestRowAnswersOnceAndBothBadgesCount) {
    std::vector<Player> players;
    for (int i = 0; i < 11; ++i) {
        players.push_back(Join("device-" + std::to_string(i)));
        Ask(players.back());
    }
    GoFriend(1);
    krvo::ListFriendRequestBox& box = RequestBox();
    ASSERT_EQ(box.Rows().size(), 11u);
    engine::SceneObject& dot = *Root().FindChild("Tabs/Tab1/RequestDot");
    EXPECT_TRUE(dot.ActiveSelf());
    EXPECT_EQ(TextAt(dot, "Text"), "+9");
    EXPECT_EQ(krvo::MessageBox::CountText(11), "+9");

    // Accept: both buttons locked at the press, the second press sends nothing, and the row
    // goes when the answer arrives; the friend is on the list.
    krvo::FriendRequestItem& row = *box.Rows()[0];
    const std::string id = row.Data().id;
    ASSERT_TRUE(TapAt(row.Object(), "AcceptButton"));
    EXPECT_FALSE(
        row.Object().FindChild("AcceptButton")->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(
        row.Object().FindChild("DeclineButton")->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(driver.Tap(krvo::UiDriver::PathOf(*row.Object().FindChild("DeclineButton"))));
    ASSERT_TRUE(RunUntil([&] { return box.Rows().size() == 10; }));
    EXPECT_TRUE(FriendManager::Instance().IsFriend(id));
    EXPECT_EQ(TextAt(dot, "Text"), "10");
    EXPECT_EQ(krvo::FriendRequestMessage::CountText(10), "10");

    // Decline: the row goes at once.
    krvo::FriendRequestItem& next = *box.Rows()[0];
    ASSERT_TRUE(TapAt(next.Object(), "DeclineButton"));
    Settle(2);
    EXPECT_EQ(box.Rows().size(), 9u);
    EXPECT_EQ(TextAt(dot, "Text"), "9");
}

TEST_F(FriendScreensTest, TwoFriendsComingOnlineWithinSixSecondsMakeOneToast) {
    Player ann = Join("device-ann");
    Player bob = Join("device-bob");
    for (Player* p : {&ann, &bob}) {
        Ask(*p);
        FriendManager::Instance().AcceptFriend(p->id);
        ASSERT_TRUE(RunUntil([&] { return FriendManager::Instance().IsFriend(p->id); }));
    }
    ann.client.reset();
    bob.client.reset();
    ASSERT_TRUE(RunUntil([&] {
        return !FriendManager::Instance().FindFriend(ann.id)->isOnline &&
               !FriendManager::Instance().FindFriend(bob.id)->isOnline;
    }));
    auto& host = *krvo::FriendOnlineNotificationController::Instance();
    ann = Join("device-ann");
    ASSERT_TRUE(RunUntil([&] { return host.Current() != nullptr; }));
    engine::SceneObject* first = &host.Current()->Object();
    EXPECT_EQ(TextAt(*first, "Panel/Name"), FriendManager::Instance().FindFriend(ann.id)->who);
    bob = Join("device-bob");
    ASSERT_TRUE(RunUntil([&] { return FriendManager::Instance().FindFriend(bob.id)->isOnline; }));
    Settle(2);
    EXPECT_EQ(&host.Current()->Object(), first) << "no second toast";
    // Gone after 6 s.
    ASSERT_TRUE(RunUntil([&] { return host.Current() == nullptr; }));
}

TEST_F(FriendScreensTest, OneToastPerPassAndItsButtonsAnswerOnce) {
    // Three requests within one pass: one toast, the other two never shown.
    std::vector<Player> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(Join("device-" + std::to_string(i)));
    }
    for (Player& p : players) {
        p.client->Send(wstest::Event("friend_request_send", {{"toUserId", MyId()}}));
    }
    ASSERT_TRUE(RunUntil([] { return FriendManager::Instance().FriendRequests.size() == 3; }));
    ASSERT_TRUE(WaitPass([] { return Host().Current() != nullptr; }));
    auto* toast = CurrentToast<krvo::FriendRequestNotificationItem>();
    ASSERT_NE(toast, nullptr);
    // Requests that came after this pass are dropped at the next.
    ASSERT_TRUE(RunUntil([] { return Host().Queue().empty(); }));
    const std::string asked = toast->Data().id;
    ASSERT_TRUE(RunUntil([&] { return TextAt(toast->Object(), "Panel/Name") != "..."; }));

    // Accept: both locked at once, the second press sends nothing, the toast goes.
    ASSERT_TRUE(TapAt(toast->Object(), "Panel/AcceptButton"));
    EXPECT_FALSE(toast->Object()
                     .FindChild("Panel/DeclineButton")
                     ->GetComponent<engine::Button>()
                     ->Interactable());
    EXPECT_TRUE(toast->IsHiden());
    ASSERT_TRUE(RunUntil([&] { return FriendManager::Instance().IsFriend(asked); }));
    ASSERT_TRUE(RunUntil([] { return Host().Current() == nullptr; }));
    // The accepted friend's toast and nothing for the other two requests.
    int toasts = 0;
    engine::SceneObject* last = nullptr;
    const int64_t until = frames + 60 * 8;
    ASSERT_TRUE(RunUntil([&] {
        if (Host().Current() && &Host().Current()->Object() != last) {
            last = &Host().Current()->Object();
            ++toasts;
            EXPECT_EQ(CurrentToast<krvo::FriendRequestNotificationItem>(), nullptr);
        }
        return frames >= until;
    }));
    EXPECT_LE(toasts, 1);
    EXPECT_EQ(FriendManager::Instance().FriendRequests.size(), 2u);
}

TEST_F(FriendScreensTest, InvitationsJoinThroughTheTableManagerWithinTheLevelAndNotAtATable) {
    Player ann = Join("device-ann");
    // Variant 0 is open to all, variant 5 opens at level 15; the chips the client counts are
    // enough for the table.
    krvo::AccountManager::Instance().MyAccount.chip = 1'000'000;
    auto invite = [&](const std::string& tableType, const std::string& tableId) {
        web->Push(MyId(), "room_invite_msg",
                  Json{{"fromId", ann.id},
                       {"tableId", tableId},
                       {"gameType", "krvo"},
                       {"tableType", tableType}});
    };
    // At a table an invitation is dropped.
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    invite("0", "999");
    Settle(60 * 4);
    EXPECT_EQ(Host().Current(), nullptr);
    EXPECT_TRUE(Host().Queue().empty());
    krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;

    // Above the player's level: the level message, nothing joined, the toast stays usable.
    invite("5", "999");
    ASSERT_TRUE(WaitPass([] { return CurrentToast<krvo::InGameInviteNotificationItem>(); }));
    auto* toast = CurrentToast<krvo::InGameInviteNotificationItem>();
    ASSERT_TRUE(TapAt(toast->Object(), "Panel/AcceptButton"));
    const std::string level =
        engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"), "[LEVEL]", "15");
    EXPECT_EQ(TakeMessage(), level);
    EXPECT_FALSE(toast->IsHiden());
    EXPECT_TRUE(toast->Object()
                    .FindChild("Panel/AcceptButton")
                    ->GetComponent<engine::Button>()
                    ->Interactable());
    ASSERT_TRUE(RunUntil([] { return Host().Current() == nullptr; }));
    EXPECT_FALSE(Popups().IsActive("LoadingPopup")) << "nothing joined";

    // Within the level: the table manager starts the join (its waiting popup; this world's
    // zone runs no card tables, so no answer comes), and the toast goes.
    invite("0", "999");
    ASSERT_TRUE(WaitPass([] { return CurrentToast<krvo::InGameInviteNotificationItem>(); }));
    toast = CurrentToast<krvo::InGameInviteNotificationItem>();
    ASSERT_TRUE(TapAt(toast->Object(), "Panel/AcceptButton"));
    EXPECT_TRUE(toast->IsHiden());
    ASSERT_TRUE(RunUntil([] { return Popups().IsActive("LoadingPopup"); }));
    CloseAll();
    krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;
    ASSERT_TRUE(RunUntil([] { return Host().Current() == nullptr; }));

    // A dice room: the room layer is asked to join the room the invitation names.
    int roomJoins = 0;
    engine::ScopedSubscription watch =
        krvo::RealtimeRoomController::Instance()->OnBeginJoinRoomHandler.Subscribe(
            [&] { ++roomJoins; });
    web->Push(
        MyId(), "room_invite_msg",
        Json{{"fromId", ann.id}, {"tableId", "dice-1"}, {"gameType", "baucua"}, {"tableType", ""}});
    ASSERT_TRUE(WaitPass([] { return CurrentToast<krvo::InGameInviteNotificationItem>(); }));
    toast = CurrentToast<krvo::InGameInviteNotificationItem>();
    ASSERT_TRUE(TapAt(toast->Object(), "Panel/AcceptButton"));
    EXPECT_EQ(roomJoins, 1);
    EXPECT_TRUE(toast->IsHiden());
}

TEST_F(FriendScreensTest, NoToastForAnAgencyAccount) {
    krvo::AccountManager::Instance().MyAccount.isAgency = true;
    Player ann = Join("device-ann");
    Ask(ann);
    Settle(60 * 4);
    EXPECT_EQ(Host().Current(), nullptr);
    EXPECT_TRUE(Host().Queue().empty());
}

}  // namespace
