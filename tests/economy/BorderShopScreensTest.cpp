// The border store through the whole app against both local backends: pages by screen shape,
// colours and titles by type, the buy and its refusals, wearing a border and the new-border
// badge of home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/BorderCatalogue.h"
#include "devserver/webservice/OwnedBorders.h"
#include "economy/AvatarBorderStoreBox.h"
#include "economy/AvatarBorderStoreItem.h"
#include "economy/BorderDetailPopup.h"
#include "economy/BorderService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichText.h"
#include "screens/ScreenWorld.h"

namespace {

using devserver::BorderCatalogue;
using devserver::Json;
using krvo::AvatarBorderStoreBox;
using krvo::AvatarBorderStoreItem;
using krvo::BorderDetailPopup;
using krvo::BorderService;

// Drives the store by taps and compares three places: the widgets, the client's account and the
// backend's store. The recorded frames add a fourth view, showing whether a buy was really
// requested or was stopped in the client.
class BorderShopScreens : public screentest::ScreenWorld {
protected:
    // Set in the constructor so that it holds before SetUp starts the app; Sent relies on the
    // recorded frames.
    BorderShopScreens() { recordFrames = true; }
    void TearDown() override {
        ScreenWorld::TearDown();
        // The resolution is global state, so a shape set by one test would otherwise carry over
        // into the next one's page size.
        engine::Screen::Reset();
    }

    static krvo::Account& Me() { return krvo::AccountManager::Instance().MyAccount; }
    devserver::WebServiceStore& Store() { return web->Store(); }
    int64_t ServerGems() { return Store().AccountById(MyId())->gems; }
    // Both sides at once: the backend's balance and the copy the client holds.
    void SetGems(int64_t server, int64_t client) {
        Store().Db().Exec("UPDATE accounts SET gems = " + std::to_string(server) + " WHERE id = '" +
                          MyId() + "'");
        // Passing two different values makes the sides disagree on purpose, which lets a test
        // choose whether the client or the backend refuses a buy.
        Me().gem = client;
    }
    bool Owns(const std::string& id) {
        return devserver::OwnedBorders::Get(Store(), MyId()).contains(id);
    }
    // Counts frames since the last ClearReceived, or since recording began if a test never clears.
    size_t Sent(const std::string& eventKey) {
        size_t count = 0;
        for (const auto& frame : web->Received())
            count += frame.eventKey == eventKey ? 1 : 0;
        return count;
    }
    // The id must be in the catalogue, as the result of Find is dereferenced unchecked. Reading
    // the price here keeps the tests valid when the catalogue's prices change.
    static int64_t Price(const std::string& id) { return (*BorderCatalogue::Find(id))["gem"]; }
    static size_t ForSale() {
        size_t count = 0;
        for (const Json& border : BorderCatalogue::Borders())
            count += border["isSell"].get<bool>() ? 1 : 0;
        return count;
    }

