// The inbox popup, its rows, the detail popup and the unread badge in the whole app against the
// local backends: messages arrive by load and by push, the marks follow reads and claims, two
// claims pay once, outside texts show as written, and late answers touch nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "devserver/webservice/InboxBook.h"
#include "platform/engine/Template.h"
#include "platform/engine/Text.h"
#include "screens/InboxDetailPopup.h"
#include "screens/InboxNotificationBox.h"
#include "screens/InboxPopup.h"
#include "screens/InboxService.h"
#include "screens/InboxView.h"
#include "screens/InboxViewItem.h"
#include "screens/SocialTemplateParts.h"
#include "ui/boxes/MessageBox.h"

namespace {

using krvo::InboxService;
using Json = nlohmann::ordered_json;

// Runs the inbox in the whole app. Deliver and Stored work on the server's side, Load and Inbox()
// on the client's, so a test can tell what was shown from what was saved.
class InboxScreensTest : public screentest::ScreenWorld {
protected:
    InboxService& Inbox() { return InboxService::Instance(); }

    // Puts a message in the server's inbox for this player, from staff unless a sender is given,
    // and returns it as JSON; the tests take its "id" to follow it on both sides.
    Json Deliver(const std::string& title, Json packages = Json::array(),
                 const std::string& fromId = InboxService::ADMIN) {
        return devserver::InboxBook::Deliver(*web, MyId(), fromId, title, "text", packages);
    }
    void Load() {
        bool done = false;
        // The failure callback is empty, so a failed load appears as the wait below running out.
        Inbox().GetInboxAll([&] { done = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    krvo::BasePopup& OpenInbox() {
        krvo::InboxPopup::ShowPopup();
        krvo::BasePopup* popup = Shown(krvo::InboxPopup::INBOX_POPUP);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Reads the rows afresh on each call. A reload builds new ones, so do not keep these pointers
    // across Load.
    static std::vector<krvo::InboxViewItem*> Rows(krvo::BasePopup& popup) {
        return popup.Object().FindChild("PopupView")->GetComponent<krvo::InboxView>()->Rows();
    }
    static std::string TextOf(krvo::BasePopup& popup, const std::string& path) {
        return popup.Object()
            .FindChild("PopupView/" + path)
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    static std::string RowText(krvo::InboxViewItem& row, const char* name) {
        return row.Object().FindChild(name)->GetComponent<engine::Text>()->GetText();
    }
    // A request after the ones before it: their answers came first.
    void RoundTrip() { Load(); }
    // Asks the server's store, not the client, and gives an empty optional when this player has no
    // such message.
    std::optional<Json> Stored(const std::string& id) {
        return devserver::InboxBook(web->Store()).Find(id, MyId());
    }

    // The badge as a screen places it.
    krvo::MessageBox& PlaceBadge() {
        engine::RectTransform& holder = engine::CreateUiObject("InboxBadge");
        krvo::MessageBox& box = krvo::social_template::AddBadge(holder.Object(), "Badge", {0, 0});
        // The notification box keeps the unread count and writes it to the message box, which does
        // the drawing.
        holder.Object().AddComponent<krvo::InboxNotificationBox>().SetMessageBox(&box);
        Settle(3);
        return box;
    }
    // Hiding turns off the child Root, not the box itself, so that is the object to look at.
    static bool BadgeShown(krvo::MessageBox& box) {
        return box.Object().FindChild("Root")->ActiveSelf();
    }
    static std::string BadgeText(krvo::MessageBox& box) {
        return box.Object().FindChild("Root/Text")->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(InboxScreensTest, AnEmptyInboxShowsNoDataAndNoBadgeAndAPushFillsBoth) {
    // Loads the empty list first, so that what appears later can have come by push alone.
    Load();
    krvo::MessageBox& badge = PlaceBadge();
    EXPECT_FALSE(BadgeShown(badge));
    krvo::BasePopup& popup = OpenInbox();
    EXPECT_TRUE(popup.Object().FindChild("PopupView/NoData")->ActiveSelf());
    EXPECT_TRUE(Rows(popup).empty());

    Deliver("<b>first</b> [DATE]");
    // No Load in between: the push has to reach the open popup by itself.
    ASSERT_TRUE(RunUntil([&] { return Rows(popup).size() == 1; }));
    EXPECT_FALSE(popup.Object().FindChild("PopupView/NoData")->ActiveSelf());
    // Neither the tags nor the placeholder-like [DATE] may be acted on in a title.
    EXPECT_EQ(RowText(*Rows(popup)[0], "Title"), "<b>first</b> [DATE]");
    EXPECT_TRUE(BadgeShown(badge));
    EXPECT_EQ(BadgeText(badge), "1");

    Deliver("second");
    ASSERT_TRUE(RunUntil([&] { return Rows(popup).size() == 2; }));
    EXPECT_EQ(RowText(*Rows(popup)[0], "Title"), "second") << "the pushed row goes first";
    EXPECT_EQ(BadgeText(badge), "2");
}

// Newest first, so the delivery order staff, Bob, nobody gives rows 2, 1 and 0.
TEST_F(InboxScreensTest, TheSenderLineShowsStaffAtOnceAPlayerByNameAndNothingWhenEmpty) {
    // Another account whose name has markup.
    auto other =
        web->Store().CreateAccount(std::string("other-device"), std::nullopt, "", "<i>Bob</i>");
    Deliver("from staff");
    Deliver("from bob", Json::array(), other.id);
    Deliver("from nobody", Json::array(), "");
    Load();
    krvo::BasePopup& popup = OpenInbox();
    ASSERT_EQ(Rows(popup).size(), 3u);
    const std::string from = T("inbox_from");
    auto line = [&](const std::string& name) {
        return engine::text::ReplaceAll(from, "[FROM]", name);
    };
    // Staff needs no account lookup, so the line is checked without waiting.
    EXPECT_EQ(RowText(*Rows(popup)[2], "From"), line(T("admin")));
    // An empty sender clears the whole line instead of leaving "from" with no name after it.
    EXPECT_EQ(RowText(*Rows(popup)[0], "From"), "");
    // A player's name has to be fetched from the backend, hence the wait. The markup in it must
    // come through as written.
    ASSERT_TRUE(RunUntil([&] { return RowText(*Rows(popup)[1], "From") == line("<i>Bob</i>"); }));
    EXPECT_NE(RowText(*Rows(popup)[0], "Date").find("/"), std::string::npos);
}

TEST_F(InboxScreensTest, OpeningMarksReadOnceAndTwoClaimsPayOnce) {
    const std::string id =
        Deliver("gift", Json::array({{{"value", 1500}, {"type", "CHIP"}}}))["id"];
    Load();
    krvo::MessageBox& badge = PlaceBadge();
    EXPECT_EQ(BadgeText(badge), "1");
    krvo::BasePopup& inbox = OpenInbox();
    ASSERT_EQ(Rows(inbox).size(), 1u);
    // Good until the reload further down, which replaces the rows; after that they are fetched
    // again.
    krvo::InboxViewItem& row = *Rows(inbox)[0];
    EXPECT_TRUE(row.Object().FindChild("Unread")->ActiveSelf());
    EXPECT_FALSE(row.Object().FindChild("Claimed")->ActiveSelf());
    ASSERT_TRUE(driver.Tap(krvo::UiDriver::PathOf(row.Object())));
    krvo::BasePopup* detail = Shown(krvo::InboxDetailPopup::INBOX_DETAIL_POPUP);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(TextOf(*detail, "Title"), "gift");
    EXPECT_TRUE(detail->Object().FindChild("PopupView/Packages")->ActiveSelf());
    // Checked with no wait for the server: the client marks the message itself, and the badge
    // follows.
    EXPECT_FALSE(row.Object().FindChild("Unread")->ActiveSelf()) << "read at once";
    EXPECT_FALSE(BadgeShown(badge));

    // Two presses before the first answer: both go, one pays, the balance moves once.
    const int64_t chips = krvo::AccountManager::Instance().MyAccount.chip;
    const int64_t stored = web->Store().AccountById(MyId())->chips;
    ASSERT_TRUE(Tap(*detail, "ClaimButton"));
    ASSERT_TRUE(Tap(*detail, "ClaimButton"));
    ASSERT_TRUE(RunUntil([&] { return Inbox().FindInboxByInboxId(id)->isClaim; }));
    EXPECT_TRUE(detail->Object().FindChild("PopupView/Claimed")->ActiveSelf());
    EXPECT_TRUE(row.Object().FindChild("Claimed")->ActiveSelf());
    ASSERT_TRUE(
        RunUntil([&] { return krvo::AccountManager::Instance().MyAccount.chip == chips + 1500; }));
    // A reload refills the list: the rows are new.
    RoundTrip();
    EXPECT_TRUE((*Stored(id))["isRead"].get<bool>());
    Settle();
    // The wait above ends at the first payment. After the round trip and the settling, a second
    // one would have shown here as 3000 more.
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.chip, chips + 1500);
    EXPECT_EQ(web->Store().AccountById(MyId())->chips, stored + 1500);
    ASSERT_EQ(Rows(inbox).size(), 1u);
    EXPECT_TRUE(Rows(inbox)[0]->Object().FindChild("Claimed")->ActiveSelf());

    // Claimed: the button does nothing; read: opening again sends no read. The server is told
    // the message is unread again, so a read sent now would show.
    devserver::InboxBook(web->Store()).SetRead(id, MyId(), false);
    ASSERT_TRUE(Tap(*detail, "ClaimButton"));
    CloseAll();
    krvo::BasePopup& again = OpenInbox();
    ASSERT_TRUE(driver.Tap(krvo::UiDriver::PathOf(Rows(again)[0]->Object())));
    ASSERT_NE(Shown(krvo::InboxDetailPopup::INBOX_DETAIL_POPUP), nullptr);
    // Any read sent by opening would have been answered before this load, so an unread mark in the
    // store afterwards means that none was sent.
    RoundTrip();
    EXPECT_FALSE((*Stored(id))["isRead"].get<bool>());
    // Still one payment of 1500, after three presses in all.
    EXPECT_EQ(web->Store().AccountById(MyId())->chips, stored + 1500);
}

// Each part closes a view while its answer is under way, then waits for that answer. The state
// must still reach the service, while the closed view stays closed.
TEST_F(InboxScreensTest, AnswersAfterThePopupOrRowIsGoneTouchNothing) {
    // The sender must be a player, because a staff message asks for no account and there would be
    // no late answer.
    auto other = web->Store().CreateAccount(std::string("other-device"), std::nullopt, "", "Carol");
    const std::string id =
        Deliver("gift", Json::array({{{"value", 200}, {"type", "CHIP"}}}), other.id)["id"];
    Load();
    // The rows ask for Carol's account; the popup closes before the batch answers.
    OpenInbox();
    CloseAll();
    // Opened straight from the service, so this part does not depend on a row of the list just
    // closed.
    krvo::InboxDetailPopup::ShowPopup(Inbox().FindInboxByInboxId(id));
    krvo::BasePopup* detail = Shown(krvo::InboxDetailPopup::INBOX_DETAIL_POPUP);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(Tap(*detail, "ClaimButton"));
    krvo::InboxDetailPopup::HidePopup();
    // The claim is recorded in the service even though the popup that sent it is hidden.
    ASSERT_TRUE(RunUntil([&] { return Inbox().FindInboxByInboxId(id)->isClaim; }));
    // A long settle, to give the account batch and anything else still under way time to arrive.
    Settle(90);
    EXPECT_FALSE(Popups().IsActive(krvo::InboxDetailPopup::INBOX_DETAIL_POPUP));

    // A reload while the list is open replaces its rows.
    krvo::BasePopup& inbox = OpenInbox();
    ASSERT_EQ(Rows(inbox).size(), 1u);
    Load();
    Settle(2);
    // One row, not two: the reload must replace the list rather than add to it.
    EXPECT_EQ(Rows(inbox).size(), 1u);
}

}  // namespace
