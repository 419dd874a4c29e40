// Store purchases through the store wrapper, the shop service and the piggy bank against the
// real local backend: the local store signs with the tests' key, whose public half the backend
// holds. Pending purchases stay in the store until the backend answered them for good.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/ShopCatalogue.h"
#include "economy/GameHelper.h"
#include "economy/IAP.h"
#include "economy/SaveMoneyService.h"
#include "economy/ShopService.h"
#include "economy/VipService.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Services.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupController.h"

namespace {

using devserver::Json;
using krvo::KRVO_IAP;
using krvo::PackageData;
using krvo::SaveMoneyService;
using krvo::ShopService;
using krvo::VipService;
using platform::LocalStore;

// Fixture that puts a local store beside the real backend. A purchase goes from the shop to the
// wrapper and the store, then its receipt goes to the backend, and the result comes back as an
// event.
class ShopPurchase : public backendtest::SignedInTest {
protected:
    // The store is installed after the base has set up its side and before Login() places the
    // wrapper that uses it. A fatal failure here keeps the test body from running.
    void SetUp() override {
        SignedInTest::SetUp();
        auto local = std::make_unique<LocalStore>(testing_support::TestStoreKeys().privatePem);
        store = local.get();
        platform::Services::SetStore(std::move(local));
        ASSERT_TRUE(LoadConfig());
        // A sale of 15 % on chip_3 that ends an hour from now, stored before any login so that
        // loading the shop finds it.
        devserver::ShopCatalogue(server->Store().Db())
            .SetSaleOff("chip_3", 0.15f, engine::Clock::NowUtcMs() + 3'600'000);
    }
    // Takes the local store out before the base takes down the rest; `store` must not be used from
    // here on.
    void TearDown() override {
        platform::Services::SetStore(nullptr);
        SignedInTest::TearDown();
    }