    // The store scene with its first page in.
    AvatarBorderStoreBox* OpenStore() {
        Controller().GotoStore();
        EXPECT_TRUE(RunUntil([] { return Scene() == "BorderShop"; }));
        AvatarBorderStoreBox* box = nullptr;
        // The box is looked up again on every pass, because it may not exist yet when the scene's
        // name changes, and it has no items until the first page arrives.
        EXPECT_TRUE(RunUntil([&] {
            box = engine::FindObjectOfType<AvatarBorderStoreBox>();
            return box != nullptr && box->ItemCount() > 0;
        }));
        Settle();
        return box;
    }
    // The list names each item's object after its border's id, so an item is reachable by path
    // only while its page is shown.
    static std::string ItemPath(const std::string& id) {
        return "BorderShop/AvatarBorderStoreBox/List/" + id;
    }
    static AvatarBorderStoreItem* Item(const std::string& id) {
        engine::SceneObject* object = krvo::UiDriver::Find(ItemPath(id));
        return object ? object->GetComponent<AvatarBorderStoreItem>() : nullptr;
    }
    BorderDetailPopup* OpenDetail(const std::string& id) {
        EXPECT_TRUE(driver.Tap(ItemPath(id)));
        return dynamic_cast<BorderDetailPopup*>(Shown(BorderDetailPopup::BORDER_DETAIL_POPUP));
    }
    // Taps buy and says yes.
    void Buy(BorderDetailPopup& popup) {
        // ASSERT leaves only this helper: with no button to tap, the confirmation is not
        // attempted, but the calling test goes on.
        ASSERT_TRUE(Tap(popup, "BuyButton"));
        Confirm(true);
    }
    // Every request before it has been answered once this one's answer is in: the connection
    // serves them in order.
    void Barrier() {
        // Either callback will do, since only the order of answers matters. A test that expects no
        // request calls this before counting, so that a stray one would already have been
        // recorded.
        bool answered = false;
        BorderService::Instance().GetUserBorder([&](const auto&) { answered = true; },
                                                [&](const std::string&) { answered = true; });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
};

// 2048 by 1536 is a ratio of about 1.33 and 2340 by 1080 about 2.17. Two pages are expected at
// both sizes, so the catalogue must hold between 25 and 36 borders for sale.
TEST_F(BorderShopScreens, PagesHoldTwentyFourOnATabletShapeAndEighteenOnAPhoneShape) {
    struct Case {
        int width, height;
        int32_t limit;
    };
    const size_t total = ForSale();
    for (const Case& c : {Case{2048, 1536, 24}, Case{2340, 1080, 18}}) {
        // Set before the store opens, so that the first page is already requested with the right
        // limit.
        engine::Screen::SetResolution(c.width, c.height);
        ASSERT_EQ(AvatarBorderStoreBox::LIMIT(), c.limit) << c.width;
        AvatarBorderStoreBox* box = OpenStore();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->ItemCount(), static_cast<size_t>(c.limit)) << c.width;
        EXPECT_EQ(box->Item(0)->BorderShopData().id, "border_1");
        ASSERT_TRUE(driver.Tap("BorderShop/PaginationBox/NextButton"));
        ASSERT_TRUE(RunUntil([&] {
            // The second page holds what the first left over, for example 6 of 30 borders at a
            // limit of 24 and 12 at a limit of 18.
            return box->ItemCount() == total - static_cast<size_t>(c.limit);
        })) << c.width;
        auto* status = krvo::UiDriver::Find("BorderShop/PaginationBox/Status")
                           ->GetComponent<engine::RichText>();
        EXPECT_EQ(status->GetText(), "2/2") << c.width;
        // Going home leaves the store scene, so the next shape starts with a newly opened store on
        // its first page.
        Controller().GotoHome();
        ASSERT_TRUE(RunUntil(HomeAndConnected));
    }
}

TEST_F(BorderShopScreens, ColourAndTitleFollowTheTypeAndAnUnknownTypeKeepsTheTitle) {
    AvatarBorderStoreBox* box = OpenStore();
    ASSERT_NE(box, nullptr);
    AvatarBorderStoreItem* item = box->Item(0);
    BorderDetailPopup* popup = OpenDetail(item->BorderShopData().id);
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* type;
        size_t colour;
        const char* title;  // the one before stays for null
    };
    std::string before = T("store_view_normal_title");
    // The unknown types come right after EVENT on purpose: the title must stay EVENT's while the
    // colour falls back to index 0, the one NORMAL uses. The empty type behaves the same way.
    for (const Case& c :
         {Case{"SUPER_RARE", 2, "store_view_super_rare_title"},
          Case{"NORMAL", 0, "store_view_normal_title"}, Case{"RARE", 1, "store_view_rare_title"},
          Case{"VIP", 3, "store_view_vip_title"}, Case{"EVENT", 4, "store_view_event_title"},
          Case{"MYTHIC", 0, nullptr}, Case{"", 0, nullptr}}) {
        // A changed copy is fed to the item and the popup by hand, so one border can go through
        // all the types without touching the catalogue.
        BorderService::ShopBorder record = item->BorderShopData();
        record.borderType = c.type;
        item->SetData(record);
        EXPECT_EQ(item->Object().GetComponent<engine::Image>()->GetColor(), item->colors[c.colour])
            << c.type;
        popup->UpdateInfo(record);
        const std::string shown =
            Widget(*popup, "TypeText")->GetComponent<engine::Text>()->GetText();
        EXPECT_EQ(shown, c.title ? T(c.title) : before) << c.type;
        before = shown;
    }
}

