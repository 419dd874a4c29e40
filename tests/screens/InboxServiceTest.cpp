// The inbox service against the local backend: loading, marking read, claiming, pushed
// messages, and the backend's refusal of another player's messages and of a second claim.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/InboxBook.h"
#include "screens/InboxService.h"

namespace {

using krvo::InboxService;
using krvo::Json;
using krvo::PackageData;
using krvo::QxData;

// Plays the client's inbox service against a backend whose store the tests can also reach
// directly. Send plants a message, Load brings it to the client, and Stored shows the backend's
// own copy, so a test can tell a change made locally from one that reached the backend.
class InboxServiceTest : public backendtest::SignedInTest {
protected:
    InboxService& Inbox() { return InboxService::Instance(); }

    // Writes straight to the store, so the client's list stays as it was until a load or a push.
    // The returned message carries the "id" that the later calls need.
    Json Send(const std::string& toId, const std::string& title, Json packages = Json::array(),
              const std::string& fromId = InboxService::ADMIN) {
        return devserver::InboxBook(server->Store()).Add(toId, fromId, title, "text", packages);
    }

    // Loads the inbox; false when the load did not answer in time or failed.
    bool Load() {
        // A failure sets both flags, so the pump ends on either outcome and failed tells them
        // apart. If an error left done false, a refused load would wait out the whole pump.
        bool done = false;
        bool failed = false;
        Inbox().GetInboxAll([&] { done = true; }, [&](const QxData&) { failed = done = true; });
        return Pump([&] { return done; }) && !failed;
    }

    // The lookup takes the owner's account along with the message id. The tests dereference the
    // result unchecked, so they must pass an id that Send returned for that same account.
    std::optional<Json> Stored(const std::string& inboxId, const std::string& accountId) {
        return devserver::InboxBook(server->Store()).Find(inboxId, accountId);
    }

    // An error without a code gives an empty string, which then fails the comparison with the
    // expected code instead of throwing.
    static std::string Code(const QxData& error) { return error.GetString("code").value_or(""); }
};

TEST_F(InboxServiceTest, LoadReplacesTheListNewestFirstWithOutsideTextsAsTheyAre) {
    Send(myId, "first", Json::array({{{"value", 500}, {"type", "CHIP"}}}));
    // Markup, an ampersand, a bracketed word and a sender other than the default: escaping or
    // replacing any of them on the way would break the exact comparisons below.
    Send(myId, "<b>second</b> & [DATE]", Json::array(), "player-7");
    int loaded = 0;
    Inbox().OnLoadedInboxesHandler.Add([&] { ++loaded; });
    ASSERT_TRUE(Load());
    ASSERT_EQ(Inbox().Inboxes.size(), 2u);
    const auto& newest = *Inbox().Inboxes[0];
    EXPECT_EQ(newest.title, "<b>second</b> & [DATE]");
    EXPECT_EQ(newest.fromId, "player-7");
    EXPECT_EQ(newest.toId, myId);
    EXPECT_EQ(newest.when, backendtest::TEST_NOW_MS);
    EXPECT_TRUE(newest.packages.empty());
    const auto& oldest = *Inbox().Inboxes[1];
    EXPECT_EQ(oldest.title, "first");
    EXPECT_EQ(oldest.fromId, "admin");
    ASSERT_EQ(oldest.packages.size(), 1u);
    EXPECT_EQ(oldest.packages[0].value, 500);
    EXPECT_EQ(oldest.packages[0].type, "CHIP");
    EXPECT_EQ(Inbox().CountUnread(), 2);
    // The event is raised per load, not per message: two messages arrived and the count is 1.
    EXPECT_EQ(loaded, 1);

    // A second load replaces, never appends.
    ASSERT_TRUE(Load());
    // Appending would give 4 here, two from each load.
    EXPECT_EQ(Inbox().Inboxes.size(), 2u);
    EXPECT_EQ(loaded, 2);
}

TEST_F(InboxServiceTest, AnEmptyInboxCountsNoUnread) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Inbox().Inboxes.empty());
    EXPECT_EQ(Inbox().CountUnread(), 0);
    // An unknown id gives a null pointer, so callers have to check before using the result.
    EXPECT_EQ(Inbox().FindInboxByInboxId("none"), nullptr);
}

