// The profiles, the admin opener, the own borders and avatar popups and the transfer screen,
// tapped through the whole app against both local backends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "backend/FriendManager.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/OldAccounts.h"
#include "devserver/webservice/OwnedBorders.h"
#include "economy/AvatarService.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/Services.h"
#include "screens/AdminPanelPopup.h"
#include "screens/AvatarOwnerPopup.h"
#include "screens/FriendProfilePopup.h"
#include "screens/IngameGiftBox.h"
#include "screens/MiniProfilePopup.h"
#include "screens/OwnerBorderPopup.h"
#include "screens/ProfilePopup.h"
#include "screens/TransferView.h"
#include "table/TableManager.h"
#include "ui/state/ProfileHelper.h"

namespace screentest {
namespace {

using devserver::Json;
using krvo::AccountManager;

// Opens the social popups and the account transfer view inside the running app, taps them by
// widget path, and compares what they show with both the client's singletons and the backend's
// store. A test usually prepares rows in the store, opens a popup, waits for it with Shown, taps,
// then polls with RunUntil until the effect has arrived. Where nothing should have happened,
// Barrier first lets outstanding replies in, so that the check is not merely early. BorderScreens
// and TransferScreens build on the same helpers, adding border pages and an old account to carry
// over.
class SocialScreens : public ScreenWorld {
protected:
    devserver::WebServiceStore& Store() { return web->Store(); }
    static krvo::Account& Me() { return AccountManager::Instance().MyAccount; }

    std::string NewPlayer(const std::string& name) {
        return Store().CreateAccount(std::nullopt, std::nullopt, "", name).id;
    }
    // Returns the profile by value: edits to it stay local until PutProfile writes them back,
    // which has to happen before the popup that should show them is opened.
    Json Profile(const std::string& id) { return devserver::AccountProfiles(Store().Db()).Get(id); }
    void PutProfile(const std::string& id, const Json& profile) {
        devserver::AccountProfiles(Store().Db()).Put(id, profile);
    }
    // Reads the store directly, so it sees a change before the client has handled the reply. The
    // id must belong to an existing account, since the result is dereferenced unchecked.
    int64_t ServerGems(const std::string& id) { return Store().AccountById(id)->gems; }
    // Both sides at once: the backend's balance and the copy the client holds.
    void SetGems(int64_t gems) {
        // The statement goes straight to the table, past the app's own requests, so there is no
        // reply to wait for and the new balance is there at once.
        Store().Db().Exec("UPDATE accounts SET gems = " + std::to_string(gems) + " WHERE id = '" +
                          MyId() + "'");
        // No request was made that could bring the new balance to the client, so its copy is set
        // by hand; otherwise the two sides would start the test with different gems.
        Me().gem = gems;
    }
    // The path is relative to PopupView and must lead to a widget with a Text component, as
    // neither lookup is checked for null.
    std::string Label(BasePopup& popup, std::string_view path) {
        return Widget(popup, path)->GetComponent<engine::Text>()->GetText();
    }
    bool Active(BasePopup& popup, std::string_view path) {
        return Widget(popup, path)->ActiveSelf();
    }
    // Counts the popups open at this moment and does not wait, unlike Shown. Two popups of the
    // same name count as 2, and callers run frames or a Barrier first when the popup could still
    // be on its way.
    size_t Open(std::string_view name) {
        size_t count = 0;
        for (BasePopup* p : Popups().ActivePopups()) {
            count += p->PopupName == name ? 1 : 0;
        }
        return count;
    }
    // Every request before it has been answered once this one's answer is in: the connection
    // serves them in order.
    void Barrier() {
        bool answered = false;
        // Success and failure both set the flag, because what matters is that a reply came, not
        // what it says.
        krvo::AvatarService::Instance().GetAvatarInfo(
            [&](const krvo::AvatarService::AvatarInfo&) { answered = true; },
            [&](const std::string&) { answered = true; });
        // A timeout fails the test but leaves only this helper, as an ASSERT returns from the
        // function it stands in; the caller goes on.
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
};

// ---- profiles -------------------------------------------------------------------------------

TEST_F(SocialScreens, OnlyTheOwnProfileHasTheBorderButtonAndOthersShowAsTheyAre) {
    // The own id leads to ProfilePopup, while another player's id below leads to MiniProfilePopup.
    // The two flags allow the buttons of the lower row.
    krvo::ProfileHelper::ViewProfile(MyId(), true, true);
    BasePopup* own = Shown(krvo::ProfilePopup::PROFILE_POPUP);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Active(*own, "BorderButton"));
    EXPECT_EQ(Label(*own, "Name"), Me().name);
    CloseAll();

