// Two players on one local backend: the app's services on one side, a second player's own
// socket on the other. They chat in the world room, befriend each other and exchange a gift at
// one table, and the backend's books agree with what each side was told.
#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"
#include "backend/FriendManager.h"
#include "backend/GiftManager.h"
#include "backend/GlobalChatService.h"
#include "backend/TableService.h"

namespace {

using namespace backendtest;
using krvo::FriendManager;
using krvo::GiftManager;
using krvo::GlobalChatService;
using krvo::TableService;

class TwoPlayersTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        ASSERT_TRUE(LoadConfig());
        other = &AddOther("device-b");
    }

    OtherPlayer* other = nullptr;
};

TEST_F(TwoPlayersTest, TheyChatInTheWorldRoom) {
    bool joined = false;
    GlobalChatService::Instance().Join([&](const auto&) { joined = true; }, {});
    ASSERT_TRUE(Await(joined));
    ASSERT_EQ(wstest::ErrorCode(other->Call("global_chat_join")), "");

    // The sender's name and id are the backend's, not what a client writes.
    ASSERT_EQ(wstest::ErrorCode(other->Call("global_chat_send",
                                            {{"who", "Admin"}, {"message", "  hello there "}})),
              "");
    ASSERT_TRUE(Pump([] { return !GlobalChatService::Instance().Messages.empty(); }));
    const auto& line = GlobalChatService::Instance().Messages.front();
    EXPECT_EQ(line.fromId, other->id);
    EXPECT_NE(line.who, "Admin");
    EXPECT_EQ(line.message, "hello there");
    EXPECT_TRUE(GlobalChatService::Instance().Unread);

    bool sent = false;
    GlobalChatService::Instance().SendMessage("hi back", [&] { sent = true; }, {});
    ASSERT_TRUE(Await(sent));
    auto heard = other->Push("global_chat_receviced_msg");  // its own line, pushed back
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ((*heard)["fromId"], other->id);
    heard = other->Push("global_chat_receviced_msg");
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ((*heard)["fromId"], myId);
    EXPECT_EQ((*heard)["message"], "hi back");
    EXPECT_EQ(GlobalChatService::Instance().Messages.size(), 2u);
}