TEST_F(BorderShopScreens, TooFewGemsShowTheNoticeAndSendNothing) {
    OpenStore();
    const int64_t price = Price("border_5");
    // The backend could pay ten times over and only the client's copy is one gem short. A refusal
    // can therefore come only from the client's own check.
    SetGems(10 * price, price - 1);
    BorderDetailPopup* popup = OpenDetail("border_5");
    ASSERT_NE(popup, nullptr);
    web->ClearReceived();
    Buy(*popup);
    EXPECT_EQ(TakeMessage(), T("message_error_not_enough_gem"));
    EXPECT_EQ(Sent("border_shop_buy"), 0u);
    EXPECT_EQ(ServerGems(), 10 * price);
    EXPECT_FALSE(Owns("border_5"));
}

TEST_F(BorderShopScreens, ABuyIsChargedOnceOwnedAndWornAndTheUseButtonShowsTheUsingMark) {
    OpenStore();
    const int64_t price = Price("border_4");
    // Seven gems more than the price, so the 7 left at the end shows one charge of the exact
    // amount.
    SetGems(price + 7, price + 7);
    BorderDetailPopup* popup = OpenDetail("border_4");
    ASSERT_NE(popup, nullptr);
    // BuyButton, UseButton and UsingObject exclude each other: not owned, owned, and marked as in
    // use.
    EXPECT_TRUE(Widget(*popup, "BuyButton")->ActiveSelf());
    EXPECT_FALSE(Widget(*popup, "UseButton")->ActiveSelf());
    EXPECT_FALSE(Widget(*popup, "UsingObject")->ActiveSelf());
    Buy(*popup);
    // Wearing the border is the last step, after the buy has been answered, so once it shows the
    // backend's charge and ownership can be checked without further waiting.
    ASSERT_TRUE(RunUntil([&] { return Me().borderId == "border_4"; }));
    EXPECT_EQ(ServerGems(), 7);
    EXPECT_TRUE(Owns("border_4"));
    EXPECT_EQ(devserver::AccountProfiles(Store().Db()).Get(MyId())["borderId"], "border_4");
    EXPECT_EQ(Sent("border_shop_buy"), 1u);
    EXPECT_TRUE(Item("border_4")->Object().FindChild("Owner")->ActiveSelf())
        << "the store item hears of the buy";
    // Shown as owned at once, before the equip's answer: the use button.
    EXPECT_FALSE(Widget(*popup, "BuyButton")->ActiveSelf());
    EXPECT_TRUE(Widget(*popup, "UseButton")->ActiveSelf());

    Settle();
    // The border is already worn, yet the popup still offers the use button; the using mark comes
    // only after this tap.
    ASSERT_TRUE(Tap(*popup, "UseButton"));
    ASSERT_TRUE(RunUntil([&] { return Widget(*popup, "UsingObject")->ActiveSelf(); }));
    EXPECT_FALSE(Widget(*popup, "BuyButton")->ActiveSelf());
    EXPECT_FALSE(Widget(*popup, "UseButton")->ActiveSelf());
}