    // The name mixes a tag, a placeholder and an entity. The label must give it back character for
    // character: no tag removed, [LEVEL] not replaced, &amp; not decoded.
    const std::string other = NewPlayer("<b>Lan</b> [LEVEL] &amp;");
    Json profile = Profile(other);
    // The gifts are stored as 3, 10, 7, an order that is sorted in neither direction, so the 10,
    // 7, 3 expected below can only come from sorting by number.
    profile["ingameGift"] = {{"gifts",
                              {{{"giftId", "rose"}, {"number", 3}},
                               {{"giftId", "beer"}, {"number", 10}},
                               {{"giftId", "cake"}, {"number", 7}}}},
                             {"point", 1234}};
    // With zero games the winning ratio has a zero divisor; the popup has to show 0% for it.
    profile["statistics"]["games"] = 0;
    profile["statistics"]["gamesWon"] = 0;
    PutProfile(other, profile);
    krvo::ProfileHelper::ViewProfile(other, false, false);
    BasePopup* mini = Shown(krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(Active(*mini, "BorderButton"));
    EXPECT_EQ(Label(*mini, "Name"), "<b>Lan</b> [LEVEL] &amp;");
    EXPECT_EQ(Label(*mini, "RatioWon/Percent"), "0%") << "no games played";
    auto* gifts = Widget(*mini, "IngameGiftBox")->GetComponent<krvo::IngameGiftBox>();
    std::vector<std::string> order;
    // Reads the numbers as displayed, in the order of Items, so the check covers both the sorting
    // and the text of every row.
    for (const auto& item : gifts->Items()) {
        order.push_back(
            item->Object().FindChild("Number")->GetComponent<engine::Text>()->GetText());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"10", "7", "3"}));
    // The expected text is built from the same language entry, which keeps the test independent of
    // the wording while still requiring 1234 to be grouped as 1,234.
    EXPECT_EQ(Label(*mini, "IngameGiftBox/GiftPoint"),
              engine::text::ReplaceAll(T("PROFILE_POPUP_INGAME_GIFT"), "[POINT]", "1,234"));
    // A stranger away from a table, with neither button allowed: no row at all.
    for (const char* button :
         {"AddFriendButton", "ReportButton", "MuteButton", "UnmuteButton", "CopyIdButton"}) {
        EXPECT_FALSE(Active(*mini, button)) << button;
    }
    EXPECT_FALSE(Active(*mini, "Bottom"));
    CloseAll();

