// The profiles, the friend card, the admin popup, the own borders and avatar popups, the level-up
// and VIP notices and the transfer screen drawn in the app's window on a private display: a few
// pixels of each show that the layout is really on screen.
#include <functional>
#include <string>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/TransferService.h"
#include "devserver/webservice/OwnedBorders.h"
#include "economy/VipPopup.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "screens/AdminPanelPopup.h"
#include "screens/AvatarOwnerPopup.h"
#include "screens/FriendProfilePopup.h"
#include "screens/LevelUpPopup.h"
#include "screens/MiniProfilePopup.h"
#include "screens/OwnerBorderPopup.h"
#include "screens/ProfilePopup.h"
#include "screens/TransferView.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/state/ProfileHelper.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Fills in accounts, friends and borders, opens the social popups one after another in a single
// app session, and checks captured pixels for names, avatars and buttons. ShowAndSettle closes the
// popup before, opens the next, waits, and hands back its PopupView, so a view pointer is good
// until the next call. The shared checks for green buttons and avatars rely on fixed offsets from
// the widget's centre, which the prefabs must keep free of labels. The transfer screen goes
// another way: it gets a canvas of its own and is filled directly, without the popup controller.
class SocialWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // A failed assertion or a skip in the base SetUp ends that function alone, so it has to be
        // asked for here before waiting on the app.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
    }

    // Opens the popup and waits until its show effect has ended.
    engine::SceneObject* ShowAndSettle(const std::function<void()>& open, std::string_view name) {
        krvo::PopupController* popups = krvo::PopupController::Instance();
        // Clears the popup of the step before and gives it 60 polls to leave, so it is neither in
        // the next picture nor returned as the last popup.
        popups->HideAnyPopup();
        Frames(60);
        open();
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        Frames(90);
        krvo::BasePopup* popup = popups->GetLastPopup();
        // Null when no popup is open or it has no PopupView child. The callers assert on it before
        // they look up widgets.
        return popup != nullptr ? popup->Object().FindChild("PopupView") : nullptr;
    }
    void Frames(int count) {
        int n = 0;
        // Ends on the first poll past the count, so Frames(90) takes 91. A timeout fails the test
        // but returns to the caller, which goes on.
        ASSERT_TRUE(RunUntil([&] { return ++n > count; }));
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        // Turns upward screen y into a picture row from the top. For a height of 720 and a centre
        // at 360, an offset of 20 reads row 340, which is higher on the screen.
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight) {
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                // Judged by red alone with a limit of 120, which suits dark text on the light
                // panel. The box is twice the half sizes: 80 by 12 gives 160 x 24 = 3840 pixels,
                // of which the name checks want more than 30.
                ink += At(shot, object, dx, dy).r < 120 ? 1 : 0;
            }
        }
        return ink;
    }
    // Reads 70 left of and 20 above the centre, beside the label, so a button narrower than 140 or
    // lower than 40 would be missed. The text in what tells the buttons apart, since failures are
    // reported from these shared lines.
    static void ExpectGreenButton(const platform::Texture& shot, engine::SceneObject& button,
                                  const char* what) {
        const platform::Rgba green = At(shot, button, -70, 20);
        EXPECT_GT(green.g, 130) << what;
        EXPECT_LT(green.r, 90) << what;
    }
    // Something other than the light panel: the avatar's picture or skin.
    static void ExpectAvatar(const platform::Texture& shot, engine::SceneObject& avatar) {
        const platform::Rgba p = At(shot, avatar, 0, -30);
        // It fails only if all three channels are above 230. A pixel of 255, 240, 100 passes,
        // because one darker channel already shows that something covers the panel.
        EXPECT_FALSE(p.r > 230 && p.g > 230 && p.b > 230) << "no avatar drawn";
    }
};

