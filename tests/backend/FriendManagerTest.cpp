/*
 * Drives the friend service against a local backend and checks how its two lists, friends and
 * friend requests, follow loads, pushes and calls. The tests start signed in as myId, while the
 * other side is played by a second player on its own socket, by a push from the server or by a
 * scripted reply. Pump waits for a result that should come; Settle gives time for one that should
 * not, before a count is checked. A script that returns an error refuses the event, and one that
 * returns nullopt leaves it unanswered.
 */
#include "backend/FriendManager.h"

#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"

namespace {

using namespace backendtest;
using krvo::Friend;
using krvo::FriendManager;
using krvo::FriendRequest;

class FriendManagerTest : public SignedInTest {
protected:
    FriendManager& Friends() { return FriendManager::Instance(); }

    // Runs the start-up load and returns its answer. An empty optional means the wait ended
    // without one, so callers use value_or(false) to treat silence like a failed load.
    std::optional<bool> Init() {
        std::optional<bool> answer;
        Friends().InitService([&](bool ok) { answer = ok; });
        Pump([&] { return answer.has_value(); });
        return answer;
    }

    // Another player asks me to be a friend and I hear the push.
    OtherPlayer& Asker(const std::string& device) {
        OtherPlayer& other = AddOther(device);
        // The reply confirms that the backend has stored the request. The push to my client is not
        // awaited here, so tests call Init to load the request list before they read it.
        Json reply = other.Call("friend_request_send", {{"toUserId", myId}});
        EXPECT_EQ(wstest::ErrorCode(reply), "");
        return other;
    }
};

// The start-up answer joins two separate loads: one callback, true when both succeed and false
// when either fails. The last part holds back one list to show that the other alone gives no
// answer.
TEST_F(FriendManagerTest, StartUpAnswersTrueOnlyAfterBothLists) {
    struct Case {
        const char* name;
        const char* failing;  // the load that fails, or none
        bool answer;
    };
    const Case cases[] = {
        {"both load", nullptr, true},
        {"friend list fails", "friend_get", false},
        {"request list fails", "friend_request_get", false},
        {"both fail", "*", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts stay set until cleared, so without this a failure from the previous case would
        // leak into the next one.
        server->ClearScripts();
        auto fail = [](const Json&) -> std::optional<Json> {
            return Json{{"error", {{"code", "boom"}}}};
        };
        // "*" fails both loads, a null pointer fails neither, and a name fails just the load with
        // that key.
        for (const char* key : {"friend_get", "friend_request_get"})
            if (c.failing && (std::string(c.failing) == key || std::string(c.failing) == "*"))
                server->SetScript(key, fail);
        // The counts run on through the whole test, so the waits below compare with the value
        // before this case instead of with a fixed number.
        const size_t friendsAsked = ReceivedEvents("friend_get");
        const size_t requestsAsked = ReceivedEvents("friend_request_get");
        int answers = 0;
        std::optional<bool> answer;
        Friends().InitService([&](bool ok) {
            ++answers;
            answer = ok;
        });
        ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
        // Both loads reach the backend and are answered before the next case changes it.
        ASSERT_TRUE(Pump([&] {
            return ReceivedEvents("friend_get") > friendsAsked &&
                   ReceivedEvents("friend_request_get") > requestsAsked;
        }));
        // Gives a second callback time to show up; without it the check for exactly one answer
        // could pass too early.
        Settle();
        EXPECT_EQ(*answer, c.answer);
        EXPECT_EQ(answers, 1) << "one answer for the two loads";
    }

    // The request list answering first still waits for the friend list.
    server->ClearScripts();
    server->SetScript("friend_get",
                      [](const Json&) -> std::optional<Json> { return std::nullopt; });
    // Lets what is still under way finish, so the count taken next is not raised by an earlier
    // load.
    Settle();
    size_t before = ReceivedEvents("friend_request_get");
    std::optional<bool> answer;
    Friends().InitService([&](bool ok) { answer = ok; });
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("friend_request_get") > before; }));
    Settle(1);  // the friend list is never answered
    EXPECT_FALSE(answer.has_value());
}

