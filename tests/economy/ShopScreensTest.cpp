// The shop, VIP and piggy-bank screens frame by frame against the real local backend: what
// they show for the service's records and the configuration, and the taps that buy and claim.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/ChipLedger.h"
#include "economy/EconomyPopupTemplates.h"
#include "economy/FirstPurchasePopup.h"
#include "economy/IAP.h"
#include "economy/SaleBoxes.h"
#include "economy/SaveMoneyPopup.h"
#include "economy/SaveMoneyWidgets.h"
#include "economy/ShopBox.h"
#include "economy/ShopPopup.h"
#include "economy/ShopTemplates.h"
#include "economy/VipView.h"
#include "foundation/AppControl.h"
#include "foundation/ChipHelper.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Services.h"
#include "ui/boxes/PercentBox.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupController.h"

namespace {

using devserver::Json;
using krvo::ShopService;

// The app controller as the boxes ask it whether the player is fully logged in.
class LoggedIn final : public krvo::AppControl {
public:
    // Every test leaves this true, so the boxes see a fully logged-in player. A test that needs
    // the other state can clear it before the boxes ask.
    bool full = true;
    [[nodiscard]] bool IsFullLoggedIn() const override { return full; }
    [[nodiscard]] bool IsLoaddingScene() const override { return false; }
    void EndLoadScene() override {}
    void GotoHome() override {}
    void Logout() override {}
    void ShowMessageOffLine() override {}
    // Nothing the shop's boxes call.
    [[nodiscard]] krvo::AppData& AppData() override { return data; }
    void SaveAppData() override {}
    void SetSaveEnergyMode(bool) override {}
    void StartGame() override {}
    void GotoConfig() override {}
    void Login() override {}
    void TLoginSystem() override {}
    void TLoginFacebook(std::function<void(const std::string&)>) override {}
    void TLoginUserName(const std::string&, const std::string&, std::function<void()>,
                        ErrorCodeCallback) override {}
    void TLink(const std::string&, const std::string&) override {}
    void TLinkFacebook(ErrorCodeCallback, std::function<void()>) override {}
    void ProcessAfterSetupNewPlayer() override {}
    void LogoutByDeletedAccount() override {}
    void ChangeLanguage(int32_t) override {}
    void GoBackSceneAfterChangeLanguage() override {}
    void ShowErrorMessage(const std::string&) override {}
    void ShowNotUseInGame() override {}
    void ShowRewarded(std::function<void(bool)>) override {}
    void GotoScene(std::string_view) override {}
    void GotoFriend(int32_t) override {}
    [[nodiscard]] bool IsInitService() const override { return true; }
    [[nodiscard]] int32_t TakeVariantHome() override { return -1; }

