// The ads against the local network, frame by frame on the manual clock: the rewarded video's
// answers, the interstitial's spacing, the banner's loads, the banner placement's table, the
// area that makes room for the banner, and the helper re-made after a return from the
// background.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/AdnetAdsHelper.h"
#include "economy/AdnetBannerHelper.h"
#include "economy/AdnetInterstitialHelper.h"
#include "economy/AdnetVideoHelper.h"
#include "economy/AdsController.h"
#include "economy/BannerAdsController.h"
#include "economy/ChangeRectBanner.h"
#include "economy/ShowInterstitialAds.h"
#include "engine/EngineTestSupport.h"
#include "foundation/Model.h"
#include "foundation/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Services.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"

namespace economytest {
namespace {

using krvo::AdsController;
using platform::AdKind;
using platform::LocalAds;
using platform::Services;
using Position = krvo::AdsController::Position;

// Puts a LocalAds network behind Services, so a test can hold, finish or fail loads and count what
// was shown.
class Ads : public enginetest::EngineTest {
protected:
    Ads() {
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        Services::Reset();
        auto ads = std::make_unique<LocalAds>();
        // Services takes ownership on the next line, so the plain pointer is taken first. It must
        // not be used after Services::Reset.
        network = ads.get();
        Services::SetAds(std::move(ads));
        engine::Screen::SetResolution(1280, 720);
    }
    void TearDown() override {
        // The base goes first, while the ad network is still in place for whatever its teardown
        // touches.
        EngineTest::TearDown();
        Services::Reset();
        engine::Screen::Reset();
    }

    // The ads as the app's start places them, after their first frame.
    AdsController& Place() {
        AdsController& ads = *AdsController::Place().GetComponent<AdsController>();
        core.Step();
        return ads;
    }
    // Looks the helper up on each call, because a return from the background replaces it. It needs
    // Place to have run.
    static krvo::AdnetVideoHelper& Video() { return *krvo::AdnetVideoHelper::Instance(); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            core.Step();
        }
    }
    // Shows a rewarded video through the controller; the answers land in `answers`.
    void ShowRewarded() {
        AdsController::Instance()->ShowRewarded([this](bool earned) { answers.push_back(earned); });
    }

    LocalAds* network = nullptr;
    // One entry per answer in the order they came, so a second answer shows up as an extra
    // element.
    std::vector<bool> answers;

private:
    testing_support::TempFolder _folder;
};

// One rewarded video from the player's side: loaded before the show or waited for, watched to
// the end or closed early, or its load failed.
struct RewardedCase {
    const char* name;
    bool loadedBeforeShow;
    bool loadSucceeds;
    bool watchedToTheEnd;
    std::optional<bool> answer;
    size_t videosPlayed;
};

class RewardedVideo : public Ads, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideo, AnswersOnceWithWhetherTheRewardWasEarned) {
    const RewardedCase& c = GetParam();
    // Holding keeps the first load unfinished, which is how a case gets to a show with nothing
    // loaded.
    network->HoldLoads(!c.loadedBeforeShow);
    Place();
    Steps(2);
    ASSERT_EQ(Video().HasRewardAds(), c.loadedBeforeShow);
    // Set before the show, since it decides how the next video ends.
    network->ScriptNextRewarded(c.watchedToTheEnd);
    ShowRewarded();
    EXPECT_TRUE(answers.empty()) << "the video plays first";
    if (!c.loadedBeforeShow) {
        Steps(3);
        EXPECT_TRUE(answers.empty()) << "the show waits for its load";
        EXPECT_EQ(network->RewardedShown(), 0u);
        // The hold is lifted before the waiting load is finished, so later loads complete by
        // themselves.
        network->HoldLoads(false);
        network->FinishHeldLoads(c.loadSucceeds);
    }
    Steps(3);
    // The size is asserted before answers[0] is read.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.answer);
    EXPECT_EQ(network->RewardedShown(), c.videosPlayed);
    // Ten idle frames give a late duplicate answer the chance to appear.
    Steps(10);
    EXPECT_EQ(answers.size(), 1u) << "never a second answer";
}