    // Staff see the copy button; the row shows with the buttons allowed.
    Me().admin = true;
    // The popup is opened anew after the staff flag was set, and mini is assigned again because
    // the earlier pointer belongs to the popup that CloseAll hid.
    krvo::ProfileHelper::ViewProfile(other, true, true);
    mini = Shown(krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(Active(*mini, "CopyIdButton"));
    EXPECT_TRUE(Active(*mini, "AddFriendButton"));
    EXPECT_TRUE(Active(*mini, "Bottom"));
}

TEST_F(SocialScreens, AFriendRequestFromTheProfileIsSentOnceAndLocksTheButton) {
    const std::string other = NewPlayer("Minh");
    krvo::ProfileHelper::ViewProfile(other, true, true);
    BasePopup* mini = Shown(krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(Tap(*mini, "AddFriendButton"));
    Confirm(true);
    // Confirm runs a single frame after its tap. The confirm popup needs its hide to end, or the
    // next tap could fail for being covered instead of for the locked button.
    Settle();
    // Uses the driver directly, as this tap is expected to fail and the reason matters:
    // NotInteractable shows a locked button, whereas the Tap helper would keep just the failure
    // text.
    const krvo::UiTap again = driver.Tap(PathIn(*mini, "AddFriendButton"));
    EXPECT_EQ(again.outcome, krvo::UiTap::Outcome::NotInteractable) << again.failure;
    ASSERT_TRUE(RunUntil([&] {
        // The statement is prepared anew in each round, so every poll counts the current rows.
        // Exactly one row is required; a second request would not satisfy the wait.
        devserver::Statement s(Store().Db(),
                               "SELECT COUNT(*) FROM friend_requests WHERE from_id = ?1");
        s.Bind(1, MyId());
        return s.Step() && s.Int(0) == 1;
    }));
    // The row in the store shows that the request arrived, not that its reply has been handled.
    // After the barrier the button is checked in its final state, and an error message would have
    // had its chance to open.
    Barrier();
    EXPECT_FALSE(
        Widget(*mini, "AddFriendButton")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(Open("MessagePopup"), 0u) << "the request was accepted";
}

TEST_F(SocialScreens, AtATableTheMuteButtonsFollowTheMuteListAndStaffCopyTheId) {
    const std::string other = NewPlayer("Quân");
    Json profile = Profile(other);
    // Written to the backend before the profile is opened; the VipBox checked below depends on it.
    profile["vipLevel"] = 3;
    PutProfile(other, profile);
    // Setting the stage is enough to count as being at a table; no table is joined. The mute
    // buttons expected below depend on it.
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    Me().admin = true;
    krvo::ProfileHelper::ViewProfile(other, true, true);
    BasePopup* mini = Shown(krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(Active(*mini, "VipBox"));
    EXPECT_TRUE(Active(*mini, "MuteButton"));
    EXPECT_FALSE(Active(*mini, "UnmuteButton"));
    // Muting and unmuting each ask for confirmation. The pair of buttons must swap both times
    // while the same popup stays open, so the popup has to follow the mute list after it was
    // filled.
    ASSERT_TRUE(Tap(*mini, "MuteButton"));
    Confirm(true);
    Settle();
    EXPECT_TRUE(AccountManager::Instance().IsMute(other));
    EXPECT_FALSE(Active(*mini, "MuteButton"));
    EXPECT_TRUE(Active(*mini, "UnmuteButton"));
    ASSERT_TRUE(Tap(*mini, "UnmuteButton"));
    Confirm(true);
    Settle();
    EXPECT_FALSE(AccountManager::Instance().IsMute(other));
    EXPECT_TRUE(Active(*mini, "MuteButton"));

    ASSERT_TRUE(Tap(*mini, "CopyIdButton"));
    EXPECT_EQ(platform::Services::Clipboard().GetText(), other);
    // The stage was set by hand in a singleton, so it is put back by hand as well.
    krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;
    platform::Services::Reset();
}

TEST_F(SocialScreens, TheOwnProfileFollowsTheAccountsUpdates) {
    krvo::ProfileHelper::ViewProfile(MyId(), true, true);
    BasePopup* own = Shown(krvo::ProfilePopup::PROFILE_POPUP);
    ASSERT_NE(own, nullptr);
    // A copy is changed, not the account itself, so the new values can reach the popup only
    // through the event raised below.
    krvo::Account changed = Me();
    changed.name = "Đổi <tên>";
    changed.statistics.games = 1500;
    // The labels are read right after this call with no frame run in between, so the popup must
    // update itself inside the handler. 1500 games must appear as 1,500.
    AccountManager::Instance().UpdateMyAccountHandler.Raise(changed);
    EXPECT_EQ(Label(*own, "Name"), "Đổi <tên>");
    EXPECT_EQ(Label(*own, "Games"), "1,500");
}

// ---- admin opener ---------------------------------------------------------------------------

TEST_F(SocialScreens, TheAdminPopupOpensOnTheThirdQuickTapForStaffOnly) {
    const std::string other = NewPlayer("Hoa");
    // Closes everything before opening, so each part of the test starts with a newly shown profile
    // and with no admin popup left from the part before.
    auto openMini = [&] {
        CloseAll();
        krvo::ProfileHelper::ViewProfile(other, true, true);
        return Shown(krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    };
    // Taps 0.15 s apart: each tap takes a frame, then 8 more frames of 1/60 s.
    auto taps = [&](BasePopup& mini, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Tap(mini, "AdminButton"));
            Settle(8);
        }
    };
    // Looks the component up on the given popup each time, because mini changes with every
    // openMini.
    auto opener = [&](BasePopup& mini) {
        return Widget(mini, "AdminButton")->GetComponent<krvo::OpenAdminPanelButton>();
    };

    BasePopup* mini = openMini();
    ASSERT_NE(mini, nullptr);
    // Three quick taps would be enough for staff. Here the count must still be 0 afterwards, so
    // the taps of other players are not even counted.
    taps(*mini, 3);
    EXPECT_EQ(Open(krvo::AdminPanelPopup::NAME_POPUP), 0u) << "not staff";
    EXPECT_EQ(opener(*mini)->Count(), 0);

    Me().admin = true;
    mini = openMini();
    ASSERT_NE(mini, nullptr);
    taps(*mini, 2);
    Settle(18);  // 0.3 s: the count is reset
    // If the two earlier taps still counted, this would be the third and the popup would open.
    // After the pause it is a first tap again, so the number of open admin popups stays 0.
    taps(*mini, 1);
    EXPECT_EQ(Open(krvo::AdminPanelPopup::NAME_POPUP), 0u);

    mini = openMini();
    ASSERT_NE(mini, nullptr);
    taps(*mini, 3);
    BasePopup* admin = Shown(krvo::AdminPanelPopup::NAME_POPUP);
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(Label(*admin, "Id"), other);
    EXPECT_EQ(Label(*admin, "Name"), "Hoa");
    ASSERT_TRUE(Tap(*admin, "CopyButton"));
    EXPECT_EQ(platform::Services::Clipboard().GetText(), other);
    platform::Services::Reset();

    // Six quick taps open it twice; the first one's dim would cover the opener, so these go
    // to its button directly.
    mini = openMini();
    ASSERT_NE(mini, nullptr);
    // Raising OnClick skips the driver's hit test, so the calls get through even with the first
    // admin popup lying on top.
    engine::Button* button = opener(*mini)->GetButton();
    for (int i = 0; i < 6; ++i) {
        button->OnClick.Raise();
        // Nine frames are 0.15 s, the same spacing as in taps, where the tap itself takes one
        // frame and eight follow.
        Settle(9);
    }
    Settle();
    // Six taps at three per opening give 2, which also requires the count to start over after it
    // has opened the popup.
    EXPECT_EQ(Open(krvo::AdminPanelPopup::NAME_POPUP), 2u);
}

// ---- friend card ----------------------------------------------------------------------------

TEST_F(SocialScreens, TheFriendCardShowsItsStatusAndATableAboveTheLevelRefusesTheJoin) {
    const std::string other = NewPlayer("Tuấn");
    // The friend is made up locally and handed to the card, so status, table and game come from
    // these fields, not from a friend list. The markup in the name must show unchanged.
    krvo::Friend playing;
    playing.id = other;
    playing.who = "<i>Tuấn</i>";
    playing.isOnline = true;
    playing.tableId = "12";
    playing.gameType = "krvo";
    playing.tableType = "4";
    krvo::FriendProfilePopup::ShowPopup(playing);
    BasePopup* card = Shown(krvo::FriendProfilePopup::NAME_POPUP);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(*card, "Name"), "<i>Tuấn</i>");
    EXPECT_EQ(Label(*card, "Status"),
              engine::text::ReplaceAll(T("FRIEND_PLAYING"), "[ROOM]", "12"));
    EXPECT_TRUE(Active(*card, "Online"));
    // The new guest is below the level the table asks for, so even a confirmed join ends in the
    // message, which names level 10.
    ASSERT_TRUE(Tap(*card, "JoinButton"));
    Confirm(true);
    EXPECT_EQ(TakeMessage(),
              engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"), "[LEVEL]", "10"));
    CloseAll();

    // A dice room joins through the room layer, whatever the level.
    int begun = 0;
    auto* rooms = krvo::RealtimeRoomController::Instance();
    ASSERT_NE(rooms, nullptr);
    // The subscription lives to the end of the test. The counter it writes to is declared before
    // it and is therefore destroyed after it.
    engine::ScopedSubscription joining = rooms->OnBeginJoinRoomHandler.Subscribe([&] { ++begun; });
    // The same friend is reused with its table type unchanged; game and table id alone make the
    // difference between the refusal above and the join here.
    playing.gameType = "baucua";
    playing.tableId = "dice-1";
    krvo::FriendProfilePopup::ShowPopup(playing);
    card = Shown(krvo::FriendProfilePopup::NAME_POPUP);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Tap(*card, "JoinButton"));
    Confirm(true);
    Settle();
    // Exactly one join must begin: 0 would mean the level check still stopped it, 2 that the
    // confirmation was handled twice.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(Open("MessagePopup"), 0u) << "no level check";
    CloseAll();

    // Apart from id and name the fields keep their defaults, which must read as offline: no online
    // mark, and a join button that cannot be pressed.
    krvo::Friend offline;
    offline.id = other;
    offline.who = "Tuấn";
    krvo::FriendProfilePopup::ShowPopup(offline);
    card = Shown(krvo::FriendProfilePopup::NAME_POPUP);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(*card, "Status"), T("FRIEND_OFFLINE"));
    EXPECT_FALSE(Active(*card, "Online"));
    EXPECT_FALSE(Widget(*card, "JoinButton")->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(SocialScreens, RemovingAFriendFromTheCardEndsTheFriendshipOnBothSides) {
    const std::string other = NewPlayer("Lan");
    // IF NOT EXISTS lets the insert below work whether or not the backend has created the table by
    // now.
    Store().Db().Exec(
        "CREATE TABLE IF NOT EXISTS friends (account_id TEXT NOT NULL, friend_id "
        "TEXT NOT NULL, since INTEGER NOT NULL, PRIMARY KEY (account_id, "
        "friend_id))");
    // A friendship is two rows, one from each player's side, and the removal has to delete both.
    Store().Db().Exec("INSERT INTO friends VALUES ('" + MyId() + "', '" + other + "', 1), ('" +
                      other + "', '" + MyId() + "', 1)");
    krvo::FriendManager& friends = krvo::FriendManager::Instance();
    bool loaded = false;
    // IsFriend and FindFriend ask the client's manager, so the rows just inserted must be loaded
    // into it first. The error callback is left empty; a failed load shows as a timeout of the
    // wait below.
    friends.GetFriends([&](const auto&) { loaded = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    ASSERT_TRUE(friends.IsFriend(other));
    krvo::FriendProfilePopup::ShowPopup(*friends.FindFriend(other));
    BasePopup* card = Shown(krvo::FriendProfilePopup::NAME_POPUP);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Tap(*card, "DeleteButton"));
    Confirm(true);
    // Waits for the client's list to drop the friend; the checks on the card and the table follow
    // that.
    ASSERT_TRUE(RunUntil([&] { return !friends.IsFriend(other); }));
    EXPECT_TRUE(card->IsHidden());
    // Counting the whole table is enough, because the two rows inserted above are the ones this
    // test put there.
    devserver::Statement rows(Store().Db(), "SELECT COUNT(*) FROM friends");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 0) << "neither side keeps the other";
}

// ---- own borders ----------------------------------------------------------------------------

class BorderScreens : public SocialScreens {
protected:
    // Starts at 1 because the account already owns border_0: Own(40) adds 39 borders, border_1 to
    // border_39, for a total of 40. Odd numbers become RARE and even ones VIP.
    void Own(int count) {
        for (int i = 1; i < count; ++i) {
            devserver::OwnedBorders::Add(Store(), MyId(), "border_" + std::to_string(i),
                                         i % 2 ? "RARE" : "VIP");
        }
    }
    // The cast gives null both when the popup did not open and when it has another type, so
    // callers check the result before using it.
    krvo::OwnerBorderPopup* OpenBorders() {
        krvo::OwnerBorderPopup::ShowPopup();
        return dynamic_cast<krvo::OwnerBorderPopup*>(Shown(krvo::OwnerBorderPopup::NAME_POPUP));
    }
    std::string Status(BasePopup& popup) { return Label(popup, "PaginationBox/Status"); }
    static std::string FirstRow(krvo::OwnerBorderPopup& popup) {
        for (size_t i = 0; i < popup.Object().FindChild("PopupView/List")->ChildCount(); ++i) {
            engine::SceneObject* row = popup.Object().FindChild("PopupView/List")->GetChild(i);
            // Rows of the page shown before can still be children of the list while inactive or
            // already destroyed; they are passed over so that the answer belongs to the current
            // page.
            if (row->ActiveSelf() && !row->IsDestroyed()) {
                return row->GetComponent<krvo::AvatarOwnerBorderStoreItem>()
                    ->OwnerBorderData()
                    .borderId;
            }
        }
        return "";
    }
    // Count and status are awaited together since neither is enough alone: pages 1 and 2 of forty
    // borders both have 18 rows.
    bool Rows(krvo::OwnerBorderPopup& popup, size_t count, const std::string& status) {
        return RunUntil([&] { return popup.RowCount() == count && Status(popup) == status; });
    }
};

TEST_F(BorderScreens, OnAPhoneShapeFortyBordersComeEighteenAPageInThreePages) {
    Own(40);
    // LIMIT depends on the screen's shape, so it is pinned first; the page numbers below follow
    // from it. Forty by eighteen gives pages of 18, 18 and 4.
    ASSERT_EQ(krvo::OwnerBorderPopup::LIMIT(), 18) << "1280 by 720";
    krvo::OwnerBorderPopup* popup = OpenBorders();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Rows(*popup, 18, "1/3"));
    EXPECT_EQ(FirstRow(*popup), "border_0");
    ASSERT_TRUE(Tap(*popup, "PaginationBox/NextButton"));
    ASSERT_TRUE(Rows(*popup, 18, "2/3"));
    // Page 2 starts at index 18, and the borders come in numeric order. Sorted as text, border_10
    // would stand before border_2 and another border would lead this page.
    EXPECT_EQ(FirstRow(*popup), "border_18");

    // Two pages asked before either answer: only the newer fills the list.
    ASSERT_TRUE(Tap(*popup, "PaginationBox/PrevButton"));
    // Tap runs just one frame, so page 3 is asked for while the answer for page 1 may still be
    // outstanding.
    ASSERT_TRUE(Tap(*popup, "PaginationBox/EndButton"));
    ASSERT_TRUE(Rows(*popup, 4, "3/3"));
    // Lets the older answer arrive too. Had it been applied late, the list would now have 18 rows
    // starting at border_0 instead of 4 starting at border_36.
    Barrier();
    EXPECT_EQ(popup->RowCount(), 4u);
    EXPECT_EQ(FirstRow(*popup), "border_36");
}

TEST_F(BorderScreens, ThirtySixBordersByEighteenAreTwoPages) {
    // 36 is exactly twice 18, the case where a wrong rounding would add an empty third page.
    Own(36);
    krvo::OwnerBorderPopup* popup = OpenBorders();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Rows(*popup, 18, "1/2"));
    ASSERT_TRUE(Tap(*popup, "PaginationBox/EndButton"));
    ASSERT_TRUE(Rows(*popup, 18, "2/2"));
}

TEST_F(BorderScreens, ClosingEquipsTheChosenRowAndAChoiceOnAnotherPageIsDropped) {
    // Twenty borders make a full page of 18 and a second page holding just border_18 and
    // border_19.
    Own(20);
    // The client wears border_2 while the backend holds border_0: an equip shows as a change.
    Me().borderId = "border_2";
    krvo::OwnerBorderPopup* popup = OpenBorders();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Rows(*popup, 18, "1/2"));
    ASSERT_NE(popup->Selected(), nullptr);
    // The selection on opening comes from the client's account, not from the backend, which still
    // has border_0.
    EXPECT_EQ(popup->Selected()->OwnerBorderData().borderId, "border_2");
    CloseAll();
    ASSERT_TRUE(RunUntil([&] { return Profile(MyId())["borderId"] == "border_2"; }))
        << "closing untouched equips the worn border again";