    // What a login does: the wrapper placed once, the shop's store events followed, the shop
    // loaded (which hands the products to the wrapper).
    void Login(bool waitInitialized = true) {
        // Placed only when there is none, so a second login keeps the wrapper, while a test that
        // destroyed it gets a new one.
        if (KRVO_IAP::GetInstance() == nullptr)
            engine::CreateObject("KRVO_IAP").AddComponent<KRVO_IAP>();
        // Runs on every login, so calling it again must not subscribe twice; otherwise one
        // purchase would be validated twice.
        Shop().AddEventIAP();
        std::optional<bool> loaded;
        Shop().InitService([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(Pump([&] { return loaded.has_value(); }));
        ASSERT_TRUE(*loaded);
        // Passed as false when the store will not initialise, since this wait would then fail.
        if (waitInitialized) {
            ASSERT_TRUE(Pump([] { return KRVO_IAP::GetInstance()->IsInitialized(); }));
        }
    }
    static ShopService& Shop() { return ShopService::Instance(); }
    static SaveMoneyService& Bank() { return SaveMoneyService::Instance(); }

    // The validations ended, in order: the packages, or none for a refusal.
    struct Results {
        std::vector<std::optional<std::vector<PackageData>>> list;
        // Kept beside the list it fills, so the events stop being recorded when the results are
        // dropped.
        engine::ScopedSubscription subscription;
    };
    std::unique_ptr<Results> Follow() {
        auto results = std::make_unique<Results>();
        // The callback holds this plain pointer. The struct lives on the heap and does not move
        // when its owner is returned, so the pointer stays valid.
        Results* r = results.get();
        r->subscription =
            Shop().BuyCompleteHandler.Subscribe([r](const std::vector<PackageData>* packages) {
                // The event carries a null pointer for a refusal, stored as an empty entry.
                // Refusals and grants thus share one list and keep their order.
                r->list.push_back(packages ? std::optional(*packages) : std::nullopt);
            });
        return results;
    }
    // Writes a table round straight into the ledger for the signed-in player, so a test need not
    // play one.
    void RecordRound(const std::string& tx, int64_t change) {
        ASSERT_TRUE(devserver::ChipLedger(server->Store().Db())
                        .Record(myId, tx, devserver::ChipLedger::TABLE_ROUND, change, "round"));
    }

    // Not owned. A test that installs another store must point this at the new one.
    LocalStore* store = nullptr;
};

TEST_F(ShopPurchase, AChipPackIsBoughtEndToEndWithTheRunningSaleOff) {
    Login();
    const krvo::Shop* pack = Shop().FindShop("chip_3");
    ASSERT_NE(pack, nullptr);
    float percent = ShopService::RunningPercent(Shop().GetSaleOffByShopId("chip_3"));
    // A base of 1,000,000 chips plus 15 % gives 1,150,000. The same number is expected on screen,
    // in the result and in the account.
    EXPECT_EQ(ShopService::WithSale(pack->current_chip, percent), 1'150'000) << "on screen";
    EXPECT_EQ(KRVO_IAP::GetInstance()->GetPrice(pack->androidProductId), "$4.99");
    int64_t before = MyChips();
    // Subscribed before buying, so that no result can be missed.
    auto results = Follow();
    int processing = 0;
    auto p = Shop().ProcessingClientIAPHandler.Subscribe([&] { ++processing; });
    std::optional<bool> bought;
    Shop().Buy(*pack, [&](bool ok) { bought = ok; });
    // Raised within the call to Buy(), before the store has answered.
    EXPECT_EQ(processing, 1);
    ASSERT_TRUE(Pump([&] { return !results->list.empty(); }));
    ASSERT_TRUE(results->list[0].has_value());
    ASSERT_EQ(results->list[0]->size(), 1u);
    EXPECT_EQ((*results->list[0])[0].value, 1'150'000);
    EXPECT_EQ((*results->list[0])[0].type, PackageData::CHIP);
    EXPECT_EQ(bought, true);
    EXPECT_EQ(MyChips(), before + 1'150'000) << "in the account";
    // The client's account is brought up to date by pushes, so they have to arrive before its
    // fields are read. MyChips() above needs no such wait.
    SettlePushes(myId);
    const krvo::Account& account = krvo::AccountManager::Instance().MyAccount;
    EXPECT_EQ(account.chip, before + 1'150'000);
    EXPECT_TRUE(account.paidUser);
    EXPECT_EQ(account.purchasedCount, 1);
    ASSERT_TRUE(VipService::Instance().VipData.has_value()) << "VIP reloads";
    EXPECT_EQ(VipService::Instance().VipData->currentVipPoint, 50);
    // The store may forget the purchase only after the backend has granted it; while it is pending
    // it would be handed over again at a login.
    EXPECT_TRUE(store->PendingPurchases().empty()) << "confirmed once granted";
}

TEST_F(ShopPurchase, AGemPackUnderItsSaleOffGivesWhatTheBackendComputes) {
    // Set before the login because the shop takes its sales from the load. With 10 % on top the
    // pack gives 550 gems.
    devserver::ShopCatalogue(server->Store().Db())
        .SetSaleOff("gem_2", 0.1f, engine::Clock::NowUtcMs() + 3'600'000);
    Login();
    const ShopService::GemShop* pack = Shop().FindGemShop("gem_2");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(ShopService::WithSale(
                  pack->gem, ShopService::RunningPercent(Shop().GetSaleOffByShopId("gem_2"))),
              550);
    auto results = Follow();
    Shop().BuyGem(*pack, {});
    ASSERT_TRUE(Pump([&] { return !results->list.empty(); }));
    ASSERT_TRUE(results->list[0].has_value());
    EXPECT_EQ((*results->list[0])[0].value, 550);
    EXPECT_EQ((*results->list[0])[0].type, PackageData::GEM);
}

TEST_F(ShopPurchase, StoreFailuresEndThePurchaseWithoutValidation) {
    // Both end the purchase and answer the caller with false. Only a declined payment tells the
    // player so; whoever cancels already knows.
    const struct {
        const char* what;
        LocalStore::PurchaseScript script;
        bool message;
    } cases[] = {{"cancelled", LocalStore::PurchaseScript::Cancel, false},
                 {"declined", LocalStore::PurchaseScript::Decline, true}};
    krvo::RegisterCommonPopupTemplates();
    krvo::PopupController& popups = *krvo::PopupController::Instance();
    Login();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds for the next purchase only, hence it is set in each round.
        store->ScriptNextPurchase(c.script);
        int failed = 0;
        auto f = Shop().ProcessFailIAPHandler.Subscribe([&] { ++failed; });
        std::optional<bool> bought;
        Shop().Buy(*Shop().FindShop("chip_1"), [&](bool ok) { bought = ok; });
        ASSERT_TRUE(Pump([&] { return failed == 1; }));
        EXPECT_EQ(bought, false);
        // Four frames of 0.2 s give the message time to come up, or to show that none does.
        for (int i = 0; i < 4; ++i)
            engineLoop->Step(0.2);
        EXPECT_EQ(popups.IsActive("MessagePopup"), c.message);
        // Hides the message and lets a second pass, so the next round does not find a popup left
        // over from this one.
        popups.HideAnyPopup();
        engineLoop->Step(1.0);
    }
    // Lets any message still under way arrive first, so the count of 0 validations means that none
    // was sent.
    Settle();
    EXPECT_EQ(ReceivedEvents("shop_chip_buy_valid"), 0u);
    EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(ShopPurchase, AStoreThatNeverInitialisesOnlyLogsAndShowsNoPrice) {
    // Scripted before the login, since that places the wrapper which starts the store.
    store->ScriptInitialization(LocalStore::InitScript::Never);
    Login(false);
    Settle();
    KRVO_IAP* iap = KRVO_IAP::GetInstance();
    EXPECT_FALSE(iap->IsInitialized());
    EXPECT_EQ(iap->GetPrice("krvo.chip.1"), "N/A");
    int processing = 0, failed = 0;
    auto p = Shop().ProcessingClientIAPHandler.Subscribe([&] { ++processing; });
    auto f = Shop().ProcessFailIAPHandler.Subscribe([&] { ++failed; });
    Shop().Buy(*Shop().FindShop("chip_1"), {});
    Settle();
    // The processing event comes before the wrapper is asked, so it is raised even though the
    // store cannot take the purchase.
    EXPECT_EQ(processing, 1);
    EXPECT_EQ(failed, 0) << "nothing follows a purchase the wrapper could not start";
    EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(ShopPurchase, AnUnknownProductOnlyLogsAndASecondLoginKeepsOneSubscription) {
    Login();
    KRVO_IAP* iap = KRVO_IAP::GetInstance();
    std::vector<bool> purchasing;
    // The handler is called with a null product for an id the store does not know, recorded here
    // as false.
    auto s = iap->PurchasingHandler.Subscribe(
        [&](const platform::StoreProduct* product) { purchasing.push_back(product != nullptr); });
    iap->BuyProductID("krvo.unknown", {}, {});
    EXPECT_EQ(purchasing, std::vector<bool>{false});
    EXPECT_EQ(iap->GetPrice("krvo.unknown"), "N/A");

    Login();  // a second login in the same run
    auto results = Follow();
    Shop().Buy(*Shop().FindShop("chip_1"), {});
    ASSERT_TRUE(Pump([&] { return !results->list.empty(); }));
    // Waits on after the first result, because a second validation from a doubled subscription
    // would arrive later.
    Settle();
    EXPECT_EQ(results->list.size(), 1u);
    EXPECT_EQ(ReceivedEvents("shop_chip_buy_valid"), 1u) << "one subscription, one validation";
}

TEST_F(ShopPurchase, APurchaseTheBackendDidNotAnswerStaysPendingAndIsGrantedOnceAfterLogin) {
    Login();
    // Plays a lost connection for the validation. That is no verdict on the receipt, so the result
    // is a refusal for the player while the purchase stays in the store.
    server->SetScript("shop_chip_buy_valid", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "no_connection"}}}};
    });
    auto results = Follow();
    int64_t before = MyChips();
    Shop().Buy(*Shop().FindShop("chip_2"), {});
    ASSERT_TRUE(Pump([&] { return !results->list.empty(); }));
    EXPECT_FALSE(results->list[0].has_value());
    EXPECT_EQ(store->PendingPurchases().size(), 1u);
    EXPECT_EQ(MyChips(), before);

    // The script has to go before the login, as the login hands the pending purchase over and
    // needs the real answer this time.
    server->ClearScripts();
    Login();  // the next login hands it over again
    // The same list follows both attempts: entry 0 is the refusal, entry 1 the grant after the
    // login.
    ASSERT_TRUE(Pump([&] { return results->list.size() == 2; }));
    ASSERT_TRUE(results->list[1].has_value());
    EXPECT_EQ((*results->list[1])[0].value, 250'000);
    EXPECT_EQ(MyChips(), before + 250'000);
    EXPECT_TRUE(store->PendingPurchases().empty());

    // One more login proves that the grant was confirmed to the store: no third result and no
    // second 250,000.
    Login();
    Settle();
    EXPECT_EQ(results->list.size(), 2u) << "nothing left to hand over";
    EXPECT_EQ(MyChips(), before + 250'000);
}

TEST_F(ShopPurchase, AReplayedReceiptIsRefusedAndConfirmed) {
    Login();
    auto results = Follow();
    // The backend refuses for good: the store forgets the purchase, nothing is granted.
    server->SetScript("shop_chip_buy_valid", [](const Json&) -> std::optional<Json> {
        // Unlike "no_connection", this code is final. Trying again could not succeed, so the
        // purchase must leave the store although nothing was granted.
        return Json{{"error", {{"code", "receipt_used"}}}};
    });
    int64_t before = MyChips();
    Shop().Buy(*Shop().FindShop("chip_1"), {});
    ASSERT_TRUE(Pump([&] { return !results->list.empty(); }));
    EXPECT_FALSE(results->list[0].has_value());
    EXPECT_TRUE(store->PendingPurchases().empty());
    EXPECT_EQ(MyChips(), before);
    EXPECT_FALSE(krvo::AccountManager::Instance().MyAccount.paidUser);
}

TEST_F(ShopPurchase, APiggyPurchaseLeftPendingIsValidatedAtTheNextStartOnce) {
    Login();
    // The round is recorded before the bank is asked to add; its 1,000,000 is also the amount the
    // claim pays out at the end.
    RecordRound("r1", 1'000'000);
    bool added = false;
    Bank().Add(1, [&] { added = true; }, {});
    ASSERT_TRUE(Await(added));
    ASSERT_TRUE(Bank().CanClaim());
    // The claim has a validation command of its own, apart from that of chip packs, so this is the
    // one to interrupt.
    server->SetScript("save_money_claim_valid", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "no_connection"}}}};
    });
    std::optional<std::string> error;
    Bank().ClaimValid({}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "no_connection");
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    // Read after the failed claim, so the growth below can only come from the next start.
    int64_t before = MyChips();

    // A new run: a new wrapper and store over the same preferences.
    server->ClearScripts();
    // The frame of zero length lets the removal take place without time passing. Login() then
    // finds no wrapper and places a new one.
    engine::Destroy(KRVO_IAP::GetInstance()->Object());
    engineLoop->Step(0);
    auto local = std::make_unique<LocalStore>(testing_support::TestStoreKeys().privatePem);
    // The earlier store is replaced along with the wrapper, so the pointer has to follow before
    // anything reads from it.
    store = local.get();
    platform::Services::SetStore(std::move(local));
    Login();
    // Nobody claims again here: the login alone must bring the pending purchase to the backend.
    ASSERT_TRUE(Pump([&] { return MyChips() == before + 1'000'000; }));
    Settle();
    EXPECT_TRUE(store->PendingPurchases().empty());
    Login();
    Settle();
    EXPECT_EQ(MyChips(), before + 1'000'000) << "granted once";
}