TEST_F(FriendManagerTest, ASecondRequestToTheSamePlayerSendsNothing) {
    OtherPlayer& other = AddOther("device-b");
    int calls = 0;
    // Both callbacks raise the same counter, so the later check for one call covers success and
    // failure alike.
    Friends().SendRequestFriend(
        other.id, [&] { ++calls; }, [&](const std::string&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls == 1; }));
    EXPECT_TRUE(Friends().HasSendRequest(other.id));
    ASSERT_TRUE(other.Push("friend_request_msg").has_value());

    Friends().SendRequestFriend(
        other.id, [&] { ++calls; }, [&](const std::string&) { ++calls; });
    Settle();
    // The repeated call is dropped silently: neither of its callbacks ran, and the backend still
    // counts one request.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ReceivedEvents("friend_request_send"), 1u);
}

// A player id is remembered as asked even when the backend refuses the request, so the second call
// for the same id sends nothing.
TEST_F(FriendManagerTest, ARequestThatFailedIsNotSentAgainInThisRun) {
    std::string error;
    Friends().SendRequestFriend("no-such-player", {}, [&](const std::string& c) { error = c; });
    ASSERT_TRUE(Pump([&] { return !error.empty(); }));
    EXPECT_EQ(error, "user_not_exists");
    EXPECT_TRUE(Friends().HasSendRequest("no-such-player"));
    Friends().SendRequestFriend("no-such-player", {}, {});
    Settle();
    EXPECT_EQ(ReceivedEvents("friend_request_send"), 1u);
}

// Traces two ids: f1, which the first push puts on the list, and zz, which is not listed. Status
// and removal pushes for zz must raise no event.
TEST_F(FriendManagerTest, PushesEditTheListsOnlyForListedPlayers) {
    int added = 0, online = 0, table = 0, removed = 0;
    Friends().AddFriendHandler.Add([&](const Friend&) { ++added; });
    Friends().UpdateOnlineStatusFriendHandler.Add([&](const Friend&) { ++online; });
    Friends().UpdateTableStatusFriendHandler.Add([&](const Friend&) { ++table; });
    Friends().RemoveFriendHandler.Add([&](const Friend&) { ++removed; });

    server->Push(myId, "friend_msg", Json{{"id", "f1"}, {"who", "One"}});
    // A second push for a listed id is ignored as a whole: added stays 1 and the name stays "One".
    server->Push(myId, "friend_msg", Json{{"id", "f1"}, {"who", "One again"}});
    server->Push(myId, "friend_online_status_msg", Json{{"friendId", "f1"}, {"isOnline", true}});
    server->Push(myId, "friend_online_status_msg", Json{{"friendId", "zz"}, {"isOnline", true}});
    server->Push(
        myId, "friend_table_status_msg",
        Json{{"friendId", "f1"}, {"tableId", "7"}, {"gameType", "krvo"}, {"tableType", "2"}});
    server->Push(myId, "friend_remove_msg", Json{{"friendId", "zz"}});
    ASSERT_TRUE(Pump([&] { return table == 1; }));
    // The removal of zz was pushed after the table status just awaited, so it may still be on its
    // way.
    Settle();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(online, 1);
    ASSERT_EQ(Friends().Friends.size(), 1u);
    EXPECT_EQ(Friends().Friends[0].who, "One");
    EXPECT_TRUE(Friends().Friends[0].isOnline);
    EXPECT_EQ(Friends().Friends[0].tableId, "7");
    EXPECT_EQ(Friends().Friends[0].gameType, "krvo");
    EXPECT_EQ(removed, 0);

    server->Push(myId, "friend_remove_msg", Json{{"friendId", "f1"}});
    ASSERT_TRUE(Pump([&] { return removed == 1; }));
    EXPECT_FALSE(Friends().HasFriend());
}