// One reply that must count as a failed load. An error from the backend passes its own code
// through, while a reply without an error but with unusable contents is turned into INVALID_REPLY
// by the client.
struct FailedLoadCase {
    const char* what;
    Json reply;
    const char* code;
};

TEST_F(InboxServiceTest, AFailedLoadGivesTheErrorAndKeepsTheList) {
    Send(myId, "kept");
    ASSERT_TRUE(Load());
    const FailedLoadCase cases[] = {
        {"refused", Json{{"error", {{"code", "boom"}}}}, "boom"},
        {"not a list", Json{{"scriptData", {{"inboxs", "lots"}}}}, InboxService::INVALID_REPLY},
        {"a bad member", Json{{"scriptData", {{"inboxs", {{{"id", "x"}, {"isRead", "yes"}}}}}}},
         InboxService::INVALID_REPLY},
        {"no list", Json{{"scriptData", Json::object()}}, InboxService::INVALID_REPLY},
    };
    for (const auto& c : cases) {
        // The script stays in force after the loop, so the load without callbacks further down
        // fails too, on the last case's reply.
        server->SetScript("inbox_get", [&](const Json&) -> std::optional<Json> { return c.reply; });
        std::optional<std::string> code;
        bool called = false;
        Inbox().GetInboxAll([&] { called = true; }, [&](const QxData& e) { code = Code(e); });
        ASSERT_TRUE(Pump([&] { return code.has_value(); })) << c.what;
        EXPECT_EQ(*code, c.code) << c.what;
        EXPECT_FALSE(called) << c.what;
        // The list may change only after the whole reply has been accepted. A bad member must not
        // leave a half-filled or empty list behind.
        ASSERT_EQ(Inbox().Inboxes.size(), 1u) << c.what;
        EXPECT_EQ(Inbox().Inboxes[0]->title, "kept") << c.what;
    }
    // Without callbacks a failure is silent.
    Inbox().GetInboxAll({}, {});
    // There is no callback to wait for, so the reply gets time to arrive before the list is
    // checked.
    Settle();
    EXPECT_EQ(Inbox().Inboxes.size(), 1u);
}

TEST_F(InboxServiceTest, ReadMarksAtOnceSendsOnceAndReachesTheBackend) {
    const std::string id = Send(myId, "note")["id"];
    ASSERT_TRUE(Load());
    // This points to the entry in the loaded list, so the change SetRead makes shows through it
    // without another lookup.
    auto inbox = Inbox().FindInboxByInboxId(id);
    ASSERT_NE(inbox, nullptr);
    std::vector<std::string> raised;
    Inbox().OnInboxReadUpdateHandler.Add(
        [&](const InboxService::InboxPtr& read) { raised.push_back(read->id); });
    bool answered = false;
    // Nothing is pumped between this call and the next three checks, so the flag, the event and
    // the unread count must all change inside SetRead itself. The answered callback is what waits
    // for the backend.
    Inbox().SetRead(id, [&] { answered = true; }, {});
    EXPECT_TRUE(inbox->isRead) << "before any answer";
    EXPECT_EQ(raised, std::vector<std::string>{id});
    EXPECT_EQ(Inbox().CountUnread(), 0);
    ASSERT_TRUE(Await(answered));
    EXPECT_TRUE((*Stored(id, myId))["isRead"].get<bool>());

    // Already read: nothing is sent and the callback runs at once.
    bool again = false;
    Inbox().SetRead(id, [&] { again = true; }, {});
    EXPECT_TRUE(again);
    // Gives a wrongly sent second request time to arrive; counting at once could miss it.
    Settle();
    EXPECT_EQ(ReceivedEvents("inbox_read"), 1u);
    EXPECT_EQ(raised.size(), 1u);

    // An id not in the list sends nothing either.
    bool unknown = false;
    // The success callback runs here although no message was found, so a caller can't take it as
    // proof that something was marked.
    Inbox().SetRead("gone", [&] { unknown = true; }, {});
    EXPECT_TRUE(unknown);
    Settle();
    EXPECT_EQ(ReceivedEvents("inbox_read"), 1u);
}

