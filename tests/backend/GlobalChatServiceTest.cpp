/*
 * Checks the global chat service in a joined room: sending, receiving, bans, failures and reset. A
 * sent line enters Messages as a local echo, with the system mark removed, and stays there even if
 * the backend refuses it. Lines pushed by the server join the same list, newest first, so front()
 * is the latest line and back() the oldest. Lines from others set Unread and are held to a limit
 * of 30; own echoes do neither.
 */
#include "backend/GlobalChatService.h"

#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"

namespace {

using namespace backendtest;
using krvo::GlobalChatService;
using Line = GlobalChatService::MessageChatData;

class GlobalChatServiceTest : public SignedInTest {
protected:
    GlobalChatService& Chat() { return GlobalChatService::Instance(); }

    // The failure callback is left empty, so a refused join shows up as false once the wait ends.
    bool Join() {
        bool done = false;
        Chat().Join([&](const auto&) { done = true; }, {});
        return Await(done);
    }

    // Sends and waits for the reply; the error code, empty on success.
    std::string Send(const std::string& text) {
        bool done = false;
        std::string error;
        Chat().SendMessage(
            text, [&] { done = true; },
            [&](const std::string& code) {
                // A refusal also ends the wait, so the caller gets the code at once instead of
                // running into the time limit.
                error = code;
                done = true;
            });
        EXPECT_TRUE(Await(done));
        return error;
    }

    // Pushes straight to my client, so no second player has to join. The id is the same in each
    // push, so lines differ by sender and text alone.
    void PushLine(const std::string& fromId, const std::string& text) {
        server->Push(myId, "global_chat_receviced_msg",
                     Json{{"id", "x"}, {"fromId", fromId}, {"message", text}, {"who", "B"}});
    }
};

TEST_F(GlobalChatServiceTest, TheSystemMarkIsRemovedFromTheEchoAndTheSentText) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    const Case cases[] = {
        {"[SYSTEM] hello", " hello"}, {"hi [SYSTEM]there", "hi there"},
        {"[SYSTEM][SYSTEM]x", "x"},   {"[SYS[SYSTEM]TEM]y", "[SYSTEM]y"},
        {"plain", "plain"},
    };
    // Only the mark itself goes: the space after it in "[SYSTEM] hello" stays, which gives "
    // hello".
    for (const auto& c : cases)
        EXPECT_EQ(GlobalChatService::Clean(c.typed), c.sent) << c.typed;

    ASSERT_TRUE(Join());
    // Drops the frames of sign-in and join, so the loop below looks at what the send produced.
    server->ClearReceived();
    std::vector<std::string> echoed;
    Chat().ReceiveChatMessageHandler.Add([&](const Line& l) { echoed.push_back(l.message); });
    EXPECT_EQ(Send("[SYSTEM] hello"), "");
    ASSERT_EQ(echoed, std::vector<std::string>{" hello"});
    ASSERT_FALSE(Chat().Messages.empty());
    EXPECT_EQ(Chat().Messages[0].fromId, myId);
    // The clock is set by hand in the fixture, so the time of the echo can be compared exactly.
    EXPECT_EQ(Chat().Messages[0].when, TEST_NOW_MS);
    // Without this flag the test would pass even if no global_chat_send had reached the server, as
    // the loop would then check nothing.
    bool sawSend = false;
    for (const auto& f : server->Received())
        if (f.eventKey == "global_chat_send") {
            Json sent = Json::parse(f.text);
            EXPECT_EQ(sent["message"], " hello");
            sawSend = true;
        }
    EXPECT_TRUE(sawSend);
}

TEST_F(GlobalChatServiceTest, TheOwnLinePushedBackIsNotAddedTwiceNorUnread) {
    ASSERT_TRUE(Join());
    int unread = 0;
    Chat().UnreadMessageHandler.Add([&](bool) { ++unread; });
    EXPECT_EQ(Send("mine"), "");
    Settle();  // the backend pushes the line back to every member, the sender too
    EXPECT_EQ(Chat().Messages.size(), 1u);
    EXPECT_FALSE(Chat().Unread);
    EXPECT_EQ(unread, 0);
}

