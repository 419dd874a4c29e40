/*
 * Checks two pieces of interface state that outlive a restart: which features still carry a "new"
 * badge, and whether the dark or the light skin is on. In both, a shared manager stores the value
 * and raises an update, and components in the scene react to it. The tests change the state
 * through the manager or a button tap, then look at object visibility, colours or the stored
 * number. Components finish setting up in the first frame, so most tests run one before changing
 * anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiKitTestSupport.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/skin/BaseDarkLightSkin.h"
#include "ui/skin/DarkLightSkinManager.h"
#include "ui/state/NewthingsBadges.h"
#include "ui/state/NewthingsController.h"

namespace uitest {
namespace {

using krvo::NewthingsController;
using krvo::NewthingsType;
using krvo::StorageManager;

// Places badges and group markers as the screens do. A badge belongs to one type and hides when
// its button is tapped; a group covers several types and stays visible while at least one of them
// is unviewed.
class NewthingsBadges : public UiKitTest {
protected:
    // A badge object on its feature's button.
    krvo::NewthingsButton& PlaceBadge(NewthingsType type) {
        // The badge is a child of the button, so hiding it leaves the button in place. Type and
        // button are set before the first frame, in which the component initialises.
        engine::SceneObject& button = Place([](engine::SceneObject& root) {
            root.AddComponent<engine::Button>();
            engine::CreateUiObject("Badge", &root);
        });
        engine::SceneObject* badgeObject = button.FindChild("Badge");
        auto& badge = badgeObject->AddComponent<krvo::NewthingsButton>();
        badge.SetNewthingsType(type);
        badge.SetButton(button.GetComponent<engine::Button>());
        return badge;
    }
    krvo::NewthingsGroup& PlaceGroup(std::vector<NewthingsType> types) {
        engine::SceneObject& marker = Place([](engine::SceneObject&) {});
        auto& group = marker.AddComponent<krvo::NewthingsGroup>();
        group.SetNewthingsTypes(std::move(types));
        return group;
    }
    static void Tap(krvo::NewthingsButton& badge) {
        // Reaches the button through the badge's parent, so it works only for badges made by
        // PlaceBadge. The click handlers run before this returns.
        badge.Object().Parent()->GetComponent<engine::Button>()->OnClick.Raise();
    }
    static bool Shown(const engine::Component& c) { return c.Object().ActiveSelf(); }
};

// The keys name stored values, so a changed spelling would make viewed features count as new
// again. With nothing stored, a type counts as unviewed.
TEST_F(NewthingsBadges, KeysAreThePrefixAndTheTypeName) {
    const std::vector<std::pair<NewthingsType, const char*>> cases = {
        {NewthingsType::Referrals, "NewthingsController.Referrals"},
        {NewthingsType::SelectStyleCardPopup, "NewthingsController.SelectStyleCardPopup"},
        {NewthingsType::UpdateLanguagePopup, "NewthingsController.UpdateLanguagePopup"},
        {NewthingsType::RatingButton, "NewthingsController.RatingButton"},
        {NewthingsType::GiftCodeButton, "NewthingsController.GiftCodeButton"},
        {NewthingsType::NewGameMode, "NewthingsController.NewGameMode"},
        {NewthingsType::StoreView, "NewthingsController.StoreView"},
        {NewthingsType::CheckIn, "NewthingsController.CheckIn"},
    };
    for (const auto& [type, key] : cases) {
        EXPECT_EQ(NewthingsController::Key(type), key);
        EXPECT_TRUE(NewthingsController::Instance().IsUnview(type)) << key;
    }
}

TEST_F(NewthingsBadges, FreshInstallShowsEveryBadgeAndMarker) {
    auto& badge = PlaceBadge(NewthingsType::StoreView);
    auto& group = PlaceGroup({NewthingsType::StoreView, NewthingsType::CheckIn});
    Frames(2);
    EXPECT_TRUE(Shown(badge));
    EXPECT_TRUE(Shown(group));
}

TEST_F(NewthingsBadges, TappingGiftCodeStoresItViewedAndHidesItsBadgeAndGroupsAtOnce) {
    auto& gift = PlaceBadge(NewthingsType::GiftCodeButton);
    auto& checkIn = PlaceBadge(NewthingsType::CheckIn);
    auto& onlyGift = PlaceGroup({NewthingsType::GiftCodeButton});
    auto& both = PlaceGroup({NewthingsType::GiftCodeButton, NewthingsType::CheckIn});
    core.Step();
    Tap(gift);
    // Viewed is stored as 0. The default of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(StorageManager::LoadInt("NewthingsController.GiftCodeButton", -1), 0);
    EXPECT_FALSE(Shown(gift));
    EXPECT_FALSE(Shown(onlyGift));
    // This group still has CheckIn unviewed, so it stays until that button is tapped as well. No
    // frame runs between a tap and the checks.
    EXPECT_TRUE(Shown(both));
    EXPECT_TRUE(Shown(checkIn));
    Tap(checkIn);
    EXPECT_FALSE(Shown(checkIn));
    EXPECT_FALSE(Shown(both));
}

TEST_F(NewthingsBadges, ViewedFeatureStaysHiddenWhenItsScreenIsBuiltAgain) {
    // Viewed before any badge exists, so after the restart the new badge and group can hide only
    // by reading the stored state when they initialise.
    NewthingsController::Instance().SetView(NewthingsType::Referrals);
    Restart();
    auto& badge = PlaceBadge(NewthingsType::Referrals);
    auto& group = PlaceGroup({NewthingsType::Referrals});
    core.Step();
    EXPECT_FALSE(Shown(badge));
    EXPECT_FALSE(Shown(group));
}

TEST_F(NewthingsBadges, EmptyGroupHidesAtInitialisation) {
    auto& group = PlaceGroup({});
    // Still visible here because the group decides in its first frame, not when its types are set.
    EXPECT_TRUE(Shown(group));
    core.Step();
    EXPECT_FALSE(Shown(group));
}

TEST_F(NewthingsBadges, BadgeIsNeverShownAgainByTheComponent) {
    auto& badge = PlaceBadge(NewthingsType::NewGameMode);
    core.Step();
    Tap(badge);
    ASSERT_FALSE(Shown(badge));
    // The type becomes unviewed again in the controller, yet the badge stays hidden: updates can
    // hide it but do not bring it back.
    NewthingsController::Instance().SetUnview(NewthingsType::NewGameMode);
    core.Step();
    EXPECT_FALSE(Shown(badge));
    EXPECT_TRUE(NewthingsController::Instance().IsUnview(NewthingsType::NewGameMode));
}

TEST_F(NewthingsBadges, UpdateOfAnotherTypeLeavesABadgeAlone) {
    auto& badge = PlaceBadge(NewthingsType::RatingButton);
    core.Step();
    // Stored behind the badge's back: only an update for its own type makes it look.
    StorageManager::Save("NewthingsController.RatingButton", false);
    NewthingsController::Instance().SetView(NewthingsType::StoreView);
    EXPECT_TRUE(Shown(badge));
    NewthingsController::Instance().SetView(NewthingsType::RatingButton);
    EXPECT_FALSE(Shown(badge));
}

// Light and dark are two clearly different colours, so a graphic's colour tells which skin it last
// applied.
class DarkLightSkin : public UiKitTest {
protected:
    static constexpr engine::Color LIGHT{1, 1, 1, 1};
    static constexpr engine::Color DARK{0.1f, 0.1f, 0.1f, 1};

    engine::Image& PlaceGraphic(engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Place(
            [](engine::SceneObject& root) {
                root.AddComponent<engine::Image>();
                root.AddComponent<krvo::DarkLightSkinGraphic>().SetColors(LIGHT, DARK);
            },
            parent);
        return *object.GetComponent<engine::Image>();
    }
    // The shared manager, which the placed components follow. The storage tests create their own
    // managers instead, so that each one loads its state afresh.
    static krvo::DarkLightSkinManager& Skin() { return krvo::DarkLightSkinManager::Instance(); }
};

TEST_F(DarkLightSkin, FreshInstallIsDark) {
    // A manager of its own, with nothing stored, has to fall back on dark.
    krvo::DarkLightSkinManager fresh;
    EXPECT_TRUE(fresh.IsDark());
}

TEST_F(DarkLightSkin, EachChangeIsStoredAndTheLastOneIsLoadedAfterARestart) {
    krvo::DarkLightSkinManager manager;
    manager.SetLightSkin();
    EXPECT_EQ(StorageManager::LoadInt("BWSkinIsDarkKey", -1), 0);
    manager.SetDarkSkin();
    EXPECT_EQ(StorageManager::LoadInt("BWSkinIsDarkKey", -1), 1);
    manager.SetLightSkin();
    // The skin was changed three times, ending with light. The new manager after the restart must
    // find that last value, not the default dark.
    Restart();
    EXPECT_FALSE(krvo::DarkLightSkinManager().IsDark());
}

TEST_F(DarkLightSkin, GraphicPreviewsDarkWhenBuiltAndFollowsEveryChange) {
    Skin().SetDarkSkin();
    engine::Image& image = PlaceGraphic();
    // Checked before any frame has run: the graphic already has its dark colour when built. Later
    // changes reach it within the setter call.
    EXPECT_EQ(image.GetColor(), DARK);
    core.Step();
    Skin().SetLightSkin();
    EXPECT_EQ(image.GetColor(), LIGHT);
    Skin().SetDarkSkin();
    EXPECT_EQ(image.GetColor(), DARK);
}

TEST_F(DarkLightSkin, GraphicHiddenDuringAChangeShowsTheNewSkinWhenActivated) {
    Skin().SetDarkSkin();
    engine::SceneObject& screen = Place([](engine::SceneObject&) {});
    engine::Image& image = PlaceGraphic(&screen);
    core.Step();
    screen.SetActive(false);
    Skin().SetLightSkin();
    // While its parent is inactive the graphic misses the change and keeps the old colour. It
    // catches up on activation, without a frame or another update.
    EXPECT_EQ(image.GetColor(), DARK);
    screen.SetActive(true);
    EXPECT_EQ(image.GetColor(), LIGHT);
}

TEST_F(DarkLightSkin, CameraBackgroundFollowsTheSkin) {
    Skin().SetLightSkin();
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        root.AddComponent<engine::Camera>();
        root.AddComponent<krvo::DarkLightSkinCamera>().SetColors(LIGHT, DARK);
    });
    auto* camera = object.GetComponent<engine::Camera>();
    // The camera takes its background in the first frame, and from then on follows changes at
    // once.
    core.Step();
    EXPECT_EQ(camera->BackgroundColor(), LIGHT);
    Skin().SetDarkSkin();
    EXPECT_EQ(camera->BackgroundColor(), DARK);
}

TEST_F(DarkLightSkin, DestroyedGraphicNoLongerListens) {
    engine::Image& image = PlaceGraphic();
    core.Step();
    // Counted relative to the current number, since other listeners may be registered. Destruction
    // takes effect with the following frame, after which exactly one listener must be gone.
    const size_t listening = Skin().UpdateSkinHandler.Count();
    engine::Destroy(image.Object());
    core.Step();
    EXPECT_EQ(Skin().UpdateSkinHandler.Count(), listening - 1);
    // Raises one more update after the destruction, which a handler left behind would answer on a
    // destroyed graphic.
    Skin().SetLightSkin();
}

}  // namespace
}  // namespace uitest
