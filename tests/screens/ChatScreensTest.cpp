// The world chat in the whole app against the local backends, with another player as a real
// client of the web service: lines both ways with the sender as the server has it, the input
// limit, gift codes typed as lines, the cool-down, the 30-row window held steady, the full
// room, the greeting, the ban, the offline join and the emoticons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenWorld.h"
#include "backend/AppConfig.h"
#include "devserver/WebServiceTestSupport.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/ChatView.h"
#include "screens/ChatViewItem.h"
#include "screens/EmotionBox.h"
#include "screens/EmotionItem.h"
#include "ui/popups/WorldChatPopup.h"

namespace {

using Json = nlohmann::ordered_json;
using krvo::ChatView;
using krvo::GlobalChatService;

// Drives the chat scene through real taps and typing, while wstest clients signed in to the same
// web service play the other people in the room. A test usually joins those clients first, opens
// the chat with OpenChat, acts through TypeIn and Press, and then checks three places: the rows of
// the view, the input field and the frames the other client received. The room's size limit is
// shared by the app and the clients, so the number of joined clients decides whether the app still
// gets in.
class ChatScreensTest : public screentest::ScreenWorld {
protected:
    // Set in the constructor so that the options are in place before SetUp runs. With two places,
    // one other client and the app fit together, while two other clients fill the room.
    ChatScreensTest() {
        webOptions = [](devserver::WebServiceOptions& options) {
            options.chatMaxMembers = 2;
        };
    }

