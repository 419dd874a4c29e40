// The whole app buying a chip pack: the tap in the shop, the local store, the backend's
// validation and the purchase result popup with what the backend granted.
#include <memory>

#include "backend/AccountManager.h"
#include "devserver/LocalBackendOptions.h"
#include "economy/BuyCompletePopup.h"
#include "economy/ShopBox.h"
#include "economy/ShopPopup.h"
#include "economy/VipService.h"
#include "platform/services/Services.h"
#include "shell/AppWorld.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/popups/PopupController.h"

namespace {

// Puts a local store under the whole app, so that a tap on a buy button runs the purchase through
// to the backend's grant with no platform store involved.
class ShopRoad : public apptest::AppWorld {
protected:
    // The store is in place before AppWorld::SetUp runs, so whatever the app's start asks for
    // finds this one.
    void SetUp() override {
        platform::Services::SetStore(
            std::make_unique<platform::LocalStore>(testing_support::TestStoreKeys().privatePem));
        AppWorld::SetUp();
    }
    // The reverse of SetUp: the app goes first, so nothing of it is still running when its store
    // is taken away.
    void TearDown() override {
        AppWorld::TearDown();
        platform::Services::SetStore(nullptr);
    }
};

TEST_F(ShopRoad, AChipPackTappedInTheShopIsGrantedAndListedWithItsSaleOff) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(CloseDailyBonus());
    krvo::PopupController& popups = *krvo::PopupController::Instance();
    // Read before the purchase, because the check further down is on the difference and not on a
    // fixed balance.
    const int64_t before = krvo::AccountManager::Instance().MyAccount.chip;

    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::CHIP_INDEX);
    ASSERT_TRUE(RunUntil([&] { return popups.IsActive("ShopPopup"); }));
    // An active popup may still be filling in. The condition counts its own calls and turns true
    // on the 31st, which gives the popup time to build its items.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames > 30; }));
    auto* box = popups.GetLastPopup()
                    ->Object()
                    .FindChild("PopupView/Tabs/ChipContent")
                    ->GetComponent<krvo::ShopBox>();
    ASSERT_NE(box, nullptr);
    // Picked by id, so the order of the packs in the shop doesn't matter; it stays null when no
    // item carries the id.
    krvo::ShopPopupItem* pack = nullptr;
    for (const auto& item : box->Items())
        if (item->shopData().id == "chip_3")
            pack = item.Get();
    ASSERT_NE(pack, nullptr);
    // Raises the click directly, without a pointer event, so this test doesn't depend on the
    // button being uncovered.
    pack->BuyButton()->OnClick.Raise();

    ASSERT_TRUE(RunUntil([&] { return popups.IsActive("BuyCompletePopup"); }));
    // Back to zero, since the first wait left the counter at 31 and the second would end at once.
    frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames > 30; }));
    auto* list = popups.GetLastPopup()
                     ->Object()
                     .FindChild("PopupView/Packages")
                     ->GetComponent<krvo::ListPackageBox>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Packages().size(), 1u);
    EXPECT_EQ(list->Packages()[0]->Package().value, 1'150'000);
    // The balance reaches the account apart from the popup, so it is waited for. The sum is exact:
    // a grant applied twice would not pass.
    EXPECT_TRUE(RunUntil([&] {
        return krvo::AccountManager::Instance().MyAccount.chip == before + 1'150'000;
    })) << "the pushed balance";
    EXPECT_TRUE(krvo::AccountManager::Instance().MyAccount.paidUser);
    // VipData can be null, so it is tested before its points are read.
    EXPECT_TRUE(RunUntil([] {
        const auto& vip = krvo::VipService::Instance().VipData;
        return vip && vip->currentVipPoint == 50;
    })) << "VIP reloads";
    EXPECT_TRUE(platform::Services::Store().PendingPurchases().empty());
}

}  // namespace