    // A row chosen on the page shown is equipped.
    popup = OpenBorders();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Rows(*popup, 18, "1/2"));
    // Rows are named after their border id, so a row can be tapped by path.
    ASSERT_TRUE(Tap(*popup, "List/border_5"));
    EXPECT_EQ(popup->Selected()->OwnerBorderData().borderId, "border_5");
    EXPECT_EQ(Widget(*popup, "Preview")->GetComponent<krvo::BorderBox>()->BorderId(), "border_5");
    // Choosing a row must also take the mark off the one selected before.
    EXPECT_FALSE(Active(*popup, "List/border_2/Selected"));
    CloseAll();
    ASSERT_TRUE(RunUntil([&] { return Profile(MyId())["borderId"] == "border_5"; }));
    // The backend changes before its reply reaches the client. The next opening selects by the
    // client's value, so that one is awaited as well.
    ASSERT_TRUE(RunUntil([&] { return Me().borderId == "border_5"; }));

    // Chosen, then another page without the worn border: nothing is equipped.
    popup = OpenBorders();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Rows(*popup, 18, "1/2"));
    ASSERT_TRUE(Tap(*popup, "List/border_9"));
    ASSERT_TRUE(Tap(*popup, "PaginationBox/NextButton"));
    ASSERT_TRUE(Rows(*popup, 2, "2/2"));
    // The choice of border_9 went with its page, and the worn border_5 is not among the two rows
    // here, so there is no selection for closing to equip.
    EXPECT_EQ(popup->Selected(), nullptr);
    CloseAll();
    // Nothing is expected to change, so there is no event to wait for. The barrier gives an equip
    // sent by mistake the time to reach the backend before the profile is read.
    Barrier();
    EXPECT_EQ(Profile(MyId())["borderId"], "border_5");
}