    struct Other {
        std::unique_ptr<wstest::Client> client;
        std::string id;
    };
    // Signs in a device and, unless joinChat is false, enters the room. A refused join is recorded
    // by EXPECT and does not stop the test, since ASSERT cannot be used in a function that returns
    // a value.
    Other Join(const std::string& device, bool joinChat = true) {
        Other o{std::make_unique<wstest::Client>(webPort), ""};
        o.id = o.client->DeviceLogin(device)["userId"];
        if (joinChat) {
            EXPECT_EQ(wstest::ErrorCode(o.client->Call(wstest::Event("global_chat_join"))), "");
        }
        return o;
    }
    // Returns the error code of the server's answer, which is empty when the line was accepted.
    static std::string Say(Other& o, const std::string& text) {
        return wstest::ErrorCode(
            o.client->Call(wstest::Event("global_chat_send", {{"message", text}})));
    }
    // The chat scene, joined and its history shown.
    ChatView& OpenChat() {
        Controller().GotoChat();
        EXPECT_TRUE(RunUntil([] { return Scene() == krvo::SceneConfig::CHAT; }));
        ChatView* view = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            // The view is looked up again on each try and tested for null before its children are
            // read. A hidden Loading means only that the join has ended: it is hidden after a
            // refused join too, so a test that depends on being in the room checks RoomId.
            view = engine::FindObjectOfType<ChatView>();
            return view && !view->Object().FindChild("Loading")->ActiveSelf();
        }));
        Settle(2);
        return *view;
    }
    std::string PathIn(ChatView& view, const char* path) {
        return krvo::UiDriver::PathOf(*view.Object().FindChild(path));
    }
    ::testing::AssertionResult TypeIn(ChatView& view, const std::string& text) {
        // The driver's own failure text is passed on, so an ASSERT_TRUE around this helper says
        // why the field could not be typed into.
        krvo::UiTap tap = driver.Type(PathIn(view, "ChatInputField"), text);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Press(ChatView& view, const char* path) {
        krvo::UiTap tap = driver.Tap(PathIn(view, path));
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    static std::string Input(ChatView& view) {
        return view.Object()
            .FindChild("ChatInputField")
            ->GetComponent<engine::InputField>()
            ->GetText();
    }
    static std::string TextOf(krvo::ChatViewItem& row, const char* name) {
        return row.Object().FindChild(name)->GetComponent<engine::Text>()->GetText();
    }
    // A frame without a messageKey reads as an empty string and does not count. The key must match
    // the server's letter for letter, or every count stays at 0 and every wait for a line runs
    // out.
    static bool IsChatLine(const Json& frame) {
        return frame.value("messageKey", std::string()) == "global_chat_receviced_msg";
    }
    // Counts the lines held in the client's frames at this moment. A line that WaitFor has already
    // returned is not among them.
    static int Lines(Other& o) {
        int n = 0;
        for (const Json& f : o.client->frames) {
            n += IsChatLine(f);
        }
        return n;
    }
};

TEST_F(ChatScreensTest, EachClientSeesTheOthersLineAsWrittenWithTheServersSender) {
    Other bob = Join("device-bob");
    ChatView& view = OpenChat();
    ASSERT_EQ(view.RoomId(), "room_1");
    EXPECT_EQ(Say(bob, "<b>hi</b> [SYSTEM] there"), "");
    ASSERT_TRUE(RunUntil([&] { return !view.Rows().empty(); }));
    krvo::ChatViewItem& line = *view.Rows().back();
    EXPECT_EQ(TextOf(line, "Chat"), "<b>hi</b> [SYSTEM] there");
    EXPECT_EQ(line.Data().fromId, bob.id);
    EXPECT_EQ(TextOf(line, "Name"), web->Store().AccountById(bob.id)->name);

    // The outer spaces are there to be trimmed: both the own row and the line bob hears must read
    // "hello bob".
    ASSERT_TRUE(TypeIn(view, "  hello bob  "));
    ASSERT_TRUE(Press(view, "SendButton"));
    EXPECT_EQ(Input(view), "");
    EXPECT_EQ(TextOf(*view.Rows().back(), "Chat"), "hello bob") << "the own line at once";
    // Matching on fromId picks our line out of any others bob has received, his own included.
    auto heard = bob.client->WaitFor(
        [&](const Json& f) { return IsChatLine(f) && f["data"]["fromId"] == MyId(); });
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ((*heard)["data"]["message"], "hello bob");
    EXPECT_EQ((*heard)["data"]["who"], web->Store().AccountById(MyId())->name);
}

TEST_F(ChatScreensTest, TheInputStopsAt300CharactersAndSendsOncePerCooldown) {
    Other bob = Join("device-bob");
    ChatView& view = OpenChat();
    // 299 letters and two accented ones make 301 characters, so exactly the last is cut. The
    // accented letter takes two bytes in UTF-8, so the 300 kept characters are 301 bytes: a limit
    // counted in bytes, or a cut inside a character, would fail here.
    ASSERT_TRUE(TypeIn(view, std::string(299, 'a') + "\u00e9\u00e9"));
    EXPECT_EQ(engine::text::CodePointCount(Input(view)), 300u);
    EXPECT_EQ(engine::text::Substr(Input(view), 299), "\u00e9");
    view.Object().FindChild("ChatInputField")->GetComponent<engine::InputField>()->SetText("");

    ASSERT_TRUE(TypeIn(view, "first"));
    ASSERT_TRUE(Press(view, "SendButton"));
    ASSERT_TRUE(TypeIn(view, "again"));
    ASSERT_TRUE(Press(view, "SendButton"));
    EXPECT_EQ(Input(view), "again") << "within the cool-down nothing is sent";
    ASSERT_TRUE(RunUntil([&] { return Lines(bob) == 1; }));
    ASSERT_TRUE(
        RunUntil([&] { return !view.Object().FindChild("SendButton/Countdown")->ActiveSelf(); }));
    // Counted again once the countdown has gone: the blocked press must not have been queued and
    // sent when the cool-down ended. Only the new press below sends "again".
    EXPECT_EQ(Lines(bob), 1);
    ASSERT_TRUE(Press(view, "SendButton"));
    EXPECT_EQ(Input(view), "");
    ASSERT_TRUE(RunUntil([&] { return Lines(bob) == 2; }));
}

TEST_F(ChatScreensTest, AGiftCodeTypedAsALineClaimsTheCodeAndALongOneGoesAsChat) {
    struct Case {
        const char* line;
        const char* code;  // null: a chat line
    } cases[] = {
        {"GiftCode : abc", "ABC"},       {"  nhậnquà:xyz ", "XYZ"},
        {"code:abc code:def", "ABCDEF"}, {"giftcode:0123456789abcdef", nullptr},
        {"gift code: abc", "ABC"},       {"hello", nullptr},
    };
    // The prefixes come from a default AppConfig, so these cases depend on its giftCodes. They
    // cover spaces around and inside the prefix, upper-casing, and repeated prefixes whose codes
    // are joined: "code:abc code:def" gives "ABCDEF".
    krvo::AppConfig defaults;
    for (const auto& c : cases) {
        auto code = ChatView::GiftCodeOf(c.line, defaults.giftCodes);
        EXPECT_EQ(code.has_value(), c.code != nullptr) << c.line;
        // Both sides are tested so that a failed expectation above does not go on to read an empty
        // optional or a null code.
        if (code && c.code) {
            EXPECT_EQ(*code, c.code) << c.line;
        }
    }

    AddGiftCode("ABC", 700);
    Other bob = Join("device-bob");
    ChatView& view = OpenChat();
    // Read before the claim, so that the gift is checked as a difference of exactly 700, whatever
    // the starting balance.
    const int64_t chips = krvo::AccountManager::Instance().MyAccount.chip;
    ASSERT_TRUE(TypeIn(view, "GiftCode : abc"));
    ASSERT_TRUE(Press(view, "SendButton"));
    ASSERT_NE(Shown("GiftClaimPopup"), nullptr);
    EXPECT_EQ(Input(view), "");
    ASSERT_TRUE(
        RunUntil([&] { return krvo::AccountManager::Instance().MyAccount.chip == chips + 700; }));
    CloseAll();

    // An unknown code: its error text, the input kept, no line.
    ASSERT_TRUE(TypeIn(view, "nhậnquà:xyz"));
    ASSERT_TRUE(Press(view, "SendButton"));
    EXPECT_EQ(TakeMessage(), T("gift_code_not_exists"));
    EXPECT_EQ(Input(view), "nhậnquà:xyz");

    // Sixteen characters: an ordinary line.
    view.Object().FindChild("ChatInputField")->GetComponent<engine::InputField>()->SetText("");
    ASSERT_TRUE(TypeIn(view, "giftcode:0123456789abcdef"));
    ASSERT_TRUE(Press(view, "SendButton"));
    // Accepts any chat line, not just the expected one, so a gift code that had leaked into the
    // chat would show up here or in the count below.
    auto heard = bob.client->WaitFor(IsChatLine);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ((*heard)["data"]["message"], "giftcode:0123456789abcdef");
    EXPECT_EQ(Lines(bob), 0) << "no line before it";
}

TEST_F(ChatScreensTest, The31stRowDropsTheOldestAndKeepsTheViewSteady) {
    Other bob = Join("device-bob");
    // The backend keeps the last 30 lines, which the join shows.
    for (int i = 0; i < 30; ++i) {
        // Bob's calls go straight to the service and not through a view, so the view's cool-down
        // does not hold them back. Each must succeed, or the numbering of the rows checked below
        // would shift.
        ASSERT_EQ(Say(bob, "line " + std::to_string(i)), "");
    }
    ChatView& view = OpenChat();
    ASSERT_EQ(view.Rows().size(), 30u);
    EXPECT_EQ(TextOf(*view.Rows().front(), "Chat"), "line 0");
    EXPECT_EQ(TextOf(*view.Rows().back(), "Chat"), "line 29");
    // Read from the middle, away from the newest end: no scroll follows the new line, and the
    // content moves down by the dropped row and its gap, as the rows below it move up.
    auto* scroll = view.Object().FindChild("Scroll")->GetComponent<engine::ScrollView>();
    scroll->Content()->SetAnchoredPosition({0, 1000});
    Settle(3);
    // Guards the setup: at the newest end the view would follow the new line and the shift could
    // not be measured.
    ASSERT_GT(scroll->VerticalNormalizedPosition(), 0.05f);
    const float rowHeight =
        view.Rows()[0]->Object().GetComponent<engine::RectTransform>()->Size().y;
    // Taken after the frames have settled, so that any correction of the position set above is
    // already included.
    const float before = scroll->Content()->AnchoredPosition().y;
    GlobalChatService::MessageChatData line{"x", bob.id, "line 30", engine::Clock::NowUtcMs(),
                                            "Bob"};
    // Raised directly on the handler, and the position is compared with no frame run in between,
    // so the shift has to happen while the line is handled. With a row 40 high, for example, y
    // would drop by 46.
    GlobalChatService::Instance().ReceiveChatMessageHandler.Raise(line);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, before - rowHeight - 6);
    ASSERT_EQ(view.Rows().size(), 30u);
    EXPECT_EQ(TextOf(*view.Rows().front(), "Chat"), "line 1");
    EXPECT_EQ(TextOf(*view.Rows().back(), "Chat"), "line 30");
}

