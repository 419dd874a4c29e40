// The console's broadcast tools, tapped on "BO_Home" against the local web service: sale-offs on
// one shop entry or all of them, inbox messages to one player or everyone, world-chat posts and
// the dice lock, each checked on what players then receive.
#include <gtest/gtest.h>

#include "ConsoleToolsWorld.h"
#include "admin/BO_SaleOffPopup.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

namespace consoletest {
namespace {

const std::string COLUMN = "BO_Home/RightColumn/";

// Adds two helpers to the shared console world: Open brings up a tool's popup, and Sales asks as a
// player which sale-offs run, so a test can compare what was sent with what players get.
class BroadcastToolsTest : public ConsoleToolsWorld {
protected:
    // A missed tap is recorded but does not end the test, since a function that returns a value
    // cannot use ASSERT_TRUE. The caller therefore checks the returned pointer for null before
    // using it.
    krvo::BasePopup* Open(const std::string& tool, std::string_view popup) {
        EXPECT_TRUE(Tap(COLUMN + tool + "/OpenButton"));
        return Shown(popup);
    }
    std::vector<std::string> Sales() {
        const Json reply = PlayerCall(wstest::Event("shop_sale_get"));
        std::vector<std::string> ids;
        // A reply without "sales" counts as an empty list. Each entry is named by its "shopId", or
        // by its "id" when it has none.
        for (const Json& sale : reply["scriptData"].value("sales", Json::array())) {
            ids.push_back(sale.value("shopId", sale.value("id", "")));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The world's configuration lists two chip shop entries and one gem entry, all known packs.
TEST_F(BroadcastToolsTest, SaleOffAllGoesShopByShopHalfASecondApartAndPlayersSeeIt) {
    ConnectPlayer();
    krvo::BasePopup* popup = Open("SaleOffTool", "BO_SaleOffPopup");
    ASSERT_NE(popup, nullptr);
    auto* shops = Part<engine::Dropdown>(*popup, "ShopIdDropdown");
    // "All" is option 0 and the shops follow it, so gem_1 is option 3, the index the next test
    // selects.
    EXPECT_EQ(shops->Options(), (std::vector<std::string>{"All", "chip_1", "chip_2", "gem_1"}));
    ASSERT_TRUE(Type(In(*popup, "PercentInputField"), "30"));
    ASSERT_TRUE(Type(In(*popup, "DayTimeInputField"), "2"));
    // Read before the tap, so frames that pass during the tap count toward the delays measured
    // below.
    const double pressed = engine::Time::GameTime();
    ASSERT_TRUE(Tap(In(*popup, "SaleButton")));
    // Each request arrives no sooner than its turn; game time moves only with the frames.
    std::vector<double> arrived;
    // The predicate notes the game time at which each new request is first seen; two seen in the
    // same check get the same time. It is met only by a count of exactly three.
    ASSERT_TRUE(RunUntil([&] {
        const size_t count = Sent("admin_shop_sale_add").size();
        while (arrived.size() < count) {
            arrived.push_back(engine::Time::GameTime() - pressed);
        }
        return count == 3;
    }));
    // Request i is due 0.5 * (i + 1) seconds after the press, so even the first one waits. With
    // the 0.02 tolerance the lower bounds are 0.48, 0.98 and 1.48 seconds; a late request does not
    // fail here.
    for (size_t i = 0; i < arrived.size(); ++i) {
        EXPECT_GE(arrived[i], 0.5 * static_cast<double>(i + 1) - 0.02) << "request " << i;
    }
    std::vector<std::string> ids;
    for (const Json& frame : Sent("admin_shop_sale_add")) {
        ids.push_back(frame.value("shopId", ""));
        // The typed text must go out as a number. A missing field reads as null, which equals
        // neither 30 nor 2.
        EXPECT_EQ(frame.value("sale", Json()), 30);
        EXPECT_EQ(frame.value("saleDayTime", Json()), 2);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"chip_1", "chip_2", "gem_1"}));
    EXPECT_EQ(TakeMessage(), "send all sale off completed");
    const std::vector<std::string> running = Sales();
    for (const char* id : {"chip_1", "chip_2", "gem_1"}) {
        EXPECT_NE(std::find(running.begin(), running.end(), id), running.end()) << id;
    }
}

TEST_F(BroadcastToolsTest, SaleOffAllReportsTheFirstErrorOnceEveryReplyIsIn) {
    // The backend refuses percentages beyond 100 for every shop.
    krvo::BasePopup* popup = Open("SaleOffTool", "BO_SaleOffPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Type(In(*popup, "PercentInputField"), "150"));
    ASSERT_TRUE(Type(In(*popup, "DayTimeInputField"), "2"));
    ASSERT_TRUE(Tap(In(*popup, "SaleButton")));
    std::string title;
    const std::string shown = TakeMessage(&title);
    EXPECT_EQ(title, "error");
    EXPECT_NE(shown, "send all sale off completed");
    EXPECT_EQ(Sent("admin_shop_sale_add").size(), 3u) << "shown after the last reply";

    // One shop: a field without a whole number sends nothing.
    Part<engine::Dropdown>(*popup, "ShopIdDropdown")->SetValue(3);
    ASSERT_TRUE(Type(In(*popup, "PercentInputField"), "ten"));
    ASSERT_TRUE(Tap(In(*popup, "SaleButton")));
    // Gives a request sent by mistake time to arrive; without the wait the unchanged count would
    // prove little.
    Settle(30);
    EXPECT_EQ(Sent("admin_shop_sale_add").size(), 3u);
    ASSERT_TRUE(Type(In(*popup, "PercentInputField"), "10"));
    ASSERT_TRUE(Tap(In(*popup, "SaleButton")));
    // The count covers the whole test: three requests from the run over all shops, then this one
    // as the fourth.
    EXPECT_EQ(WaitSent("admin_shop_sale_add", 4).value("shopId", ""), "gem_1");
    EXPECT_EQ(TakeMessage(), "send all sale off completed");
}

TEST_F(BroadcastToolsTest, InboxToOneNeedsALongIdToAllNeedsNoneAndPacksAreClaimedOnce) {
    const std::string playerId = ConnectPlayer();
    krvo::BasePopup* popup = Open("InboxTool", "BO_SendInBoxPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Part<engine::InputField>(*popup, "IdInputField")->Interactable()) << "All";
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    EXPECT_EQ(TakeMessage(), "Please input title");
    ASSERT_TRUE(Type(In(*popup, "TitleInputField"), "Tết"));
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    EXPECT_EQ(TakeMessage(), "Please input title") << "three characters";
    ASSERT_TRUE(Type(In(*popup, "TitleInputField"), "Tết vui"));
    ASSERT_TRUE(Type(In(*popup, "MessageInputField"), "Lì xì đầu năm"));
    Part<engine::Dropdown>(*popup, "TypeDropdown")->SetValue(1);
    EXPECT_TRUE(Part<engine::InputField>(*popup, "IdInputField")->Interactable());
    ASSERT_TRUE(Type(In(*popup, "IdInputField"), "0123456789"));
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    EXPECT_EQ(TakeMessage(), "Please input id");
    // None of the three presses so far, two stopped by the title and one by the ten-character id,
    // may have sent anything.
    EXPECT_TRUE(Sent("admin_inbox_send").empty());

    ASSERT_TRUE(Type(In(*popup, "IdInputField"), playerId));
    // A zero amount leaves its package out: with 0 chips and the 10 gems set by the reset button,
    // the message carries the GEM package alone.
    ASSERT_TRUE(Type(In(*popup, "ChipInputField"), "0"));
    ASSERT_TRUE(Tap(In(*popup, "ResetGemButton")));
    EXPECT_EQ(FieldOf(*popup, "GemInputField"), "10");
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    const Json one = WaitSent("admin_inbox_send");
    EXPECT_EQ(one.value("toId", ""), playerId);
    EXPECT_EQ(one["jsonData"], Json::parse(R"({"packages":[{"type":"GEM","value":10}]})"));
    EXPECT_EQ(TakeMessage(), "Send  Inbox completed.");

    // Cleared before the switch to everyone, because in that mode the id field is not
    // interactable.
    ASSERT_TRUE(Type(In(*popup, "IdInputField"), ""));
    Part<engine::Dropdown>(*popup, "TypeDropdown")->SetValue(0);
    ASSERT_TRUE(Tap(In(*popup, "ResetChipButton")));
    // An amount that is not a number is dropped and does not block the message, so only the CHIP
    // package of 100000 goes out.
    ASSERT_TRUE(Type(In(*popup, "GemInputField"), "x"));
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    EXPECT_EQ(WaitSent("admin_inbox_send_all")["jsonData"],
              Json::parse(R"({"packages":[{"type":"CHIP","value":100000}]})"));
    EXPECT_EQ(TakeMessage(), "Send all Inbox completed.");

    // The player has both and claims each once.
    const Json inbox = PlayerCall(wstest::Event("inbox_get"));
    const Json list = inbox["scriptData"].value("inboxs", Json::array());
    ASSERT_EQ(list.size(), 2u) << inbox.dump();
    // Balances are read before the claims, so the final checks hold whatever the player started
    // with. A second claim that paid out would show there as 200000 chips or 20 gems more.
    const int64_t chips = Chips(playerId);
    const int64_t gems = Gems(playerId);
    for (const Json& item : list) {
        const std::string id = item.value("id", item.value("inboxId", ""));
        EXPECT_FALSE(PlayerCall(wstest::Event("inbox_claim", {{"inboxId", id}})).contains("error"));
        EXPECT_TRUE(PlayerCall(wstest::Event("inbox_claim", {{"inboxId", id}})).contains("error"))
            << "once";
    }
    EXPECT_EQ(Chips(playerId), chips + 100000);
    EXPECT_EQ(Gems(playerId), gems + 10);
}

TEST_F(BroadcastToolsTest, WorldChatPostsOnlyMessagesLongerThanTenCharacters) {
    ConnectPlayer();
    ASSERT_FALSE(PlayerCall(wstest::Event("global_chat_join")).contains("error"));
    krvo::BasePopup* popup = Open("GlobalChatTool", "BO_GlobalChatPopup");
    ASSERT_NE(popup, nullptr);
    // Exactly ten characters is the boundary: the post is dropped, and unlike in the inbox popup
    // no dialog says why. The accepted text has 13.
    ASSERT_TRUE(Type(In(*popup, "MessageInputField"), "0123456789"));
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    Settle(30);
    EXPECT_TRUE(Sent("admin_global_chat").empty());
    EXPECT_FALSE(MessageOpen());
    ASSERT_TRUE(Type(In(*popup, "MessageInputField"), "Chúc mừng năm"));
    ASSERT_TRUE(Tap(In(*popup, "SendButton")));
    EXPECT_EQ(WaitSent("admin_global_chat").value("message", ""), "Chúc mừng năm");
    EXPECT_EQ(TakeMessage(), "send message completed");
    const std::optional<Json> line = PlayerPush("global_chat_receviced_msg");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((*line)["data"].value("message", ""), "Chúc mừng năm");
}

TEST_F(BroadcastToolsTest, TheDiceLockSendsWholeDaysAndNegativeOnesAsZero) {
    ConnectPlayer();
    // This tool has its field and button on the home scene itself, so the test reaches them by
    // path and opens no popup.
    const std::string tool = COLUMN + "BauCuaTool/";
    ASSERT_TRUE(Type(tool + "DayTimeField", "-4"));
    ASSERT_TRUE(Tap(tool + "LockBauCuaButton"));
    // A missing "dayTime" reads as null and so cannot pass for the expected 0; below, the default
    // of -1 does the same for "remainTime".
    EXPECT_EQ(WaitSent("admin_baucua_set_open").value("dayTime", Json()), 0);
    std::string title;
    EXPECT_EQ(TakeMessage(&title), "lock bau cua game completed.");
    EXPECT_EQ(title, "Lock BauCua");
    EXPECT_EQ(
        PlayerCall(wstest::Event("baucua_check_unlock"))["scriptData"].value("remainTime", -1), 0);

    ASSERT_TRUE(Type(tool + "DayTimeField", "2"));
    ASSERT_TRUE(Tap(tool + "LockBauCuaButton"));
    EXPECT_EQ(WaitSent("admin_baucua_set_open", 2).value("dayTime", Json()), 2);
    EXPECT_EQ(TakeMessage(), "lock bau cua game completed.");
    const int64_t remain =
        PlayerCall(wstest::Event("baucua_check_unlock"))["scriptData"].value("remainTime", 0);
    // Two days are 172,800,000 ms. Some time passes between the lock and this question, so a
    // remainder less than one minute short is accepted, but nothing above the full two days.
    EXPECT_GT(remain, 2 * 86'400'000 - 60'000);
    EXPECT_LE(remain, 2 * 86'400'000);
}

}  // namespace
}  // namespace consoletest