TEST_F(TwoPlayersTest, TheyBefriendEachOther) {
    std::optional<bool> loaded;
    FriendManager::Instance().InitService([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded);

    bool sent = false;
    FriendManager::Instance().SendRequestFriend(other->id, [&] { sent = true; }, {});
    ASSERT_TRUE(Await(sent));
    auto request = other->Push("friend_request_msg");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ((*request)["id"], myId);

    // The other player's answer reaches my list as a push.
    Json accepted = other->Call("friend_request_accept", {{"friendRequestId", myId}});
    ASSERT_EQ(wstest::ErrorCode(accepted), "");
    EXPECT_EQ(accepted["scriptData"]["friend"]["id"], myId);
    ASSERT_TRUE(Pump([&] { return FriendManager::Instance().IsFriend(other->id); }));

    // Accepting twice finds no request.
    EXPECT_EQ(wstest::ErrorCode(other->Call("friend_request_accept", {{"friendRequestId", myId}})),
              "request_not_exists");
}

TEST_F(TwoPlayersTest, AGiftAtOneTableIsPaidOnceAndShownToBoth) {
    server->Store().Db().Exec("UPDATE accounts SET chips = 5000");
    TableService::Instance().CardTablePlayers = [this] {
        return std::vector<std::string>{myId, other->id};
    };
    TableService::Instance().JoinTable("7", "krvo", "1");
    ASSERT_EQ(wstest::ErrorCode(other->Call(
                  "room_join_new", {{"tableId", "7"}, {"gameType", "krvo"}, {"tableType", "1"}})),
              "");
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("room_join_new") == 2; }));
    Settle();

    std::vector<GiftManager::ReceiveGiftMessage> shown;
    GiftManager::Instance().ReceiveGiftHandler.Add(
        [&](const GiftManager::ReceiveGiftMessage& m) { shown.push_back(m); });
    ASSERT_FALSE(GiftManager::Instance().Gifts().empty());
    EXPECT_EQ(GiftManager::Instance().Gifts()[0].id, "gift_rose");

    // Asked for twice and for a player elsewhere: the backend gives one rose, to the one
    // player at the table.
    bool sent = false;
    GiftManager::Instance().SendGift("gift_rose", {other->id, other->id, "somebody-elsewhere"},
                                     [&] { sent = true; }, {});
    ASSERT_TRUE(Await(sent));
    ASSERT_TRUE(Pump([&] { return shown.size() == 1; }));
    EXPECT_EQ(shown[0].fromId, myId);
    EXPECT_EQ(shown[0].toId, other->id);
    auto seen = other->Push("send_ingame_gift_msg");
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ((*seen)["giftId"], "gift_rose");
    EXPECT_EQ(MyChips(), 4000);
    ASSERT_TRUE(Pump([] { return krvo::AccountManager::Instance().MyAccount.chip == 4000; }));

    std::vector<GiftManager::InGameGiftData> held;
    bool done = false;
    GiftManager::Instance().GetAll({myId, other->id},
                                   [&](const auto& list) {
                                       held = list;
                                       done = true;
                                   },
                                   {});
    ASSERT_TRUE(Await(done));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].giftId, "");
    EXPECT_EQ(held[1].giftId, "gift_rose");

    // Once the other player has left, the same gift finds nobody and costs nothing.
    ASSERT_EQ(wstest::ErrorCode(other->Call("room_leave")), "");
    std::string error;
    GiftManager::Instance().SendGift("gift_rose", {other->id}, {},
                                     [&](const std::string& code) { error = code; });
    ASSERT_TRUE(Pump([&] { return !error.empty(); }));
    EXPECT_EQ(error, "invalid_toPlayerIds");
    EXPECT_EQ(MyChips(), 4000);
}

TEST_F(TwoPlayersTest, TableChatAndInvitationsGoToTheTableTheSenderSitsAt) {
    TableService::Instance().JoinTable("7", "krvo", "1");
    TableService::Instance().LeaveTable();
    Settle();
    // Left, so the backend refuses; the client still sends the last table's values.
    TableService::Instance().SendInvite(other->id);
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("room_invite_new") == 1; }));
    for (const auto& f : server->Received())
        if (f.eventKey == "room_invite_new") {
            Json sent = Json::parse(f.text);
            EXPECT_EQ(sent["tableId"], "7");
            EXPECT_EQ(sent["gameType"], "krvo");
        }
    EXPECT_FALSE(other->Push("room_invite_msg", std::chrono::milliseconds(200)).has_value());

    // Invited while at no table (someone already at the sender's table is refused), the
    // other player then sits there.
    TableService::Instance().JoinTable("9", "krvo", "2");
    TableService::Instance().SendInvite(other->id);
    // The other socket's wait steps no frame of mine, so my requests go out first.
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("room_invite_new") == 2; }));
    auto invite = other->Push("room_invite_msg");
    ASSERT_TRUE(invite.has_value());
    EXPECT_EQ((*invite)["tableId"], "9");
    ASSERT_EQ(wstest::ErrorCode(other->Call(
                  "room_join_new", {{"tableId", "9"}, {"gameType", "krvo"}, {"tableType", "2"}})),
              "");

    // A word of the configured list is masked in the echo and in what the other player reads.
    bool sent = false;
    TableService::Instance().SendMessage("a badword here", {}, [&] { sent = true; }, {});
    ASSERT_TRUE(Await(sent));
    ASSERT_EQ(TableService::Instance().Messages().size(), 1u);
    EXPECT_EQ(TableService::Instance().Messages()[0].message, "a ******* here");
    auto line = other->Push("room_chat_msg");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((*line)["message"], "a ******* here");
    EXPECT_EQ((*line)["fromId"], myId);
    Settle();
    EXPECT_EQ(TableService::Instance().Messages().size(), 1u) << "the own line pushed back";
}

}  // namespace