// In the last row the video is scripted as watched to the end, yet the answer is no and nothing
// plays: the failed load decides, not the script. In the rows that play, the answer equals
// watchedToTheEnd whether or not the show had to wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideo,
    testing::Values(RewardedCase{"WatchedToTheEnd", true, true, true, true, 1},
                    RewardedCase{"ClosedEarly", true, true, false, false, 1},
                    RewardedCase{"WaitedForAndWatched", false, true, true, true, 1},
                    RewardedCase{"WaitedForAndClosedEarly", false, true, false, false, 1},
                    RewardedCase{"WaitedForAndTheLoadFailed", false, false, true, false, 0}),
    [](const testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(Ads, AFailedRewardedLoadIsTriedAgainThreeSecondsLater) {
    network->HoldLoads(true);
    Place();
    // Taken as a baseline, so the test does not depend on how many loads the start sends.
    const size_t loads = network->LoadRequests(AdKind::Rewarded);
    network->FinishHeldLoads(false);
    // Stops 0.1 s short of the retry; the next 0.2 s goes 0.1 s past it, which pins the delay from
    // both sides.
    core.Advance(krvo::AdnetVideoHelper::RETRY_SECONDS - 0.1);
    EXPECT_EQ(network->LoadRequests(AdKind::Rewarded), loads);
    core.Advance(0.2);
    EXPECT_EQ(network->LoadRequests(AdKind::Rewarded), loads + 1);
    // Failing the retry as well shows that the timer is set again after each failure and not just
    // after the first.
    network->FinishHeldLoads(false);
    core.Advance(krvo::AdnetVideoHelper::RETRY_SECONDS + 0.1);
    EXPECT_EQ(network->LoadRequests(AdKind::Rewarded), loads + 2) << "and again after each";
    network->HoldLoads(false);
    network->FinishHeldLoads(true);
    Steps(1);
    EXPECT_TRUE(Video().HasRewardAds());
}

TEST_F(Ads, EveryLoadTellsWhetherARewardedVideoIsAvailable) {
    network->HoldLoads(true);
    Place();
    std::vector<bool> available;
    // Subscribed while the load is still held, so the first report to arrive is the one for that
    // load.
    auto subscription =
        Video().RewardAdsHandler.Subscribe([&](bool has) { available.push_back(has); });
    network->FinishHeldLoads(true);
    // No frame is stepped in between, so the report comes from within FinishHeldLoads.
    EXPECT_EQ(available, std::vector<bool>{true});
    EXPECT_TRUE(Video().HasRewardAds());
}

TEST_F(Ads, AShowWhileAnotherWaitsTellsTheFirstNo) {
    network->HoldLoads(true);
    Place();
    std::vector<bool> first;
    // This show goes straight to the helper with its own callback, which keeps its answers apart
    // from those of the controller's show below.
    Video().Show([&](bool earned) { first.push_back(earned); });
    ShowRewarded();
    // Checked before any load is finished: the second show itself answers the first caller.
    EXPECT_EQ(first, std::vector<bool>{false}) << "the first caller is not left waiting";
    network->HoldLoads(false);
    network->FinishHeldLoads(true);
    Steps(3);
    // The finished load serves the second caller alone, and the first gets no further answer.
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Ads, AShowPendingOnAReplacedHelperAnswersNoOnceAndTheControllerReachesTheNewOne) {
    network->HoldLoads(true);
    Place();
    // Kept for comparing addresses; the helper behind it is gone after the steps below, so it must
    // not be dereferenced then.
    krvo::AdnetVideoHelper* first = &Video();
    ShowRewarded();
    core.Pause(true);
    core.Pause(false);  // back from the background: the bootstrap makes the helper again
    krvo::AdnetVideoHelper* second = krvo::AdnetVideoHelper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(krvo::AdnetAdsHelper::Instance()->adnetVideoHelper.Get(), second);
    // The frames let the replaced helper be removed, and its pending show has been answered no by
    // then.
    Steps(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(engine::FindObjectsOfType<krvo::AdnetVideoHelper>().size(), 1u) << "the old one went";

    network->HoldLoads(false);
    network->FinishHeldLoads(true);  // the old helper's load, if any, reaches nobody
    Steps(2);
    ASSERT_TRUE(Video().HasRewardAds());
    ShowRewarded();
    Steps(3);
    // The earlier no is still the single answer to the first show; the yes belongs to the show on
    // the new helper.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(network->RewardedShown(), 1u);
}

TEST_F(Ads, TheNetworkIsInitialisedOnceWithTheAppsAdUnitIds) {
    Place();
    // A second placement must find the first one and neither initialise the network again nor
    // register the ids twice.
    AdsController::Place();
    Steps(1);
    EXPECT_EQ(network->Initializations(), 1u);
    EXPECT_EQ(network->AdUnitIds(AdKind::Banner),
              std::vector<std::string>{AdsController::BANNER_ID_ANDROID});
    EXPECT_EQ(network->AdUnitIds(AdKind::Interstitial),
              std::vector<std::string>{AdsController::INTERSTITIAL_ID});
    EXPECT_EQ(network->AdUnitIds(AdKind::Rewarded),
              std::vector<std::string>{AdsController::REWARDED_ID_ANDROID});
}

TEST_F(Ads, AHelperWithoutItsAdUnitIdRaisesItsError) {
    // The blank ids differ on purpose: two spaces, nothing and one space all count as missing. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* error;
        void (*add)(engine::SceneObject&);
    } cases[] = {
        {krvo::AdnetBannerHelper::NO_ID_ERROR,
         [](engine::SceneObject& o) {
             o.AddComponent<krvo::AdnetBannerHelper>("  ");
         }},
        {krvo::AdnetInterstitialHelper::NO_ID_ERROR,
         [](engine::SceneObject& o) {
             o.AddComponent<krvo::AdnetInterstitialHelper>("");
         }},
        {krvo::AdnetVideoHelper::NO_ID_ERROR,
         [](engine::SceneObject& o) {
             o.AddComponent<krvo::AdnetVideoHelper>(" ");
         }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so an error logged by one helper cannot satisfy the check
        // for the next.
        engine::LogCapture log;
        engine::SceneObject& object = engine::CreateObject("Helper");
        c.add(object);
        Steps(1);
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        engine::Destroy(object);
        Steps(1);
    }
    // Place is not called in this test, so any load counted here would have come from a helper
    // without an id.
    EXPECT_EQ(network->LoadRequests(AdKind::Banner) + network->LoadRequests(AdKind::Interstitial) +
                  network->LoadRequests(AdKind::Rewarded),
              0u);
}

TEST_F(Ads, InterstitialsOfTheShortcutComeTenSecondsApartAndWaitForTheirLoad) {
    network->HoldLoads(true);
    Place();
    // Moves well past the ten-second spacing, so the first show is held back by its missing load
    // and not by the clock.
    core.Advance(20);
    krvo::ShowInterstitialAds();
    EXPECT_EQ(network->InterstitialsShown(), 0u) << "none loaded yet";
    EXPECT_EQ(network->LoadRequests(AdKind::Interstitial), 2u) << "the start's and the show's";
    network->HoldLoads(false);
    network->FinishHeldLoads(true);
    // The show asked for earlier goes up by itself once its load is in.
    Steps(1);
    EXPECT_EQ(network->InterstitialsShown(), 1u);
    Steps(2);  // closed: the next one loads
    EXPECT_TRUE(krvo::AdnetInterstitialHelper::Instance() != nullptr);

    core.Advance(5);
    krvo::ShowInterstitialAds();
    Steps(3);
    EXPECT_EQ(network->InterstitialsShown(), 1u) << "5 s after the last call";
    // Now about 15 s after the show that played and 10 s after the refused one, so the spacing is
    // over counted from either call.
    core.Advance(10);
    krvo::ShowInterstitialAds();
    Steps(1);
    EXPECT_EQ(network->InterstitialsShown(), 2u);
}

TEST_F(Ads, TwoBannerShowsBeforeTheLoadSendOneLoad) {
    network->HoldLoads(true);
    AdsController& ads = Place();
    ads.ShowBanner(Position::BOTTOM);
    // Replaces the position while the load is pending. When the load finishes, the banner appears
    // at the last position asked for, bottom left.
    ads.ShowBanner(Position::LEFT_BOTTOM);
    EXPECT_EQ(network->LoadRequests(AdKind::Banner), 1u);
    EXPECT_FALSE(network->BannerShown());
    network->FinishHeldLoads(true);
    EXPECT_TRUE(network->BannerShown());
    EXPECT_EQ(network->BannerPosition(), platform::AD_POSITION_BOTTOM_LEFT);
    // Hiding keeps the loaded banner, so the next show is immediate and the load count stays at 1.
    ads.HideBanner();
    ads.ShowBanner(Position::BOTTOM);
    EXPECT_TRUE(network->BannerShown()) << "shown again without a new load";
    EXPECT_EQ(network->LoadRequests(AdKind::Banner), 1u);
}

TEST_F(Ads, AFailedBannerLoadIsAskedForAgainAtTheNextShow) {
    network->HoldLoads(true);
    AdsController& ads = Place();
    ads.ShowBanner(Position::BOTTOM);
    network->FinishHeldLoads(false);
    EXPECT_FALSE(network->BannerShown());
    // The count goes from 1 to 2 on this call, so a failure must not leave the helper believing
    // that a load is still pending.
    ads.ShowBanner(Position::BOTTOM);
    EXPECT_EQ(network->LoadRequests(AdKind::Banner), 2u);
    network->FinishHeldLoads(true);
    EXPECT_TRUE(network->BannerShown());
}

TEST_F(Ads, TheBannerReportsOnlyItsChanges) {
    AdsController& ads = Place();
    std::vector<bool> changes;
    auto subscription = krvo::AdnetBannerHelper::Instance()->UpdateBannerAdsHandler.Subscribe(
        [&](bool shown) { changes.push_back(shown); });
    // Of the five calls two change anything. Hiding a hidden banner is silent, the first show
    // reports true, moving it is silent, NONE reports false, and the last hide is silent again.
    ads.HideBanner();
    ads.ShowBanner(Position::BOTTOM);
    ads.ShowBanner(Position::LEFT_BOTTOM);
    ads.ShowBanner(Position::NONE);
    ads.HideBanner();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The load finishes in this frame, after the hide, and must not bring the banner up.
    Steps(1);
    EXPECT_FALSE(network->BannerShown()) << "hidden before its load came";
}

// The placement with a gate that records what it was asked: popups by name over scenes.
class BannerPlacement : public Ads {
protected:
    void SetUp() override {
        for (const char* name : {"OptionPopup", "MiniProfilePopup", "BorderDetailPopup",
                                 "MessagePopup", "ShopPopup"}) {
            const std::string path = "Popups/" + std::string(name);
            // Registered only when absent, since an earlier test in the same process may have left
            // the entry behind. The same holds for the scenes below.
            if (!engine::Resources::Exists(path)) {
                engine::Resources::Register(path, [](engine::SceneObject& root) {
                    root.AddComponent<engine::RectTransform>();
                    root.AddComponent<krvo::BasePopup>();
                });
            }
        }
        for (const char* scene : {"Home", "Lobby"}) {
            if (!engine::Scenes::Exists(scene)) {
                engine::Scenes::Register(scene, [] {});
            }
        }
        // Replaces the real show and hide calls, so the tests see which placement was asked for
        // without an ad being involved.
        krvo::BannerAdsController::SetGate(
            {.isInitService = [this] { return servicesUp; },
             .showBanner = [this](Position p) { asked.push_back(static_cast<int>(p)); },
             .hideBanner =
                 [this] {
                     asked.push_back(HIDE);
                 }});
        ASSERT_NE(krvo::PopupController::Instance(), nullptr);
        Place();
        // Placing the ads may already have asked for a banner, so the record starts empty here.
        asked.clear();
    }
    void TearDown() override {
        Ads::TearDown();
        // The gate is set through a static call and its functions capture this fixture, so it has
        // to be emptied before the fixture goes.
        krvo::BannerAdsController::SetGate({});
    }

    // Marks a hide call in asked, next to the positions' own numbers.
    static constexpr int HIDE = -1;
    bool servicesUp = true;
    std::vector<int> asked;
};

TEST_F(BannerPlacement, FollowsTheSceneAndTheTopPopup) {
    krvo::PopupController& popups = *krvo::PopupController::Instance();
    const int bottom = static_cast<int>(Position::BOTTOM);
    const int leftBottom = static_cast<int>(Position::LEFT_BOTTOM);
    const int none = static_cast<int>(Position::NONE);
    // Each step carries on from the state the one before it left. With no popup, Home gives the
    // bottom and Lobby hides. The option, mini profile and border popups give bottom left even
    // over Lobby, and other popups give none. The popup on top decides: a message over the options
    // gives none until it closes.
    const struct {
        const char* step;
        std::function<void()> act;
        int expected;
    } steps[] = {
        {"home", [] { krvo::SceneLoader::LoadInstantly("Home"); }, bottom},
        {"options", [&] { popups.ShowPopup("OptionPopup"); }, leftBottom},
        {"a message over the options", [&] { popups.ShowPopup("MessagePopup"); }, none},
        {"the message closes", [&] { popups.HidePopup("MessagePopup"); }, leftBottom},
        {"the options close", [&] { popups.HidePopup("OptionPopup"); }, bottom},
        {"a mini profile", [&] { popups.ShowPopup("MiniProfilePopup"); }, leftBottom},
        {"a border", [&] { popups.ShowPopup("BorderDetailPopup"); }, leftBottom},
        {"every popup closes", [&] { popups.HideAnyPopup(); }, bottom},
        {"the shop", [&] { popups.ShowPopup("ShopPopup"); }, none},
        {"closed", [&] { popups.HidePopup("ShopPopup"); }, bottom},
        {"the lobby", [] { krvo::SceneLoader::LoadInstantly("Lobby"); }, HIDE},
        {"options over the lobby", [&] { popups.ShowPopup("OptionPopup"); }, leftBottom},
        {"closed over the lobby", [&] { popups.HidePopup("OptionPopup"); }, HIDE},
        {"back from the background", [&] { core.Pause(false); }, HIDE},
    };
    for (const auto& s : steps) {
        // Cleared for each step, so the comparison also proves that a step asks exactly once.
        asked.clear();
        s.act();
        EXPECT_EQ(asked, std::vector<int>{s.expected}) << s.step;
        // Runs after the check, so the request has to come during the action itself and not a
        // frame later.
        Steps(1);
    }
}

TEST_F(BannerPlacement, HidesTheBannerWhileTheServicesAreDown) {
    servicesUp = false;
    krvo::SceneLoader::LoadInstantly("Home");
    krvo::PopupController::Instance()->ShowPopup("OptionPopup");
    core.Pause(false);
    // With services up, Home would give the bottom and the options bottom left; with them down,
    // the scene, the popup and the return each ask to hide.
    EXPECT_EQ(asked, (std::vector<int>{HIDE, HIDE, HIDE}));
    krvo::PopupController::Instance()->HideAnyPopup();
    Steps(1);
}

// An area under a screen canvas that makes room for the banner.
class BannerArea : public Ads {
protected:
    // The area is stretched over its parent with zero offsets, so any offset found later was set
    // by the component. The canvas and its scale are in place before the component is added,
    // because it reads them.
    krvo::ChangeRectBanner& MakeArea(float scale) {
        engine::RectTransform& screen = engine::CreateUiObject("Screen");
        screen.Object().AddComponent<engine::Canvas>().SetScaleFactor(scale);
        engine::RectTransform& area = engine::CreateUiObject("Area", &screen.Object());
        area.SetAnchors({0, 0}, {1, 1});
        area.SetOffsetMin({0, 0});
        area.SetOffsetMax({0, 0});
        return area.Object().AddComponent<krvo::ChangeRectBanner>();
    }
    static engine::RectTransform& Rect(krvo::ChangeRectBanner& area) {
        // The cast holds for areas from MakeArea, whose objects are created with a RectTransform.
        return static_cast<engine::RectTransform&>(area.Object().GetTransform());
    }
};

TEST_F(BannerArea, MakesRoomForTheBannerWhereItsPositionPutsIt) {
    AdsController& ads = Place();
    krvo::AdnetBannerHelper& banner = *krvo::AdnetBannerHelper::Instance();
    const float height = LocalAds::BANNER_HEIGHT;
    // A bottom banner raises the lower edge and a top one lowers the upper edge, by the banner's
    // height plus 10. The height is divided by the canvas scale but the 10 is not: a height of 100
    // would give 110 at scale 1 and 60 at scale 2.
    const struct {
        float scale;
        int32_t position;  // -1: hidden
        engine::Vector2 offsetMin;
        engine::Vector2 offsetMax;
    } cases[] = {
        {1, platform::AD_POSITION_BOTTOM, {0, 10 + height}, {0, 0}},
        {1, -1, {0, 0}, {0, 0}},
        {1, platform::AD_POSITION_TOP, {0, 0}, {0, -height - 10}},
        {1, platform::AD_POSITION_BOTTOM_LEFT, {0, 0}, {0, -height - 10}},  // left as it was
        {1, -1, {0, 0}, {0, 0}},
        {1, platform::AD_POSITION_BOTTOM_LEFT, {0, 0}, {0, 0}},
        {1, -1, {0, 0}, {0, 0}},
        {2, platform::AD_POSITION_BOTTOM, {0, 10 + height / 2}, {0, 0}},  // in canvas units
    };
    // The banner keeps its state from row to row. In the bottom-left row the area is made while
    // the top banner is still up, takes that offset at its start and keeps it, because bottom left
    // moves nothing. After a hide, the same position leaves zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.position);
        krvo::ChangeRectBanner& area = MakeArea(c.scale);
        Steps(1);
        if (c.position < 0) {
            ads.HideBanner();
        } else {
            // Goes to the helper directly, since the table holds the network's position numbers
            // and not the controller's.
            banner.ShowBannerAdnit(c.position);
        }
        Steps(1);
        // What a fresh area finds at its start equals what a live one was told.
        krvo::ChangeRectBanner& late = MakeArea(c.scale);
        Steps(1);
        for (krvo::ChangeRectBanner* each : {&area, &late}) {
            if (each == &late && c.position == platform::AD_POSITION_BOTTOM_LEFT) {
                continue;  // a fresh area has nothing to keep
            }
            EXPECT_EQ(Rect(*each).OffsetMin(), c.offsetMin);
            EXPECT_EQ(Rect(*each).OffsetMax(), c.offsetMax);
        }
        // Destroys the parent screen, which takes the canvas and the area with it, so no area from
        // this row is left to react in the next.
        engine::Destroy(*area.Object().Parent());
        engine::Destroy(*late.Object().Parent());
    }
}

TEST_F(BannerArea, WithoutACanvasNothingChanges) {
    AdsController& ads = Place();
    engine::RectTransform& area = engine::CreateUiObject("Area");
    // Values other than zero, so that both adding room and resetting the offsets would be noticed.
    area.SetOffsetMin({1, 2});
    area.Object().AddComponent<krvo::ChangeRectBanner>();
    Steps(1);
    ads.ShowBanner(Position::BOTTOM);
    Steps(1);
    EXPECT_EQ(area.OffsetMin(), (engine::Vector2{1, 2}));
}

}  // namespace
}  // namespace economytest