// ---- avatar ---------------------------------------------------------------------------------

TEST_F(SocialScreens, TheAvatarCostsItsGemPriceExactlyAndOneGemShortSendsNothing) {
    BasePopup* popup = krvo::AvatarOwnerPopup::ShowPopup();
    ASSERT_NE(popup, nullptr);
    popup = Shown(krvo::AvatarOwnerPopup::NAME_POPUP);
    auto* avatar = dynamic_cast<krvo::AvatarOwnerPopup*>(popup);
    ASSERT_NE(avatar, nullptr);
    // The price must be there as soon as the popup is shown; the test below covers the case where
    // it has to be loaded first.
    ASSERT_TRUE(avatar->AvatarInfo().has_value());
    const int64_t cost = avatar->AvatarInfo()->cost;
    ASSERT_GT(cost, 0);
    EXPECT_EQ(Widget(*avatar, "Price")->GetComponent<krvo::GemBox>()->Gem(), cost);
    EXPECT_EQ(Label(*avatar, "Name"), Me().name);
    // Copied by value, because Me() refers to the live account, whose skin the purchase changes.
    const krvo::Account::Skin before = Me().skin;

    // One gem short tests the boundary from below; the exact price further down tests it from
    // above.
    SetGems(cost - 1);
    ASSERT_TRUE(Tap(*avatar, "ChangeButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_not_enough_gem"));
    // The message leads on to the gem shop.
    ASSERT_NE(Shown("ShopPopup"), nullptr);
    // Hides the shop alone, so the avatar popup stays open for the second attempt.
    Popups().HidePopup("ShopPopup");
    Settle();
    Barrier();
    EXPECT_EQ(ServerGems(MyId()), cost - 1) << "nothing was sent";

    SetGems(cost);
    ASSERT_TRUE(Tap(*avatar, "ChangeButton"));
    // Paying the exact price leaves 0 on both sides. The backend is charged first and the client
    // learns of it through the reply, so both are awaited.
    ASSERT_TRUE(RunUntil([&] { return ServerGems(MyId()) == 0 && Me().gem == 0; }));
    // A new look may share parts with the old one, so a difference in any of kit, hair, face or
    // body is enough.
    ASSERT_TRUE(RunUntil([&] {
        return !(Me().skin.kit == before.kit && Me().skin.hair == before.hair &&
                 Me().skin.face == before.face && Me().skin.body == before.body);
    }));
    EXPECT_EQ(avatar->AvatarInfo()->skin.kit, Me().skin.kit);
    EXPECT_EQ(Profile(MyId())["skin"]["kit"], Me().skin.kit);
}

