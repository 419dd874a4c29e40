// The economy's popups frame by frame on the manual clock: the VIP notice, the purchase result
// and the shop opened on a tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PackageData.h"
#include "economy/BuyCompletePopup.h"
#include "economy/EconomyPopupTemplates.h"
#include "economy/ShopPopup.h"
#include "economy/VipPopup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/buttons/TabGroup.h"
#include "ui/buttons/TabItem.h"
#include "ui/popups/PopupTestSupport.h"

namespace {

using krvo::BasePopup;
using krvo::PackageData;

// Fixture that drives the popup controller by hand: a test shows a popup through its static call,
// runs frames, and reads the scene objects under it.
class EconomyPopups : public uitest::PopupTest {
protected:
    // Templates are registered before a test shows a popup, and one frame runs ahead of the test
    // body.
    void SetUp() override {
        krvo::RegisterEconomyPopupTemplates();
        Controller();
        Frame();
    }

    BasePopup* Last() { return Controller().GetLastPopup(); }
};

TEST_F(EconomyPopups, VipNoticeClosesOnAccept) {
    krvo::VipPopup::ShowPopup();
    BasePopup* popup = Last();
    ASSERT_EQ(popup->PopupName, "VipPopup");
    // This reference turns false once the object is destroyed. The raw popup pointer cannot tell,
    // so it must not be used after the clock has advanced below.
    engine::Ref<engine::SceneObject> alive(&popup->Object());
    Frames(2);
    uitest::Click(popup->Object(), "PopupView/AcceptButton");
    // Accepting takes the popup off the active ones within the click, with no frame in between;
    // the object itself is only required to be gone a second later.
    EXPECT_FALSE(Controller().HasActivePopup());
    core.Advance(1.0);
    EXPECT_FALSE(alive);
}

TEST_F(EconomyPopups, PurchaseResultListsTheChipAndGemPackagesWithTheirAmounts) {
    // Three packages go in and two boxes come out: CHIP and GEM are known to the list, while
    // "TICKET" is not and must not leave an empty box.
    const std::vector<PackageData> packages{
        {150000, PackageData::CHIP, ""}, {25, PackageData::GEM, ""}, {1, "TICKET", ""}};
    krvo::BuyCompletePopup::ShowPopup(packages);
    BasePopup* popup = Last();
    Frames(2);
    auto* list =
        popup->Object().FindChild("PopupView/Packages")->GetComponent<krvo::ListPackageBox>();
    ASSERT_NE(list, nullptr);
    const auto boxes = list->Packages();
    // Fatal on purpose, as the lines below index boxes 0 and 1.
    ASSERT_EQ(boxes.size(), 2u) << "a type the list does not know is left out";
    EXPECT_EQ(boxes[0]->Package().value, 150000);
    EXPECT_EQ(boxes[0]->Package().type, PackageData::CHIP);
    EXPECT_EQ(boxes[1]->Package().value, 25);
    EXPECT_EQ(boxes[1]->Package().type, PackageData::GEM);
    // The box named BasePackageBox sits in the same list but stays inactive, so it is not seen
    // beside the two filled ones.
    EXPECT_FALSE(popup->Object().FindChild("PopupView/Packages/BasePackageBox")->ActiveSelf());
    core.Advance(1.0);  // the fly runs without a header layer
    uitest::Click(popup->Object(), "PopupView/OkeButton");
    EXPECT_FALSE(Controller().HasActivePopup());
}

TEST_F(EconomyPopups, PurchaseResultWithoutPackagesShowsAnEmptyList) {
    krvo::BuyCompletePopup::ShowPopup({});
    BasePopup* popup = Last();
    Frames(2);
    auto* list =
        popup->Object().FindChild("PopupView/Packages")->GetComponent<krvo::ListPackageBox>();
    EXPECT_TRUE(list->Packages().empty());
}

struct TabCase {
    // May lie outside the tabs; such a value is expected to show the chip panel.
    int32_t tabIndex;
    const char* content;  // the one panel shown
};

TEST_F(EconomyPopups, ShopOpensOnTheTabItIsGiven) {
    // The last two rows are out of range on either side: 7 and -1 both fall back to ChipContent.
    const TabCase cases[] = {{krvo::ShopPopup::CHIP_INDEX, "ChipContent"},
                             {krvo::ShopPopup::GEM_INDEX, "GemContent"},
                             {krvo::ShopPopup::FREE_INDEX, "FreeContent"},
                             {7, "ChipContent"},
                             {-1, "ChipContent"}};
    for (const auto& c : cases) {
        krvo::ShopPopup::ShowPopup(c.tabIndex);
        auto* popup = dynamic_cast<krvo::ShopPopup*>(Last());
        ASSERT_NE(popup, nullptr);
        Frames(3);
        // All three panels are looked at for each case, so a second panel left active fails as
        // well. For 7, ChipContent must be active and the other two not.
        for (const char* content : {"ChipContent", "GemContent", "FreeContent"}) {
            EXPECT_EQ(
                popup->Object().FindChild(std::string("PopupView/Tabs/") + content)->ActiveSelf(),
                std::string(content) == c.content)
                << "tab " << c.tabIndex << ": " << content;
        }
        krvo::ShopPopup::HidePopup();
        EXPECT_FALSE(Controller().HasActivePopup()) << "tab " << c.tabIndex;
        // The clock runs on so that the hidden popup's closing is over before the next case shows
        // the shop again.
        core.Advance(1.0);
    }
}

}  // namespace