TEST_F(ShopPurchase, SaleOffsCountDownEachSecondAndTheFirstOfEqualOnesIsBest) {
    // The id is both the key and a field of the entry, as GetBestSaleOff() returns the data
    // without its key.
    auto sale = [](const char* id, int64_t remain, float percent) {
        return std::pair<std::string, ShopService::SaleOffData>{id, {id, remain, percent}};
    };
    // Filled in directly, without a login. "c" has the highest percent but no time left, so it
    // does not compete; "a" and "b" tie at 0.3.
    Shop().sales.entries = {sale("a", 1500, 0.3f), sale("b", 60'000, 0.3f), sale("c", 0, 0.5f)};
    ASSERT_TRUE(Shop().GetBestSaleOff().has_value());
    EXPECT_EQ(Shop().GetBestSaleOff()->id, "a") << "equal percents: first in key order";
    int updates = 0;
    auto u = Shop().OnUpdateSaleOffHandler.Subscribe([&] { ++updates; });
    // Each call takes 1000 ms off: 1500 becomes 500, then 0 and not -500, and stays 0. The event
    // is raised once, on the call that ends the sale, and not again for a sale already over.
    const struct {
        int64_t remain;
        int updates;
    } ticks[] = {{500, 0}, {0, 1}, {0, 1}};
    for (const auto& t : ticks) {
        Shop().UpdateService();
        EXPECT_EQ(Shop().sales.Find("a")->remainTime, t.remain);
        EXPECT_EQ(updates, t.updates);
    }
    // Once "a" has run out, "b" with the same percent takes its place.
    EXPECT_EQ(Shop().GetBestSaleOff()->id, "b");
    // An ended sale counts as 0 %, so its entry may stay in the list without changing a price.
    EXPECT_EQ(ShopService::RunningPercent(Shop().sales.Find("a")), 0.0f);
    // An entry without time left is the same as having no sale at all.
    Shop().sales.entries = {sale("a", 0, 0.3f)};
    EXPECT_FALSE(Shop().HasSaleOff());
    EXPECT_FALSE(Shop().GetBestSaleOff().has_value());
}

TEST_F(ShopPurchase, PercentTextsRoundHalfToEvenWithAOnePercentFloor) {
    // Halves go to the even number: 12.5 gives 12 and 37.5 gives 38. Percent() lifts a small share
    // to 1 %, so 0.004 reads "1%" where RoundPercent() says "0%", but a true zero stays "0%".
    // Neither stops at 100 %.
    const struct {
        float p;
        const char* percent;
        const char* round;
    } cases[] = {{0.0f, "0%", "0%"},     {0.004f, "1%", "0%"},   {0.003f, "1%", "0%"},
                 {0.125f, "12%", "12%"}, {0.375f, "38%", "38%"}, {0.75f, "75%", "75%"},
                 {1.2f, "120%", "120%"}, {1.5f, "150%", "150%"}, {0.01f, "1%", "1%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(krvo::GameHelper::Percent(c.p), c.percent);
        EXPECT_EQ(krvo::GameHelper::RoundPercent(c.p), c.round);
    }
}

}  // namespace