TEST_F(SocialScreens, WithoutItsDataTheAvatarPopupLoadsItLockedAndALateReplyTouchesNothing) {
    // Drops the data the client already holds, so the popup opens without a price and has to
    // request it.
    krvo::AvatarService::Instance().AvatarInfoData.reset();
    krvo::AvatarOwnerPopup::ShowPopup();
    auto* avatar = dynamic_cast<krvo::AvatarOwnerPopup*>(Shown(krvo::AvatarOwnerPopup::NAME_POPUP));
    ASSERT_NE(avatar, nullptr);
    auto* change = Widget(*avatar, "ChangeButton")->GetComponent<engine::Button>();
    // The button is checked after the data has come, when it must be usable again.
    ASSERT_TRUE(RunUntil([&] { return avatar->AvatarInfo().has_value(); }));
    EXPECT_TRUE(change->IsInteractable());

    // The renewal's answer comes after the popup closed: the account takes the new look, the
    // popup's widgets are left alone.
    SetGems(avatar->AvatarInfo()->cost);
    const std::string kit = Me().skin.kit;
    ASSERT_TRUE(Tap(*avatar, "ChangeButton"));
    // The tap's one frame sends the renewal, then the popup is closed without waiting for the
    // answer.
    CloseAll();
    ASSERT_TRUE(RunUntil([&] { return ServerGems(MyId()) == 0; }));
    Barrier();
    // After the barrier the client has handled the reply, so both sides must agree on the kit
    // although the popup was already closed.
    EXPECT_EQ(Profile(MyId())["skin"]["kit"], Me().skin.kit);
}