TEST_F(GlobalChatServiceTest, AReceivedLineDropsOnlyTheOldestOne) {
    ASSERT_TRUE(Join());
    for (int i = 0; i < 30; ++i)
        PushLine("other", "l" + std::to_string(i));
    // The list is now full with l29 in front and l0 at the back. The next line, l30, pushes out
    // l0, which leaves l1 as the oldest.
    ASSERT_TRUE(Pump([&] { return Chat().Messages.size() == 30; }));
    PushLine("other", "l30");
    ASSERT_TRUE(Pump([&] { return Chat().Messages.front().message == "l30"; }));
    EXPECT_EQ(Chat().Messages.size(), 30u);
    EXPECT_EQ(Chat().Messages.back().message, "l1");
    EXPECT_TRUE(Chat().Unread);

    // Own echoes are not capped; each received line then removes one only.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Send("e" + std::to_string(i)), "");
    EXPECT_EQ(Chat().Messages.size(), 33u);
    PushLine("other", "l31");
    ASSERT_TRUE(Pump([&] { return Chat().Messages.front().message == "l31"; }));
    // 30 lines and three echoes made 33; l31 adds one and removes one, so the count stays at 33
    // and is not cut back to 30.
    EXPECT_EQ(Chat().Messages.size(), 33u);
}

TEST_F(GlobalChatServiceTest, AChatBanPushChangesNoStoredState) {
    ASSERT_TRUE(Join());
    PushLine("other", "before");
    ASSERT_TRUE(Pump([&] { return Chat().Messages.size() == 1; }));
    // Clears the unread mark that the pushed line raised, so the last check can tell whether the
    // ban push raises it again.
    Chat().SetUnreal(false);
    std::optional<GlobalChatService::BanChatData> ban;
    Chat().OnBanChatHandler.Add([&](const auto& b) { ban = b; });
    server->Push(myId, "global_chat_ban_msg", Json{{"playerId", "p9"}, {"banTime", 1234}});
    ASSERT_TRUE(Pump([&] { return ban.has_value(); }));
    EXPECT_EQ(ban->playerId, "p9");
    EXPECT_EQ(ban->banTime, 1234);
    EXPECT_EQ(Chat().Messages.size(), 1u);
    EXPECT_FALSE(Chat().Unread);
}

TEST_F(GlobalChatServiceTest, FailuresReachTheCallerAndKeepTheLines) {
    ASSERT_TRUE(Join());
    PushLine("other", "kept");
    ASSERT_TRUE(Pump([&] { return Chat().Messages.size() == 1; }));
    server->SetScript("global_chat_join", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "room_closed"}}}};
    });
    std::string error;
    Chat().Join([](const auto&) {}, [&](const std::string& code) { error = code; });
    ASSERT_TRUE(Pump([&] { return !error.empty(); }));
    EXPECT_EQ(error, "room_closed");
    // A failed join must not empty the list: the line received earlier is still there.
    EXPECT_EQ(Chat().Messages.size(), 1u);

    // A send outside the room is refused by the backend; the echo stays.
    server->ClearScripts();
    bool left = false;
    Chat().Leave([&] { left = true; }, {});
    ASSERT_TRUE(Await(left));
    // The refusal comes back as an error code, yet the text is in front of the list, because the
    // echo does not depend on the backend's consent.
    EXPECT_EQ(Send("after leaving"), "not_in_room");
    EXPECT_EQ(Chat().Messages.front().message, "after leaving");
}

TEST_F(GlobalChatServiceTest, ResetLeavesTheRoomAndClearsTheLines) {
    ASSERT_TRUE(Join());
    // Puts a line in the list, so that finding it empty after the reset means something.
    EXPECT_EQ(Send("x"), "");
    Chat().ResetService();
    // Checked before any Pump: the lines go inside ResetService, without waiting for the backend
    // to answer the leave.
    EXPECT_TRUE(Chat().Messages.empty());
    ASSERT_TRUE(Pump([&] { return ReceivedEvents("global_chat_leave") == 1; }));
}

}  // namespace