// Calls the service directly with a record already marked as owned, a state in which the popup
// offers no buy button to tap.
TEST_F(BorderShopScreens, AnOwnedRecordIsRefusedWithoutARequest) {
    auto record = std::make_shared<BorderService::ShopBorder>();
    record->id = "border_4";
    record->isOwner = true;
    web->ClearReceived();
    std::string error;
    BorderService::Instance().BuyBorder(record, {}, [&](const std::string& e) { error = e; });
    // Compared straight after the call with no frames run between, so the refusal must be
    // delivered before BuyBorder returns.
    EXPECT_EQ(error, "store_view_is_owner");
    Barrier();
    EXPECT_EQ(Sent("border_shop_buy"), 0u);
    EXPECT_EQ(ServerGems(), 0);
    // The mark was true before the call, so this early refusal must leave it alone, unlike a
    // refusal by the backend, which clears the mark the buy has set.
    EXPECT_TRUE(record->isOwner);
}

TEST_F(BorderShopScreens, ARefusalShowsItsOwnTextAndTheBorderCanBeBoughtAgain) {
    OpenStore();
    const int64_t price = Price("border_6");
    // The backend already holds it: the page shown is older than that.
    devserver::OwnedBorders::Add(Store(), MyId(), "border_1", "NORMAL");
    SetGems(price, price);
    BorderDetailPopup* one = OpenDetail("border_1");
    ASSERT_NE(one, nullptr);
    Buy(*one);
    EXPECT_EQ(TakeMessage(), T("store_view_is_owner"));
    CloseAll();

    // The client thinks it can pay, the backend knows better.
    SetGems(price - 1, price);
    BorderDetailPopup* popup = OpenDetail("border_6");
    ASSERT_NE(popup, nullptr);
    Buy(*popup);
    // This key is the backend's; the client's own check shows message_error_not_enough_gem
    // instead, so the text tells which side refused.
    EXPECT_EQ(TakeMessage(), T("not_enough_gem"));
    // If the mark stayed set, the popup would show the use button, and the next buy would be
    // refused in the client as already owned.
    EXPECT_FALSE(popup->BorderShopData()->isOwner) << "the refused buy clears the mark";
    EXPECT_TRUE(Widget(*popup, "BuyButton")->ActiveSelf());
    SetGems(price, price);
    Buy(*popup);
    ASSERT_TRUE(RunUntil([&] { return Owns("border_6"); }));
    EXPECT_EQ(ServerGems(), 0);
    // border_1 refused, border_6 refused and border_6 bought. The count also proves that the first
    // refusal came from the backend, because the client's ownership check shows the same text
    // without sending.
    EXPECT_EQ(Sent("border_shop_buy"), 3u);
}

// The mark is first true from the login, then cleared by a store page once nothing new is left to
// own, and the badge follows when home is opened again.
TEST_F(BorderShopScreens, HomeShowsTheNewBorderBadgeUntilEveryNewBorderIsOwned) {
    ASSERT_TRUE(BorderService::Instance().HasNewShopBorder) << "the catalogue has new borders";
    engine::SceneObject* badge = krvo::UiDriver::Find("Home/StoreButton/StoreBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(badge->FindChild("Text")->GetComponent<engine::Text>()->GetText(), "1");

    // Ownership is written in the backend only, so the client learns of it through the page that
    // OpenStore loads.
    for (const Json& border : BorderCatalogue::Borders())
        if (border["isNew"].get<bool>())
            devserver::OwnedBorders::Add(Store(), MyId(), border["id"], border["borderType"]);
    OpenStore();
    EXPECT_FALSE(BorderService::Instance().HasNewShopBorder);
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil(HomeAndConnected));
    Settle();
    // Looked up again because home has been left and reopened; the earlier pointer belongs to the
    // scene that was left.
    badge = krvo::UiDriver::Find("Home/StoreButton/StoreBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(BorderShopScreens, TheOwnerButtonOpensTheOwnedBorders) {
    OpenStore();
    ASSERT_TRUE(driver.Tap("BorderShop/OwnerButton"));
    EXPECT_NE(Shown("OwnerBorderPopup"), nullptr);
}

}  // namespace
