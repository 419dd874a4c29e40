// The local backend's social rules: a new inbox message pushed to its receiver while online, the
// welcome gift of each new account, the world chat's member cap and its send cool-down.
#include <gtest/gtest.h>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/InboxBook.h"

namespace {

using namespace wstest;

class SocialHandlersTest : public ServerTest {
protected:
    devserver::WebServiceOptions Options() override {
        devserver::WebServiceOptions o = ServerTest::Options();
        o.chatMaxMembers = 2;
        o.chatSendCooldown = std::chrono::milliseconds(2000);
        devserver::WebServiceOptions::WelcomeGift gift;
        gift.title = "<b>Welcome</b>";
        gift.message = "a gift";
        gift.packages = Json::array({{{"value", 5000}, {"type", "CHIP"}}});
        o.welcomeGift = gift;
        return o;
    }

    static bool IsInboxPush(const Json& frame) {
        return frame.value("messageKey", std::string()) == "inbox_add_inbox_message";
    }
};

TEST_F(SocialHandlersTest, ANewAccountFindsTheWelcomeGiftOnceAndClaimsItOnce) {
    auto a = Connect();
    const std::string aId = a->DeviceLogin("device-a")["userId"];
    Json inboxs = a->Call(Event("inbox_get"))["scriptData"]["inboxs"];
    ASSERT_EQ(inboxs.size(), 1u);
    EXPECT_EQ(inboxs[0]["fromId"], "admin");
    EXPECT_EQ(inboxs[0]["title"], "<b>Welcome</b>");
    EXPECT_EQ(inboxs[0]["packages"][0]["value"], 5000);
    const int64_t before = server->Store().AccountById(aId)->chips;
    const std::string id = inboxs[0]["id"];
    EXPECT_EQ(ErrorCode(a->Call(Event("inbox_claim", {{"inboxId", id}}))), "");
    EXPECT_EQ(ErrorCode(a->Call(Event("inbox_claim", {{"inboxId", id}}))), "inbox_already_claimed");
    EXPECT_EQ(server->Store().AccountById(aId)->chips, before + 5000);

    // The same device logs in again: still one welcome message.
    auto again = Connect();
    again->DeviceLogin("device-a");
    EXPECT_EQ(again->Call(Event("inbox_get"))["scriptData"]["inboxs"].size(), 1u);
}

TEST_F(SocialHandlersTest, AMessageIsPushedToItsReceiverOnlyWhileOnline) {
    auto a = Connect();
    const std::string aId = a->DeviceLogin("device-a")["userId"];
    auto b = Connect();
    const std::string bId = b->DeviceLogin("device-b")["userId"];
    Json sent = devserver::InboxBook::Deliver(*server, aId, bId, "hello", "text", Json::array());
    auto pushed = a->WaitFor(IsInboxPush);
    ASSERT_TRUE(pushed.has_value());
    EXPECT_EQ((*pushed)["data"]["id"], sent["id"]);
    EXPECT_EQ((*pushed)["data"]["fromId"], bId);
    EXPECT_FALSE((*pushed)["data"]["isRead"].get<bool>());
    // A push to b would come before the answer to b's next request.
    b->Call(Event("inbox_get"));
    for (const Json& frame : b->frames)
        EXPECT_FALSE(IsInboxPush(frame));

    // Offline, the message waits in the inbox without a push.
    EXPECT_FALSE(server->IsOnline("nobody"));
    devserver::InboxBook::Deliver(*server, "nobody", "admin", "later", "", Json::array());
    EXPECT_EQ(devserver::InboxBook(server->Store()).ForAccount("nobody").size(), 1u);
}

TEST_F(SocialHandlersTest, TheChatRoomRefusesOneMemberTooManyAndLinesTooClose) {
    auto a = Connect();
    a->DeviceLogin("device-a");
    auto b = Connect();
    b->DeviceLogin("device-b");
    auto c = Connect();
    c->DeviceLogin("device-c");
    ASSERT_EQ(ErrorCode(a->Call(Event("global_chat_join"))), "");
    ASSERT_EQ(ErrorCode(b->Call(Event("global_chat_join"))), "");
    EXPECT_EQ(ErrorCode(c->Call(Event("global_chat_join"))), "MAX_MEMBERS_REACHED");
    // A member joining again is no newcomer; a place freed by a leave is taken.
    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_join"))), "");
    ASSERT_EQ(ErrorCode(b->Call(Event("global_chat_leave"))), "");
    EXPECT_EQ(ErrorCode(c->Call(Event("global_chat_join"))), "");

    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_send", {{"message", "one"}}))), "");
    engine::Clock::AdvanceMs(1999);
    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_send", {{"message", "two"}}))), "chat_too_fast");
    // Each player has a cool-down of its own.
    EXPECT_EQ(ErrorCode(c->Call(Event("global_chat_send", {{"message", "mine"}}))), "");
    engine::Clock::AdvanceMs(1);
    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_send", {{"message", "three"}}))), "");
    Json lines = a->Call(Event("global_chat_join"))["scriptData"]["messages"];
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["message"], "three");
    EXPECT_EQ(lines[1]["message"], "mine");
}

}  // namespace