    krvo::AppData data;

protected:
    // Registers this component as the current controller, so a test only has to add it to a scene
    // object to put it in place.
    void OnCreate() override { SetCurrent(this); }
};

std::string TextOf(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = root.FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string("<none>");
}

// Reads the object's own active flag, not that of its parents. A missing object counts as a
// failure as well as false, so EXPECT_FALSE(Shown(...)) cannot pass on a mistyped path.
bool Shown(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = root.FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr && object->ActiveSelf();
}

// Runs each test signed in against the local backend, with a local store and the popup templates
// in place. Tests that need the shop's own data call Login() first; the others only load the
// configuration, or need neither.
class ShopScreens : public backendtest::SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        auto local =
            std::make_unique<platform::LocalStore>(testing_support::TestStoreKeys().privatePem);
        // The raw pointer has to be taken before the move on the next line, which leaves the
        // unique_ptr empty. Ownership goes to Services.
        store = local.get();
        platform::Services::SetStore(std::move(local));
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterEconomyPopupTemplates();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the store goes first, while the base fixture is still up.
        platform::Services::SetStore(nullptr);
        SignedInTest::TearDown();
    }

    // Brings the shop to a usable state: configuration, purchase component, purchase events, then
    // the service's data. A failed ASSERT in here leaves only this helper, not the test that
    // called it.
    void Login() {
        ASSERT_TRUE(LoadConfig());
        engine::CreateObject("KRVO_IAP").AddComponent<krvo::KRVO_IAP>();
        Shop().AddEventIAP();
        // Stays empty until the callback runs, so the wait below ends on any reply, true or false,
        // and not on a default value.
        std::optional<bool> loaded;
        Shop().InitService([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(Pump([&] { return loaded.has_value(); }));
        ASSERT_TRUE(Pump([] { return krvo::KRVO_IAP::GetInstance()->IsInitialized(); }));
    }
    static ShopService& Shop() { return ShopService::Instance(); }
    // Advances the engine by n steps of dt seconds. At the default rate 30 frames are half a
    // second and 60 are one second, which is how the waits in the tests are to be read.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            engineLoop->Step(dt);
    }
    // Takes the popup from the controller as the last one opened, then runs half a second of
    // frames so that its content is built and settled before a test looks at it.
    krvo::BasePopup& OpenShop(int tab) {
        krvo::ShopPopup::ShowPopup(tab);
        krvo::BasePopup* popup = krvo::PopupController::Instance()->GetLastPopup();
        EXPECT_NE(popup, nullptr);
        Frames(30);
        return *popup;
    }
    // Fills only the fields these tests look at. The product id is derived from the pack id, so
    // "A" becomes "krvo.A".
    static krvo::Shop Pack(const char* id, int64_t chips, bool available) {
        krvo::Shop shop;
        shop.id = id;
        shop.current_chip = chips;
        shop.available = available;
        shop.androidProductId = std::string("krvo.") + id;
        return shop;
    }
    // The pack id is both the key of the entry and a field of its data. A remain of 0 stands for a
    // sale-off that has run out, and percent is a fraction, so 0.125 means 12.5%.
    static std::pair<std::string, ShopService::SaleOffData> Sale(const char* id, int64_t remain,
                                                                 float percent) {
        return {id, {id, remain, percent}};
    }

    platform::LocalStore* store = nullptr;
};