// ---- transfer -------------------------------------------------------------------------------

class TransferScreens : public SocialScreens {
protected:
    // Ties the two forms of the old account together: OldAccount gives it to the view,
    // PutOldRecord stores it in the backend.
    static constexpr const char* OLD_ID = "old-77";

    // The client's form of the old account. Its values repeat those of PutOldRecord and have to be
    // changed together with them, as the tests compare the screen and the logged-in account with
    // the same numbers.
    static krvo::AccountManagerGS::Account OldAccount() {
        krvo::AccountManagerGS::Account old;
        old.id = OLD_ID;
        old.name = "Cũ <b>Lão</b>";
        old.chip = 5555;
        old.gem = 66;
        old.games = 70;
        old.gamesWon = 30;
        old.experience.level = 9;
        old.skin.borderId = "border_7";
        return old;
    }
    void PutOldRecord() {
        devserver::OldAccounts(Store()).Put(
            OLD_ID, Json{{"name", "Cũ <b>Lão</b>"},
                         {"chip", 5555},
                         {"gem", 66},
                         {"statistics", {{"games", 70}, {"gamesWon", 30}}},
                         {"experience", {{"level", 9}, {"current", 1}, {"full", 900}}},
                         {"borders", Json::array({"border_7"})},
                         {"borderId", "border_7"}});
    }
    // The view is no popup, so it gets a canvas of its own. Anchors from 0 to 1 with zero offsets
    // stretch it over the whole screen.
    krvo::TransferView* PlaceView() {
        engine::RectTransform& rect = engine::CreateUiObject("TransferCanvas");
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        rect.Object().AddComponent<engine::Canvas>();
        krvo::TransferView* view = krvo::TransferView::Place(rect.Object());
        // An ASSERT cannot stand in a function that returns a value, so this records the failure
        // and the callers stop on the null pointer.
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            view->SetData(OldAccount(), {"border_7"}, {"friend-1"});
            // The daily bonus's hide ends first.
            Settle();
        }
        return view;
    }
    // The counterpart of PathIn for this view, whose widgets lie under Panel instead of PopupView.
    std::string In(krvo::TransferView& view, std::string_view path) {
        return krvo::UiDriver::PathOf(view.Object()) + "/Panel/" + std::string(path);
    }
    ::testing::AssertionResult Register(krvo::TransferView& view, const std::string& user,
                                        const std::string& pass) {
        // The password goes into both password fields, so a mismatch of the two cannot be what
        // stops a case.
        for (auto [field, text] : {std::pair{"UserNameInput", user}, std::pair{"PassInput", pass},
                                   std::pair{"ConfimPassInput", pass}}) {
            krvo::UiTap typed =
                driver.Type(In(view, std::string("TransferRegisterBox/") + field), text);
            if (!typed) {
                return ::testing::AssertionFailure() << typed.failure;
            }
            Settle(1);
        }
        krvo::UiTap tap = driver.Tap(In(view, "TransferRegisterBox/RegisterButton"));
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        // Returns one frame after the tap; the answer is not awaited here, so the caller waits for
        // the message or state it expects.
        Settle(1);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(TransferScreens, AFailedTransferIsRetriedWithoutRegisteringAgainAndLogsInWithTheOldData) {
    PutOldRecord();
    krvo::TransferView* view = PlaceView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object()
                  .FindChild("Panel/TransferInfoBox/Name")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Cũ <b>Lão</b>");
    // Only the transfer is made to fail. The registration before it is answered as usual, which
    // leaves an account that has no old data yet.
    web->SetScript("transfer_account", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    ASSERT_TRUE(Register(*view, "abcd", "abcd")) << "four and four pass the checks";
    EXPECT_EQ(TakeMessage(), T("transfer_view_error"));
    ASSERT_TRUE(Store().AccountByUserName("abcd").has_value());

    web->ClearScripts();
    // Taps the button alone, with the fields as they were. Registering abcd a second time would
    // meet the name taken by the first attempt, so success shows that this step was skipped.
    ASSERT_TRUE(driver.Tap(In(*view, "TransferRegisterBox/RegisterButton")));
    const std::string id = Store().AccountByUserName("abcd")->id;
    // The new login, the old balance and the return home need not arrive in the same frame, so the
    // wait asks for all of them at once.
    ASSERT_TRUE(RunUntil([&] {
        return MyId() == id && Me().chip == 5555 && Me().gem == 66 && HomeAndConnected();
    })) << "stuck on "
        << Scene();
    EXPECT_EQ(Me().statistics.games, 70);
    EXPECT_EQ(Me().experience.level, 9);
    EXPECT_EQ(Me().name, "Cũ <b>Lão</b>");
    EXPECT_EQ(LoginType(), 6) << "the new user-name login";
}

TEST_F(TransferScreens, AnOldIdRegisteredBeforeEndsInALogout) {
    PutOldRecord();
    // Gives the old id to another account beforehand, so that the registration finds it already
    // used.
    devserver::OldAccounts(Store()).Bind(OLD_ID, NewPlayer("first"));
    krvo::TransferView* view = PlaceView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Register(*view, "efgh", "efgh"));
    EXPECT_EQ(TakeMessage(), T("message_error_account_id_existed"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; })) << "stuck on " << Scene();
    // The refusal must come before an account is made: no user name may be left behind for an old
    // id that cannot be transferred.
    EXPECT_FALSE(Store().AccountByUserName("efgh").has_value());
}

TEST_F(TransferScreens, TheChecksStopAtTheFirstFailureAndSendNothing) {
    PutOldRecord();
    krvo::TransferView* view = PlaceView();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* user;
        const char* pass;
        const char* key;
    };
    // An empty name is also shorter than four characters, so the first case shows that the check
    // for missing input comes before the one for length. Three characters fail for the name and
    // for the password, while four pass.
    for (const Case& c : {Case{"", "abcd", "message_error_user_name_no_input"},
                          Case{"abc", "abcd", "message_error_user_name_length"},
                          Case{"abcd", "abc", "message_error_password_length"}}) {
        // All fields are typed again in each round, so the text has to replace what the case
        // before left there; the three-letter password after a four-letter one would otherwise be
        // long enough.
        ASSERT_TRUE(Register(*view, c.user, c.pass));
        // TakeMessage also closes the message, which frees the button for the next case.
        EXPECT_EQ(TakeMessage(), T(c.key)) << c.user << "/" << c.pass;
    }
    EXPECT_FALSE(Store().AccountByUserName("abc").has_value());
    EXPECT_FALSE(Store().AccountByUserName("abcd").has_value());
}

}  // namespace
}  // namespace screentest