TEST_F(FriendManagerTest, DecliningRemovesTheRequestEvenWhenTheBackendRefuses) {
    Asker("device-b");
    ASSERT_TRUE(Init().value_or(false));
    ASSERT_EQ(Friends().FriendRequests.size(), 1u);
    std::string id = Friends().FriendRequests[0].id;
    server->SetScript("friend_request_decline", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    int removedEvents = 0;
    Friends().RemoveFriendRequestHandler.Add([&](const FriendRequest&) { ++removedEvents; });
    // No Pump follows before the next two checks: the request leaves the list and the event fires
    // inside this call, before the backend's refusal can arrive.
    Friends().DeclineRequest(id);
    EXPECT_EQ(removedEvents, 1);
    EXPECT_FALSE(Friends().HasFriendRequest());
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("friend_request_decline") == 1; }));
}

// The list changes follow the id in the reply, not the id passed to AcceptFriend. The reply names
// somebody-else, who has no request here, so no friend is added and the real request stays.
TEST_F(FriendManagerTest, AnAcceptAnsweredWithAnUnlistedFriendAddsNobody) {
    Asker("device-b");
    ASSERT_TRUE(Init().value_or(false));
    std::string id = Friends().FriendRequests.at(0).id;
    server->SetScript("friend_request_accept", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", {{"friend", {{"id", "somebody-else"}, {"who", "X"}}}}}};
    });
    Friends().AcceptFriend(id);
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("friend_request_accept") == 1; }));
    // The event count rises when the backend receives the request, which is before the reply has
    // been handled here.
    Settle();
    EXPECT_FALSE(Friends().HasFriend());
    EXPECT_TRUE(Friends().HasFriendRequest());
}

TEST_F(FriendManagerTest, AcceptingMakesFriendsOnBothSidesAndRemovalEndsItForBoth) {
    OtherPlayer& other = Asker("device-b");
    ASSERT_TRUE(Init().value_or(false));
    ASSERT_NE(Friends().FindRequestFriend(other.id), nullptr);

    Friends().AcceptFriend(other.id);
    ASSERT_TRUE(Pump([&] { return Friends().IsFriend(other.id); }));
    EXPECT_EQ(Friends().FindRequestFriend(other.id), nullptr);
    // The other side learns of the new friendship through a push that carries my id, and its own
    // friend_get then lists one friend.
    auto pushed = other.Push("friend_msg");
    ASSERT_TRUE(pushed.has_value());
    EXPECT_EQ((*pushed)["id"], myId);
    Json theirs = other.Call("friend_get");
    ASSERT_EQ(theirs["scriptData"]["friends"].size(), 1u);

    // The friend removes me: the push reaches my list.
    Json removed = other.Call("friend_remove", {{"friendId", myId}});
    EXPECT_EQ(wstest::ErrorCode(removed), "");
    ASSERT_TRUE(Pump([&] { return !Friends().IsFriend(other.id); })) << server->Received().size();

    // Removing again is refused and reaches my error callback.
    std::string error;
    Friends().SendRemoveFriend(other.id, [&](const std::string& c) { error = c; });
    ASSERT_TRUE(Pump([&] { return !error.empty(); }));
    EXPECT_EQ(error, "not_friend");
}

TEST_F(FriendManagerTest, ResetClearsTheListsButNotTheRequestsSent) {
    server->Push(myId, "friend_msg", Json{{"id", "f1"}});
    server->Push(myId, "friend_request_msg", Json{{"id", "r1"}});
    ASSERT_TRUE(Pump([&] { return Friends().HasFriend() && Friends().HasFriendRequest(); }));
    // The reply is not awaited: the id must count as asked from the call on, and must still do so
    // after the reset empties both lists.
    Friends().SendRequestFriend("p2", {}, {});
    Friends().ResetService();
    EXPECT_FALSE(Friends().HasFriend());
    EXPECT_FALSE(Friends().HasFriendRequest());
    EXPECT_TRUE(Friends().HasSendRequest("p2"));
}

}  // namespace