// The packs are put straight into the service after Login(), replacing the ones the backend sent,
// so the order, availability and sale-offs are fully known here.
TEST_F(ShopScreens, PackItemsShowInReverseOrderWithTheirPicturesAndSaleOffs) {
    Login();
    Shop().Shops = {Pack("A", 1'000'000, true), Pack("B", 2'000'000, false),
                    Pack("C", 100'000, true)};
    // A has a running sale-off. C has one with no time left, so C must look like a pack with no
    // sale-off at all.
    Shop().sales.entries = {Sale("A", 60'000, 0.125f), Sale("C", 0, 0.375f)};
    krvo::BasePopup& popup = OpenShop(krvo::ShopPopup::CHIP_INDEX);
    auto* box =
        popup.Object().FindChild("PopupView/Tabs/ChipContent")->GetComponent<krvo::ShopBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Items().size(), 3u);
    engine::SceneObject* row = popup.Object().FindChild("PopupView/Tabs/ChipContent/Contain");
    // Sibling 0 is the last pack of the list. C is third in the list but expects picture 1,
    // because the hidden B uses up no number between A's 0 and C's 1.
    const struct {
        size_t sibling;
        const char* id;
        bool shown;
        const char* sprite;
    } order[] = {{0, "C", true, "Shop/Chip/1"},
                 {1, "B", false, "Shop/Chip/2"},
                 {2, "A", true, "Shop/Chip/0"}};
    for (const auto& o : order) {
        SCOPED_TRACE(o.id);
        auto* item = row->Children()[o.sibling]->GetComponent<krvo::ShopPopupItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shopData().id, o.id);
        EXPECT_EQ(item->Object().ActiveSelf(), o.shown);
        // A hidden item's picture does not matter, so the one listed for B is never compared.
        if (o.shown) {
            EXPECT_EQ(item->Sprite(), o.sprite);
        }
    }
    engine::SceneObject& a = *row->Children()[2];
    // The bonus is added to the pack: 1,000,000 x 1.125 = 1,125,000. The amount before the bonus
    // moves to OldAmount.
    EXPECT_EQ(TextOf(a, "ChipText"), krvo::ChipHelper::FormatChip(1'125'000));
    // A tie rounds to the even number: 12.5 gives 12 here, and 37.5 gives 38 at the end of the
    // test. Both fractions are exact in binary, so these are true ties. The SaleOffBoxItem badge
    // keeps the decimal and shows 12.5%.
    EXPECT_EQ(TextOf(a, "SaleOffText"), "+12%");
    EXPECT_TRUE(Shown(a, "OldAmount"));
    EXPECT_EQ(TextOf(a, "OldAmount/OldChipText"), krvo::ChipHelper::FormatChip(1'000'000));
    EXPECT_TRUE(Shown(a, "SaleOffBoxItem"));
    EXPECT_EQ(TextOf(a, "SaleOffBoxItem/Percent"), "12.5%");
    engine::SceneObject& c = *row->Children()[0];
    EXPECT_EQ(TextOf(c, "ChipText"), krvo::ChipHelper::FormatChip(100'000)) << "run out";
    // The bonus text stays in place and reads zero, while the old amount and the badge are hidden.
    EXPECT_EQ(TextOf(c, "SaleOffText"), "+0%");
    EXPECT_FALSE(Shown(c, "OldAmount"));
    EXPECT_FALSE(Shown(c, "SaleOffBoxItem"));

    // The same item under a running 0.375 sale-off.
    Shop().sales.entries = {Sale("C", 5'000, 0.375f)};
    // Giving the item its own data again makes it read the sale-off anew, without reopening the
    // popup.
    auto* cItem = c.GetComponent<krvo::ShopPopupItem>();
    cItem->UpdateData(cItem->shopData(), 1);
    EXPECT_EQ(TextOf(c, "SaleOffText"), "+38%");
}

// The gem tab follows the same rule as the chip tab: 500 x 1.1 = 550, with 500 as the old amount.
TEST_F(ShopScreens, AGemPackUnderASaleOffShowsTheBonusAndTheOldAmount) {
    Login();
    ShopService::GemShop gem;
    gem.id = "G";
    gem.gem = 500;
    gem.available = true;
    Shop().GemShops = {gem};
    Shop().sales.entries = {Sale("G", 60'000, 0.1f)};
    krvo::BasePopup& popup = OpenShop(krvo::ShopPopup::GEM_INDEX);
    engine::SceneObject* row = popup.Object().FindChild("PopupView/Tabs/GemContent/Contain");
    engine::SceneObject& item = *row->Children()[0];
    EXPECT_EQ(TextOf(item, "GemText"), krvo::ChipHelper::FormatGem(550));
    // The old gem amount is expected in the chip format, unlike the new amount above it.
    EXPECT_EQ(TextOf(item, "OldAmount/OldGemText"), krvo::ChipHelper::FormatChip(500));
    // Gem items have no such text at all. The lookup is made directly because TextOf would fail
    // the test on a missing object.
    EXPECT_EQ(item.FindChild("SaleOffText"), nullptr);
}

// Follows one purchase from the tap to the credited balance, and checks the button lock by time on
// the way.
TEST_F(ShopScreens, ATapBuysThePackAndLocksEveryBuyButtonForASecond) {
    Login();
    int64_t before = MyChips();
    // The outer vector counts the events, and each optional tells a purchase with packages from an
    // event raised with a null list. The packages are copied, so the checks do not depend on the
    // pointer after the handler returns.
    std::vector<std::optional<std::vector<krvo::PackageData>>> results;
    auto s = Shop().BuyCompleteHandler.Subscribe([&](const std::vector<krvo::PackageData>* p) {
        results.push_back(p ? std::optional(*p) : std::nullopt);
    });
    krvo::BasePopup& popup = OpenShop(krvo::ShopPopup::CHIP_INDEX);
    auto* box =
        popup.Object().FindChild("PopupView/Tabs/ChipContent")->GetComponent<krvo::ShopBox>();
    // These are the packs the backend configuration delivers, since this test does not replace
    // them.
    ASSERT_EQ(box->Items().size(), 5u);
    // The pack is found by its id, because its place in the row depends on the order of the list.
    krvo::ShopPopupItem* pack = nullptr;
    for (const auto& item : box->Items())
        if (item->shopData().id == "chip_1")
            pack = item.Get();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(TextOf(pack->Object(), "BuyButton/Text"), "$0.99");
    pack->BuyButton()->OnClick.Raise();
    // One tap locks every pack and not just the tapped one, so a second purchase cannot be started
    // from a neighbouring button.
    for (const auto& item : box->Items())
        EXPECT_FALSE(item->BuyButton()->Interactable());
    Frames(50);  // 0.83 s
    for (const auto& item : box->Items())
        EXPECT_FALSE(item->BuyButton()->Interactable()) << "still locked before a second";
    // Together with the 50 frames before, this makes 65 frames or about 1.08 s, just past the
    // one-second lock.
    Frames(15);
    for (const auto& item : box->Items())
        EXPECT_TRUE(item->BuyButton()->Interactable());
    ASSERT_TRUE(Pump([&] { return !results.empty(); }));
    ASSERT_TRUE(results[0].has_value());
    EXPECT_EQ((*results[0])[0].value, 100'000);
    // The balance must grow by exactly what the event reported, so the package shown and the chips
    // credited agree.
    EXPECT_EQ(MyChips(), before + 100'000);
}

// The popup picks the available chip pack with a running sale-off, or else the first available
// pack at its plain amount.
TEST_F(ShopScreens, TheFirstPurchaseOfferShowsTheBestChipSaleOffElseTheFirstPackAtNoBonus) {
    Login();
    // A comes first but is not available, so the fallback has to pass over it and land on B.
    Shop().Shops = {Pack("A", 1'000'000, false), Pack("B", 200'000, true),
                    Pack("C", 1'000'000, true)};
    // In the second case C gives 1,000,000 x 1.15 = 1,150,000. In the third, G matches no chip
    // pack, so even its 50% must not affect the choice.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, ShopService::SaleOffData>> sales;
        const char* pack;
        int64_t chips;
    } cases[] = {{"no sale-off", {}, "B", 200'000},
                 {"a chip sale-off", {Sale("C", 60'000, 0.15f)}, "C", 1'150'000},
                 {"a gem sale-off only", {Sale("G", 60'000, 0.5f)}, "B", 200'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shop().sales.entries = c.sales;
        krvo::FirstPurchasePopup* popup = krvo::FirstPurchasePopup::ShowPopup();
        ASSERT_NE(popup, nullptr);
        Frames(30);
        ASSERT_TRUE(popup->DataShop().has_value());
        EXPECT_EQ(popup->DataShop()->id, c.pack);
        auto* chips = popup->Object().FindChild("PopupView/ChipBox")->GetComponent<krvo::ChipBox>();
        EXPECT_EQ(chips->Chip(), c.chips);
        // The popup is closed and given a second of frames, so the next case opens a new one under
        // the new sale-offs.
        krvo::PopupController::Instance()->HideAnyPopup();
        Frames(60);
    }
}

// Covers the boxes outside the shop popup: they react to the service's events, with no reopening.
TEST_F(ShopScreens, TheSaleBoxesFollowTheBestRunningSaleOffAndTheFirstBoxHidesOncePaid) {
    Login();
    // The controller is set up before the boxes, as they ask it about the login and its
    // ConnectHandler is raised at the end.
    auto& control = engine::CreateObject("Controller").AddComponent<LoggedIn>();
    // chip_2 has the higher percentage but no time left, so the best running sale-off is chip_1's
    // 20%.
    Shop().sales.entries = {Sale("chip_1", 1500, 0.2f), Sale("chip_2", 0, 0.6f)};
    krvo::SaleOffBox* saleOff =
        engine::Instantiate(*engine::Resources::Load(krvo::ShopTemplates::SALE_OFF_BOX))
            .GetComponent<krvo::SaleOffBox>();
    krvo::FirstBox* first =
        engine::Instantiate(*engine::Resources::Load(krvo::ShopTemplates::FIRST_BOX))
            .GetComponent<krvo::FirstBox>();
    auto badge = [](const char* path) {
        return engine::Instantiate(*engine::Resources::Load(path)).GetComponent<krvo::SaleBox>();
    };
    krvo::SaleBox* chipBadge = badge(krvo::ShopTemplates::SALE_BOX_CHIP);
    krvo::SaleBox* gemBadge = badge(krvo::ShopTemplates::SALE_BOX_GEM);
    Frames(3);
    EXPECT_TRUE(Shown(saleOff->Object(), "Root"));
    EXPECT_EQ(TextOf(saleOff->Object(), "Root/Percent"), "20%");
    EXPECT_TRUE(Shown(chipBadge->Object(), "Root"));
    EXPECT_EQ(TextOf(chipBadge->Object(), "Root/Text"), "20%");
    EXPECT_FALSE(Shown(gemBadge->Object(), "Root")) << "no gem pack on sale";
    EXPECT_TRUE(Shown(first->Object(), "OpenButton"));
    // The 1500 left on chip_1 is used up by two updates. No frame runs before the checks below, so
    // the boxes must hide through the service's update itself.
    Shop().UpdateService();
    Shop().UpdateService();  // the only running sale-off ends
    EXPECT_FALSE(Shown(saleOff->Object(), "Root"));
    EXPECT_FALSE(Shown(chipBadge->Object(), "Root"));

    // The flag is set before the event, so a box that reads the account in its handler already
    // finds the player paid. The null list shows that the box needs no package data.
    krvo::AccountManager::Instance().MyAccount.paidUser = true;
    Shop().BuyCompleteHandler.Raise(nullptr);
    EXPECT_FALSE(Shown(first->Object(), "OpenButton"));
    // A new connection must not bring the offer back for a player who has paid.
    control.ConnectHandler.Raise(krvo::ConnectType::Connected);
    EXPECT_FALSE(Shown(first->Object(), "OpenButton")) << "after the next login too";
}

// Pages count from 0, so page 1 is vip_2. The scene is rebuilt for each case from a Vip record set
// by hand.
TEST_F(ShopScreens, TheVipSceneOpensOnTheFirstWaitingRewardAndShowsTheProgress) {
    Json levels = Json::array();
    // Gives five levels, vip_1 to vip_5, each with one chip package. The configuration has to be
    // stored before LoadConfig() reads it.
    for (int i = 1; i <= 5; ++i)
        levels.push_back({{"id", "vip_" + std::to_string(i)},
                          {"vipLevel", i},
                          {"full", i * 1000},
                          {"purchaseBonus", 0.1},
                          {"packages", Json::array({{{"value", 1000 * i}, {"type", "CHIP"}}})}});
    server->Store().SetConfig("vipConfig", Json{{"vipBonus", levels}}.dump());
    ASSERT_TRUE(LoadConfig());
    // With vip_1 claimed at level 3, vip_2 is the first reward waiting, so page 1 opens. Without
    // VIP the first page shows locked. At the top level with everything claimed the last page
    // opens, and Max replaces the progress bar.
    const struct {
        const char* what;
        int32_t level;
        std::vector<std::string> claimed;
        int32_t page;
        bool locked, claim, progress;
    } cases[] = {
        {"level 3, level 2 waiting", 3, {"vip_1"}, 1, false, true, true},
        {"level 3, levels 1 and 2 claimed", 3, {"vip_1", "vip_2"}, 2, false, true, true},
        {"no VIP", 0, {}, 0, true, false, true},
        {"the top level", 5, {"vip_1", "vip_2", "vip_3", "vip_4", "vip_5"}, 4, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        krvo::VipService::Vip vip;
        vip.vipLevel = c.level;
        vip.min = 1000;
        vip.max = 5000;
        vip.currentVipPoint = 3000;
        for (const auto& id : c.claimed)
            vip.claimeds.entries.emplace_back(id, true);
        // The record must be in the service before the scene is built, as the view picks its
        // opening page from it.
        krvo::VipService::Instance().VipData = vip;
        engine::SceneObject& root = engine::CreateUiObject("VIP").Object();
        krvo::ShopTemplates::BuildVipScene(root);
        Frames(30);
        auto* view = root.GetComponent<krvo::VipView>();
        EXPECT_EQ(view->VipLevelIndex(), c.page);
        EXPECT_EQ(Shown(root, "Card/Content/Locked"), c.locked);
        EXPECT_EQ(Shown(root, "Card/Content/ClaimButton"), c.claim);
        EXPECT_EQ(Shown(root, "VipPercentBox"), c.progress);
        EXPECT_EQ(Shown(root, "Max"), !c.progress);
        if (c.level == 3) {
            EXPECT_EQ(TextOf(root, "VipPercentBox/Content"), "3000 pt / 5000 pt");
            // Progress counts from min, not from 0: (3000 - 1000) / (5000 - 1000) = 50%. Dividing
            // 3000 by 5000 would give 60%.
            EXPECT_EQ(TextOf(root, "VipPercentBox/Percent"), "50%");
            EXPECT_EQ(TextOf(root, "VipPercentBox/Next"), "VIP4");
            EXPECT_FLOAT_EQ(
                root.FindChild("VipPercentBox/Fill")->GetComponent<engine::Image>()->FillAmount(),
                0.5f);
        }
        engine::Destroy(root);
        Frames(1);
    }
}

// Needs no login or configuration: badge levels and point ranges are passed in directly, including
// ones outside the normal span.
TEST_F(ShopScreens, VipBadgesAndBarsNeverIndexOrDivideOutOfRange) {
    engine::SceneObject& holder = engine::CreateUiObject("Holder").Object();
    engine::SceneObject& badge =
        engine::Instantiate(*engine::Resources::Load(krvo::ShopTemplates::VIP_BOX), &holder);
    auto* box = badge.GetComponentInChildren<krvo::VipBox>();
    const struct {
        int32_t level;
        bool vip;
        const char* text;
    } badges[] = {{0, false, nullptr}, {4, true, "VIP 4"}, {99, true, "VIP 99"}};
    for (const auto& b : badges) {
        SCOPED_TRACE(b.level);
        box->SetData(b.level);
        EXPECT_EQ(Shown(box->Object(), "NoVip"), !b.vip);
        EXPECT_EQ(Shown(box->Object(), "HasVip"), b.vip);
        if (b.text) {
            EXPECT_EQ(TextOf(box->Object(), "HasVip/Text"), b.text);
        }
    }
    // The last case of the loop left the badge at level 99. The text keeps the real number while
    // the picture stops at 10.
    auto* icon = box->Object().FindChild("HasVip/Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->Sprite(), "Vip/10") << "above the last icon, the last";
    box->SetData(4);
    EXPECT_EQ(icon->Sprite(), "Vip/4");

    // An empty range (5000 to 5000) would divide by zero, and a reversed one (6000 to 5000) would
    // give -500 / -1000 = 0.5. Both count as full instead.
    const struct {
        int64_t min, max, current;
        float fraction;
    } bars[] = {{1000, 5000, 3000, 0.5f}, {5000, 5000, 5000, 1.0f}, {6000, 5000, 5500, 1.0f}};
    for (const auto& b : bars) {
        krvo::VipService::Vip vip;
        vip.min = b.min;
        vip.max = b.max;
        vip.currentVipPoint = b.current;
        EXPECT_FLOAT_EQ(krvo::VipPercentBox::Fraction(vip), b.fraction) << b.min << "/" << b.max;
    }
}

TEST_F(ShopScreens, ThePiggyBankShowsItsFillMarkerAndButtonsFromTheConfiguration) {
    // maxes holds the capacity per level, starting with level 1. levelUps is indexed by the
    // current level for the next step's price: 200 at level 1, 500 at level 2. It must be stored
    // before Login(), which loads it.
    server->Store().SetConfig("saveMoneyConfig", Json{{"maxes", {1'000'000, 5'000'000}},
                                                      {"levelUps", {0, 200, 500}},
                                                      {"androidProductId", "krvo.piggy"},
                                                      {"vipPoint", 100}}
                                                     .dump());
    Login();
    // The percentage is measured against the first capacity, the bar against the current one. At
    // level 2, 1,200,000 chips are 120% of 1,000,000 but fill 1,200,000 / 5,000,000 = 0.24, with
    // the marker at 1,000,000 / 5,000,000 = 0.2. For 3,000 chips the popup rounds 0.3% to 0%,
    // while the bars show 1%.
    const struct {
        const char* what;
        int32_t level;
        int64_t current;
        const char* popupPercent;
        const char* barPercent;
        int64_t max;
        float marker;  // share of the bar's width
        float fill;
        bool levelUp, canClaim, pulse;
        int64_t nextGems;
    } cases[] = {
        {"level 1 at 75%", 1, 750'000, "75%", "75%", 1'000'000, 1.0f, 0.75f, true, false, false,
         200},
        {"level 2 at 120%", 2, 1'200'000, "120%", "120%", 5'000'000, 0.2f, 0.24f, false, true, true,
         500},
        {"0.3% of the threshold", 1, 3'000, "0%", "1%", 1'000'000, 1.0f, 0.003f, true, false, false,
         200},
    };
    auto& bank = krvo::SaveMoneyService::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bank.SaveMoneyData = krvo::SaveMoneyService::SaveMoney{c.current, c.level};
        EXPECT_EQ(bank.GetChipMax(), c.max);
        EXPECT_EQ(bank.CanClaim(), c.canClaim);
        EXPECT_EQ(bank.GetGemUnlockNextVersion(), c.nextGems);
        krvo::SaveMoneyPopup* popup = krvo::SaveMoneyPopup::ShowPopup();
        ASSERT_NE(popup, nullptr);
        Frames(40);
        engine::SceneObject& view = *popup->Object().FindChild("PopupView");
        EXPECT_EQ(TextOf(view, "PercentText"), c.popupPercent);
        EXPECT_EQ(TextOf(view, "SaveMoneyPercentBox/Percent"), c.barPercent);
        auto* bar =
            view.FindChild("SaveMoneyPercentBox")->GetComponent<krvo::SaveMoneyPercentBox>();
        // The position belongs to RectTransform, so the base transform is cast. A wrong type would
        // throw here.
        auto& cusor = dynamic_cast<engine::RectTransform&>(
            view.FindChild("SaveMoneyPercentBox/Cusor")->GetTransform());
        EXPECT_FLOAT_EQ(cusor.AnchoredPosition().x, c.marker * bar->width);
        EXPECT_NEAR(
            view.FindChild("SaveMoneyPercentBox/Fill")->GetComponent<krvo::PercentBox>()->Percent(),
            c.fill, 1e-6);
        EXPECT_EQ(Shown(view, "UpdateLevelButton"), c.levelUp);

        krvo::SmallSaveMoneyBox* small =
            engine::Instantiate(*engine::Resources::Load(krvo::ShopTemplates::SMALL_SAVE_MONEY_BOX))
                .GetComponent<krvo::SmallSaveMoneyBox>();
        Frames(3);
        // The small box shares the bar's rounding, so 0.3% reads 1% here too, and not the popup's
        // 0%.
        EXPECT_EQ(TextOf(small->Object(), "Percent"), c.barPercent);
        EXPECT_EQ(small->Pulsing(), c.pulse);
        EXPECT_EQ(Shown(small->Object(), "Boom"), c.canClaim);
        engine::Destroy(small->Object());
        krvo::SaveMoneyPopup::HidePopup();
        Frames(60);
    }
}

// The popup must still open on such configurations, showing 0% and a claim button that cannot be
// pressed.
TEST_F(ShopScreens, APiggyConfigurationWithoutLevelsGivesNothingToClaimOrStep) {
    // The first has no capacity to measure against. The second has a first capacity of 0, so 500
    // chips would otherwise be divided by zero.
    const char* configs[] = {
        R"({"maxes": [], "levelUps": [], "androidProductId": "krvo.piggy"})",
        R"({"maxes": [0, 100], "levelUps": [0, 5], "androidProductId": "krvo.piggy"})",
    };
    auto& bank = krvo::SaveMoneyService::Instance();
    for (const char* config : configs) {
        SCOPED_TRACE(config);
        server->Store().SetConfig("saveMoneyConfig", config);
        ASSERT_TRUE(LoadConfig());
        bank.SaveMoneyData = krvo::SaveMoneyService::SaveMoney{500, 2};
        // An exact comparison also rejects infinity and NaN, which a division by zero would give.
        EXPECT_EQ(bank.GetCurrentPercent(), 0.0f);
        EXPECT_FALSE(bank.CanClaim());
        krvo::SaveMoneyPopup* popup = krvo::SaveMoneyPopup::ShowPopup();
        ASSERT_NE(popup, nullptr);
        Frames(40);
        engine::SceneObject& view = *popup->Object().FindChild("PopupView");
        EXPECT_EQ(TextOf(view, "PercentText"), "0%");
        EXPECT_FALSE(view.FindChild("ClaimButton")->GetComponent<engine::Button>()->Interactable());
        krvo::SaveMoneyPopup::HidePopup();
        Frames(60);
    }
}

TEST_F(ShopScreens, ALostRoundSendsItsChangeAndPlaysTheCoinsOnTheReply) {
    Login();
    // Two rounds go straight into the backend's ledger, a win of 400,000 and then a loss of
    // 50,000, so the reply is worked out from real records.
    ASSERT_TRUE(devserver::ChipLedger(server->Store().Db())
                    .Record(myId, "r1", devserver::ChipLedger::TABLE_ROUND, 400'000, "round"));
    ASSERT_TRUE(devserver::ChipLedger(server->Store().Db())
                    .Record(myId, "r2", devserver::ChipLedger::TABLE_ROUND, -50'000, "round"));
    auto& bank = krvo::SaveMoneyService::Instance();
    // The client starts from 400,000 banked chips. The expected change of -400,000 therefore
    // empties the bank, although only -50,000 was sent.
    bank.SaveMoneyData = krvo::SaveMoneyService::SaveMoney{400'000, 1};
    // The box is created before the change is sent, so its coin effect is there when the reply
    // arrives.
    krvo::SmallSaveMoneyBox* small =
        engine::Instantiate(*engine::Resources::Load(krvo::ShopTemplates::SMALL_SAVE_MONEY_BOX))
            .GetComponent<krvo::SmallSaveMoneyBox>();
    Frames(3);
    std::vector<int64_t> deltas;
    auto s = bank.OnUpdateChipHandler.Subscribe([&](int64_t d) { deltas.push_back(d); });
    bank.Add(-50'000, {}, {});
    ASSERT_TRUE(Pump([&] { return !deltas.empty(); }));
    EXPECT_EQ(deltas, std::vector<int64_t>{-400'000}) << "the backend banks only the last round";
    bool sent = false;
    // Only the matching event is parsed, as the key is tested first. A message without "chip"
    // yields a null value, which does not equal the number.
    for (const auto& f : server->Received())
        sent = sent || (f.eventKey == "save_money_add" &&
                        Json::parse(f.text).value("chip", Json()) == -50'000);
    EXPECT_TRUE(sent) << "the change goes as a whole number";
    auto* effect = small->Object().GetComponentInChildren<krvo::SaveMoneyEffect>();
    EXPECT_EQ(effect->Flying(), krvo::SaveMoneyEffect::COINS);
    // Three seconds of frames give the coins time to finish their flight.
    Frames(180);
    EXPECT_EQ(effect->Flying(), 0) << "every coin lands and goes";
}

}  // namespace