TEST_F(ChatScreensTest, AFullRoomAndAnOfflineJoinShowTheirTexts) {
    Other bob = Join("device-bob");
    Other cat = Join("device-cat");
    Controller().GotoChat();
    EXPECT_EQ(TakeMessage(), T("chat_view_error_full_room"));
    ChatView* view = engine::FindObjectOfType<ChatView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RoomId(), "");
    EXPECT_FALSE(view->Object().FindChild("Loading")->ActiveSelf());
    // Frees a place, so that the failure of the later join cannot come from a full room.
    cat.client->Call(wstest::Event("global_chat_leave"));

    // The backend goes away and no session is left to resume: the join fails with its text.
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    StopBackends();
    krvo::Qorvex::Reset();
    Controller().GotoChat();
    EXPECT_EQ(TakeMessage(), T("chat_view_error_message_join_fail"));
}

TEST_F(ChatScreensTest, TheGreetingComesOnceFromTheLevelOnAndABanShowsItsText) {
    krvo::AccountManager::Instance().MyAccount.experience.level = 1;
    ChatView* view = &OpenChat();
    Settle(30);
    EXPECT_FALSE(Popups().IsActive("ConfirmPopup")) << "below the level";
    // The flag must stay unset below the level, or the greeting would be used up before the player
    // could see it.
    EXPECT_FALSE(Controller().AppData().sayHelloChat);

    krvo::AccountManager::Instance().MyAccount.experience.level = 2;
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    view = &OpenChat();
    // Declining is enough: the greeting counts as given whatever the answer.
    Confirm(false);
    EXPECT_TRUE(Controller().AppData().sayHelloChat);
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    view = &OpenChat();
    Settle(30);
    EXPECT_FALSE(Popups().IsActive("ConfirmPopup")) << "once per installation";

    // Written into the server's store after the join, with an end 60 seconds ahead in
    // milliseconds, so it is the send that meets the ban and not the entry to the room.
    devserver::ServiceBooks::SetPlayerValue(web->Store(), "chat.ban", MyId(),
                                            Json{{"until", engine::Clock::NowUtcMs() + 60'000}});
    ASSERT_TRUE(TypeIn(*view, "hi"));
    ASSERT_TRUE(Press(*view, "SendButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_chat_banned"));
}

TEST_F(ChatScreensTest, TheEmoticonsAppendToTheLineAndTheFourthIsTheSmilingFace) {
    EXPECT_EQ(krvo::EmotionBox::DefaultEmotions().size(), 9u);
    EXPECT_EQ(krvo::EmotionBox::DefaultEmotions()[3], "\u263A");
    ChatView& view = OpenChat();
    ASSERT_TRUE(TypeIn(view, "hi "));
    ASSERT_TRUE(Press(view, "EmotionButton"));
    auto* box = view.Object().FindChild("EmotionBox")->GetComponent<krvo::EmotionBox>();
    ASSERT_TRUE(box->Object().ActiveSelf());
    // The items are not assumed to be there as soon as the box opens; index 3 may be read only
    // once all nine exist.
    ASSERT_TRUE(RunUntil([&] { return box->Items().size() == 9; }));
    Settle(3);
    ASSERT_TRUE(driver.Tap(krvo::UiDriver::PathOf(box->Items()[3]->Object())));
    Settle(1);
    EXPECT_EQ(Input(view), "hi \u263A");
    // Choosing an emoticon leaves the box open, so it has to be closed by its own button.
    ASSERT_TRUE(Press(view, "EmotionBox/CloseButton"));
    EXPECT_FALSE(box->Object().ActiveSelf());
}

TEST_F(ChatScreensTest, ThePopupHoldsTheChatAndALateJoinAnswerTouchesNothing) {
    krvo::WorldChatPopup::ShowPopup();
    krvo::BasePopup* popup = Shown(krvo::WorldChatPopup::WORLD_CHAT_POPUP);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Object().FindChild("PopupView/ChatView")->GetComponent<ChatView>(), nullptr);
    CloseAll();
    // Opened and closed before the join answers.
    krvo::WorldChatPopup::ShowPopup();
    // Waits only until the popup is active, not until the chat has loaded, so that it can be
    // hidden while the join is still under way. The 90 frames that follow give the late answer
    // time to arrive; it must neither crash on the closed view nor bring up a popup.
    ASSERT_TRUE(RunUntil([] { return Popups().IsActive("WorldChatPopup"); }));
    Popups().HideAnyPopup();
    Settle(90);
    EXPECT_FALSE(Popups().HasActivePopup());
}

}  // namespace