TEST_F(InboxServiceTest, ARefusedReadKeepsTheLocalFlag) {
    const std::string id = Send(myId, "note")["id"];
    ASSERT_TRUE(Load());
    server->SetScript("inbox_read", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    std::optional<std::string> code;
    Inbox().SetRead(id, {}, [&](const QxData& e) { code = Code(e); });
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_EQ(*code, "boom");
    // The early mark is not rolled back on a refusal, so the client can show a message as read
    // that the backend holds as unread until a load replaces the list.
    EXPECT_TRUE(Inbox().FindInboxByInboxId(id)->isRead);
}

TEST_F(InboxServiceTest, ClaimPaysThePackagesOnceAndMarksTheMessage) {
    const std::string id = Send(
        myId, "gift",
        Json::array({{{"value", 700}, {"type", "CHIP"}}, {{"value", 3}, {"type", "GEM"}}}))["id"];
    ASSERT_TRUE(Load());
    // The balance is noted before the claim because the checks compare differences. Of the two
    // packages just the CHIP one counts here, so the expected gain is 700 and not 703.
    const int64_t chips = MyChips();
    auto inbox = Inbox().FindInboxByInboxId(id);
    std::vector<std::string> claimed;
    Inbox().OnInboxClaimUpdateHandler.Add([&](const InboxService::InboxPtr& message) {
        claimed.push_back(message->id);
        // Listeners may redraw from the message they are given, so the flag has to be set before
        // the event is raised.
        EXPECT_TRUE(message->isClaim) << "marked before the event";
    });
    std::optional<std::vector<PackageData>> packages;
    Inbox().Claim(id, [&](const std::vector<PackageData>& got) { packages = got; }, {});
    EXPECT_FALSE(inbox->isClaim) << "nothing changes before the answer";
    ASSERT_TRUE(Pump([&] { return packages.has_value(); }));
    ASSERT_EQ(packages->size(), 2u);
    EXPECT_EQ((*packages)[0].value, 700);
    EXPECT_EQ((*packages)[1].type, "GEM");
    EXPECT_TRUE(inbox->isClaim);
    EXPECT_EQ(claimed, std::vector<std::string>{id});
    EXPECT_EQ(MyChips(), chips + 700);

    std::optional<std::string> code;
    Inbox().Claim(
        id, [&](const auto&) { FAIL() << "claimed twice"; },
        [&](const QxData& e) { code = Code(e); });
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_EQ(*code, "inbox_already_claimed");
    EXPECT_EQ(MyChips(), chips + 700);
}

// Both claims leave before anything is pumped, so the message is still unclaimed on the client
// each time and gives it no reason to hold the second back. Paying once therefore rests on the
// backend.
TEST_F(InboxServiceTest, TwoClaimsBeforeTheFirstAnswerAreBothSentAndPaidOnce) {
    const std::string id =
        Send(myId, "gift", Json::array({{{"value", 900}, {"type", "CHIP"}}}))["id"];
    ASSERT_TRUE(Load());
    const int64_t chips = MyChips();
    int paid = 0;
    std::vector<std::string> codes;
    for (int i = 0; i < 2; ++i) {
        Inbox().Claim(
            id, [&](const auto&) { ++paid; }, [&](const QxData& e) { codes.push_back(Code(e)); });
    }
    // Counts both outcomes, one payment plus one refusal making 2. Waiting for the payment alone
    // could end before the second answer is in.
    ASSERT_TRUE(Pump([&] { return paid + codes.size() == 2; }));
    EXPECT_EQ(ReceivedEvents("inbox_claim"), 2u);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(codes, std::vector<std::string>{"inbox_already_claimed"});
    EXPECT_EQ(MyChips(), chips + 900);
}

TEST_F(InboxServiceTest, AFailedClaimLeavesTheMessageOpenForAnotherTry) {
    const std::string id =
        Send(myId, "gift", Json::array({{{"value", 100}, {"type", "CHIP"}}}))["id"];
    ASSERT_TRUE(Load());
    server->SetScript("inbox_claim", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    std::optional<std::string> code;
    Inbox().Claim(id, {}, [&](const QxData& e) { code = Code(e); });
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_FALSE(Inbox().FindInboxByInboxId(id)->isClaim);
    // Without this the scripted refusal would answer the second claim as well.
    server->ClearScripts();
    bool done = false;
    Inbox().Claim(id, [&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    EXPECT_TRUE(Inbox().FindInboxByInboxId(id)->isClaim);
}

TEST_F(InboxServiceTest, AMessageWithMalformedPackagesIsRefusedAndStaysUnclaimed) {
    // The negative value is written directly to the store and does not stop the load. It is
    // refused when the message is claimed.
    const std::string id =
        Send(myId, "broken", Json::array({{{"value", -5}, {"type", "CHIP"}}}))["id"];
    ASSERT_TRUE(Load());
    const int64_t chips = MyChips();
    std::optional<std::string> code;
    Inbox().Claim(id, {}, [&](const QxData& e) { code = Code(e); });
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_EQ(*code, "invalid_reward_config");
    // A refusal must leave three things untouched: the backend's copy, the client's copy and the
    // balance.
    EXPECT_FALSE((*Stored(id, myId))["isClaim"].get<bool>());
    EXPECT_FALSE(Inbox().FindInboxByInboxId(id)->isClaim);
    EXPECT_EQ(MyChips(), chips);
}

TEST_F(InboxServiceTest, TheBackendServesEachPlayerOnlyTheirOwnMessages) {
    auto& other = AddOther("other-device");
    const std::string mine =
        Send(myId, "mine", Json::array({{{"value", 800}, {"type", "CHIP"}}}))["id"];
    Send(other.id, "theirs");
    const int64_t chips = MyChips();

    Json list = other.Call("inbox_get");
    ASSERT_TRUE(list.contains("scriptData")) << list.dump();
    ASSERT_EQ(list["scriptData"]["inboxs"].size(), 1u);
    EXPECT_EQ(list["scriptData"]["inboxs"][0]["title"], "theirs");

    for (const char* event : {"inbox_read", "inbox_claim"}) {
        // The id is real but belongs to the other account, and the answer is the same as for a
        // message that doesn't exist.
        Json reply = other.Call(event, Json{{"inboxId", mine}, {"isRead", true}});
        EXPECT_EQ(reply["error"]["code"], "inbox_not_exists") << event << ": " << reply.dump();
    }
    auto stored = Stored(mine, myId);
    EXPECT_FALSE((*stored)["isRead"].get<bool>());
    EXPECT_FALSE((*stored)["isClaim"].get<bool>());
    EXPECT_EQ(MyChips(), chips);

    ASSERT_TRUE(Load());
    ASSERT_EQ(Inbox().Inboxes.size(), 1u);
    EXPECT_EQ(Inbox().Inboxes[0]->title, "mine");
}

TEST_F(InboxServiceTest, APushedMessageGoesToTheFrontAndCountsAsUnread) {
    Send(myId, "old");
    ASSERT_TRUE(Load());
    // The old message is marked read at once, so the count of 1 at the end can come from the
    // pushed message alone.
    Inbox().SetRead(Inbox().Inboxes[0]->id, {}, {});
    ASSERT_EQ(Inbox().CountUnread(), 0);
    std::vector<std::string> received;
    Inbox().OnReceiveNewInboxHandler.Add(
        [&](const InboxService::InboxPtr& inbox) { received.push_back(inbox->title); });
    // Storing the message does not tell the client. The same Json is pushed next, which is why the
    // ids can be compared.
    Json pushed = Send(myId, "new <i>one</i>");
    server->Push(myId, InboxService::INBOX_ADD_INBOX_MESSAGE, pushed);
    ASSERT_TRUE(Pump([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"new <i>one</i>"});
    ASSERT_EQ(Inbox().Inboxes.size(), 2u);
    EXPECT_EQ(Inbox().Inboxes[0]->id, pushed["id"]);
    EXPECT_EQ(Inbox().CountUnread(), 1);

    // A push without a message is dropped.
    server->Push(myId, InboxService::INBOX_ADD_INBOX_MESSAGE, Json("junk"));
    // A dropped push raises no event to wait for, so the pushes are settled before the size is
    // checked.
    SettlePushes(myId);
    EXPECT_EQ(Inbox().Inboxes.size(), 2u);
}

}  // namespace