TEST_F(SocialWindow, TheProfilesTheFriendCardAndTheAdminPopupAreDrawn) {
    engine::SceneObject* view = ShowAndSettle(
        [] {
            // The same call serves both profiles: with the player's own id the full profile popup
            // is expected, with another account's id further down the small one.
            krvo::ProfileHelper::ViewProfile(krvo::AccountManager::Instance().MyAccount.Id(), true,
                                             true);
        },
        krvo::ProfilePopup::PROFILE_POPUP);
    ASSERT_NE(view, nullptr);
    platform::Texture shot = Shot("profile");
    EXPECT_GT(Ink(shot, *view->FindChild("Name"), 80, 12), 30) << "the name";
    ExpectAvatar(shot, *view->FindChild("AvatarBox"));
    ExpectGreenButton(shot, *view->FindChild("BorderButton"), "border button");
    EXPECT_GT(Ink(shot, *view->FindChild("InfoPlayerBox/WinBoxCaption"), 40, 10), 10);

    // A real account in the server's store, so that its profile can be looked up by id. The
    // accented name also puts letters beyond ASCII through the text drawing.
    const std::string other =
        web->Store().CreateAccount(std::nullopt, std::nullopt, "", "Người chơi").id;
    view = ShowAndSettle([&] { krvo::ProfileHelper::ViewProfile(other, true, true); },
                         krvo::MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("mini_profile");
    EXPECT_GT(Ink(shot, *view->FindChild("Name"), 80, 12), 30);
    ExpectGreenButton(shot, *view->FindChild("AddFriendButton"), "add friend");
    ExpectGreenButton(shot, *view->FindChild("ReportButton"), "report");

    // The friend is built by hand and not taken from a friend list. Setting isOnline is what makes
    // the green mark checked below appear.
    krvo::Friend f;
    f.id = other;
    f.who = "Người chơi";
    f.isOnline = true;
    view = ShowAndSettle([&] { krvo::FriendProfilePopup::ShowPopup(f); },
                         krvo::FriendProfilePopup::NAME_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("friend_card");
    EXPECT_GT(Ink(shot, *view->FindChild("Name"), 80, 12), 30);
    // Read at the very centre, as the mark carries no label that could be hit instead.
    const platform::Rgba online = At(shot, *view->FindChild("Online"));
    EXPECT_GT(online.g, 150) << "the online mark";
    EXPECT_LT(online.r, 100);
    ExpectGreenButton(shot, *view->FindChild("DeleteButton"), "remove");

    // The admin popup gets its account from the caller, so the id and the name are enough for what
    // is checked here.
    krvo::Account account;
    account.id = other;
    account.name = "Người chơi";
    view = ShowAndSettle([&] { krvo::AdminPanelPopup::ShowPopup(account); },
                         krvo::AdminPanelPopup::NAME_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("admin_panel");
    EXPECT_GT(Ink(shot, *view->FindChild("Id"), 120, 12), 30) << "the id";
    ExpectGreenButton(shot, *view->FindChild("CopyButton"), "copy");
}

TEST_F(SocialWindow, TheOwnBordersTheAvatarAndTheNoticesAreDrawn) {
    const std::string me = krvo::AccountManager::Instance().MyAccount.Id();
    // Adds border_1 to border_4 on the server before the popup opens and asks for the list.
    // border_0 isn't added, yet it is expected in the list below as the normal one.
    for (int i = 1; i < 5; ++i) {
        devserver::OwnedBorders::Add(web->Store(), me, "border_" + std::to_string(i), "RARE");
    }
    engine::SceneObject* view = ShowAndSettle([] { krvo::OwnerBorderPopup::ShowPopup(); },
                                              krvo::OwnerBorderPopup::NAME_POPUP);
    ASSERT_NE(view, nullptr);
    // The popup is active before its borders have loaded. border_4 is the last one added, so its
    // entry is the sign that the list has been filled; the polls after it leave time for drawing.
    ASSERT_TRUE(RunUntil([&] { return view->FindChild("List/border_4") != nullptr; }));
    Frames(10);
    platform::Texture shot = Shot("owner_borders");
    // Up and to the left of the entry's centre, where the background shows beside the border's
    // picture.
    const platform::Rgba rare = At(shot, *view->FindChild("List/border_1"), -40, 40);
    EXPECT_GT(rare.b, 180) << "a rare border's blue background";
    EXPECT_LT(rare.r, 90);
    const platform::Rgba normal = At(shot, *view->FindChild("List/border_0"), -40, 40);
    // Grey is tested by closeness, not brightness: red and blue may differ by at most 40. The rare
    // colour can't pass, as its blue is above 180 and its red below 90, a gap of more than 90.
    EXPECT_NEAR(normal.r, normal.b, 40) << "the first border's grey background";
    EXPECT_GT(Ink(shot, *view->FindChild("PaginationBox/Status"), 30, 12), 10) << "1/1";
    ExpectGreenButton(shot, *view->FindChild("StoreButton"), "store");
    ExpectAvatar(shot, *view->FindChild("AvatarBox"));

    view = ShowAndSettle([] { krvo::AvatarOwnerPopup::ShowPopup(); },
                         krvo::AvatarOwnerPopup::NAME_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("avatar_owner");
    ExpectAvatar(shot, *view->FindChild("AvatarBox"));
    EXPECT_GT(Ink(shot, *view->FindChild("Price"), 40, 12), 10) << "the price";
    // Slightly below the centre of the icon. Blue alone is checked, so this shows a bluish or
    // light pixel there and leaves the gem's shape open.
    const platform::Rgba gem = At(shot, *view->FindChild("GemIcon"), 0, -4);
    EXPECT_GT(gem.b, 150) << "the gem icon";
    ExpectGreenButton(shot, *view->FindChild("ChangeButton"), "change");

    // The notice is opened without arguments, so the name and avatar it shows have to come from
    // the app's own state and not from this test.
    view =
        ShowAndSettle([] { krvo::LevelUpPopup::ShowPopup(); }, krvo::LevelUpPopup::LEVEL_UP_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("level_up");
    ExpectAvatar(shot, *view->FindChild("AvatarBox"));
    EXPECT_GT(Ink(shot, *view->FindChild("Name"), 80, 12), 30);

    view = ShowAndSettle([] { krvo::VipPopup::ShowPopup(); }, krvo::VipPopup::VIP_POPUP);
    ASSERT_NE(view, nullptr);
    shot = Shot("vip");
    // The avatar is the one thing probed in this notice; its texts are left to the saved picture.
    ExpectAvatar(shot, *view->FindChild("AvatarBox"));
}

TEST_F(SocialWindow, TheTransferScreenShowsTheOldAccountAndTheRegisterBox) {
    // The transfer view needs a canvas to be drawn in. Anchors from 0 to 1 with both offsets at
    // zero stretch it over the whole parent area, and the sorting order of 5 is meant to put it
    // above the home scene.
    engine::RectTransform& rect = engine::CreateUiObject("TransferCanvas");
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.Object().AddComponent<engine::Canvas>().SetSortingOrder(5);
    krvo::TransferView* transfer = krvo::TransferView::Place(rect.Object());
    ASSERT_NE(transfer, nullptr);
    // Stands for an account from before the transfer and exists in this test alone; the server's
    // store doesn't know it.
    krvo::AccountManagerGS::Account old;
    old.id = "old-1";
    old.name = "Tài khoản cũ";
    old.chip = 123456;
    // The data goes in before the wait, so the name and avatar have time to be laid out and drawn
    // before the capture.
    transfer->SetData(old, {}, {});
    Frames(60);
    const platform::Texture shot = Shot("transfer");
    engine::SceneObject& panel = *transfer->Object().FindChild("Panel");
    EXPECT_GT(Ink(shot, *panel.FindChild("TransferInfoBox/Name"), 80, 12), 30) << "old name";
    ExpectAvatar(shot, *panel.FindChild("TransferInfoBox/AvatarBox"));
    for (const char* field : {"UserNameInput", "PassInput", "ConfimPassInput"}) {
        // The form is checked field by field at 150 right of the centre, in the blank part of the
        // input, where red above 245 means white and not just a light panel.
        const platform::Rgba white =
            At(shot, *panel.FindChild(std::string("TransferRegisterBox/") + field), 150, 0);
        EXPECT_GT(white.r, 245) << field;
    }
    ExpectGreenButton(shot, *panel.FindChild("TransferRegisterBox/RegisterButton"), "register");
    // 320 above the panel's centre, near its upper end, so the panel must reach at least that far
    // up.
    const platform::Rgba back = At(shot, *transfer->Object().FindChild("Panel"), 0, 320);
    EXPECT_GT(back.r, 230) << "the light panel";
}

}  // namespace
}  // namespace windowtest
