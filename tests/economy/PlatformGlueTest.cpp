#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/AdnetVideoHelper.h"
#include "economy/AdsController.h"
#include "economy/FacebookHelper.h"
#include "economy/SignInWithAppleHelper.h"
#include "engine/EngineTestSupport.h"
#include "foundation/KRVO_FanPageFacebookHelper.h"
#include "foundation/LocalGameConfig.h"
#include "foundation/StorageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/FacebookGraph.h"
#include "platform/services/Services.h"
#include "screens/Extension.h"
#include "support/RecordingUrlOpener.h"
#include "ui/buttons/KRVO_OpenFacebookPage.h"

namespace economytest {
namespace {

using platform::FacebookLoginOutcome;
using platform::Services;

// Every address the app asked to open, in order.
using testsupport::RecordingUrlOpener;

// Keeps plain pointers to the local login and ads so that tests can script them, while Services
// owns both objects.
class PlatformGlue : public enginetest::EngineTest {
protected:
    // The preference file and the clock are set before any helper exists, so helpers placed later
    // find both in place. Services are reset before the local ones are installed, as a reset
    // afterwards would undo them.
    PlatformGlue() {
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        // A fixed start time lets a test move the clock to the exact end of a token's life.
        engine::Clock::Set(1'700'000'000'000);
        Services::Reset();
        auto login = std::make_unique<platform::LocalFacebookLogin>();
        // Taken before the move; afterwards the unique pointer is empty.
        facebook = login.get();
        Services::SetFacebookLogin(std::move(login));
        auto ads = std::make_unique<platform::LocalAds>();
        this->ads = ads.get();
        Services::SetAds(std::move(ads));
        Services::SetUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
    }
    // The scene is taken down first, while the services are still installed. After the reset,
    // `facebook` and `ads` must no longer be used.
    void TearDown() override {
        EngineTest::TearDown();
        Services::Reset();
        engine::Clock::UseSystem();
    }

    // The helpers as the app's start places them: one component each, made on first use here.
    template <class Helper>
    static Helper& Placed(const char* name) {
        // Reuses the helper already in the scene, so repeated calls within a test reach the same
        // component and its state.
        if (Helper* placed = Helper::Instance()) {
            return *placed;
        }
        return engine::CreateObject(name).AddComponent<Helper>();
    }
    static krvo::FacebookHelper& Facebook() { return Placed<krvo::FacebookHelper>("Facebook"); }
    // The ads as the app's start places them.
    static krvo::AdsController& Ads() {
        return *krvo::AdsController::Place().GetComponent<krvo::AdsController>();
    }
    static krvo::SignInWithAppleHelper& Apple() {
        return Placed<krvo::SignInWithAppleHelper>("Apple");
    }

    // Logs in through the helper and runs frames until the answer came.
    std::optional<std::optional<std::string>> LogIn() {
        // Two layers: the outer one is empty while no answer has come, the inner one is empty when
        // the answer was "no token". A cancelled login is therefore answered but without a token.
        std::optional<std::optional<std::string>> answer;
        Facebook().Login({"public_profile"},
                         [&answer](std::optional<std::string> token) { answer = token; });
        // Gives up at the limit, in which case the caller gets the empty outer value instead of
        // waiting on.
        core.RunUntil([&answer] { return answer.has_value(); }, 1.0);
        return answer;
    }

    // Not owned; valid as long as Services holds the login. The same goes for `ads`.
    platform::LocalFacebookLogin* facebook = nullptr;
    platform::LocalAds* ads = nullptr;
    std::vector<std::string> opened;

private:
    // Members are built before the constructor's body runs, so the folder exists when the
    // preference file is placed in it.
    testing_support::TempFolder _folder;
};

TEST_F(PlatformGlue, FacebookLoginHandsOutATokenOfTheLocalGraph) {
    krvo::FacebookHelper& helper = Facebook();
    EXPECT_FALSE(helper.IsLoggedIn());
    EXPECT_EQ(helper.Token(), std::nullopt);
    // Captures from before the login, so that the whole login is covered by the check for the
    // token at the end.
    engine::LogCapture log;
    const auto answer = LogIn();
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->has_value());
    const std::string token = **answer;
    EXPECT_EQ(helper.Token(), token);
    EXPECT_EQ(helper.UserId(), platform::LocalFacebookLogin::LOCAL_USER_ID);
    EXPECT_TRUE(helper.IsLoggedIn());
    // The token is looked up in the graph itself, not only in the helper, since a well-formed but
    // unknown token would be of no use to a backend.
    const auto user = platform::LocalFacebookGraph::Shared().Me(token);
    ASSERT_TRUE(user.has_value()) << "the backend can check the token";
    EXPECT_EQ(user->id, platform::LocalFacebookLogin::LOCAL_USER_ID);
    EXPECT_EQ(facebook->LastPermissions(), std::vector<std::string>{"public_profile"});
    EXPECT_FALSE(log.Contains(token)) << "a token never reaches the log";
}

TEST_F(PlatformGlue, AFailedOrCancelledFacebookLoginGivesNoToken) {
    // Both outcomes give the caller the same empty token; they differ only in the log, where a
    // cancel is no error and a failure is.
    const struct {
        FacebookLoginOutcome outcome;
        bool logsError;
    } cases[] = {{FacebookLoginOutcome::Cancelled, false}, {FacebookLoginOutcome::Failed, true}};
    for (const auto& c : cases) {
        facebook->ScriptNextLogin(c.outcome);
        // A new capture in each round keeps the entries of one case out of the next.
        engine::LogCapture log;
        const auto answer = LogIn();
        ASSERT_TRUE(answer.has_value()) << "the caller always hears back";
        EXPECT_EQ(*answer, std::nullopt);
        EXPECT_FALSE(Facebook().IsLoggedIn());
        bool error = false;
        for (const engine::LogEntry& entry : log.Entries()) {
            error = error || entry.level == engine::LogLevel::Error;
        }
        EXPECT_EQ(error, c.logsError);
    }
}

TEST_F(PlatformGlue, AValidFacebookLoginAnswersAtOnceWithoutANewLogin) {
    const auto first = LogIn();
    ASSERT_TRUE(first && *first);
    ASSERT_EQ(facebook->LoginCount(), 1u);
    std::optional<std::string> again;
    Facebook().Login({}, [&again](std::optional<std::string> token) { again = token; });
    // No frame has run since the call, so the valid token must have been handed out directly. The
    // count of 1 shows that the login service was not asked again.
    EXPECT_EQ(again, *first) << "answered within the call";
    EXPECT_EQ(facebook->LoginCount(), 1u);
}

TEST_F(PlatformGlue, AnExpiredFacebookTokenTakesANewLogin) {
    facebook->SetTokenLifetime(60'000);
    const auto first = LogIn();
    ASSERT_TRUE(first && *first);
    // Moves exactly to the end of the 60,000 ms lifetime: a token is already expired at that
    // moment, not just after it.
    engine::Clock::AdvanceMs(60'000);
    EXPECT_FALSE(Facebook().IsLoggedIn()) << "the SDK still holds the login, but it has expired";
    const auto second = LogIn();
    ASSERT_TRUE(second && *second);
    // A different token shows that the second login was real and the old one was not handed out
    // again.
    EXPECT_NE(**second, **first);
    EXPECT_EQ(facebook->LoginCount(), 2u);
}

TEST_F(PlatformGlue, TheFacebookLoginWaitsForTheFacebookLayer) {
    facebook->SetInitialized(false);
    std::optional<std::optional<std::string>> answer;
    Facebook().Login({}, [&answer](std::optional<std::string> token) { answer = token; });
    // Five frames pass with the layer not ready: the request is kept, neither started nor refused,
    // and goes ahead once the layer is initialised.
    for (int i = 0; i < 5; ++i) {
        core.Step();
    }
    EXPECT_EQ(facebook->LoginCount(), 0u);
    facebook->SetInitialized(true);
    core.RunUntil([&answer] { return answer.has_value(); }, 1.0);
    ASSERT_TRUE(answer && *answer);
}

TEST_F(PlatformGlue, FacebookLogoutRevokesTheToken) {
    const auto answer = LogIn();
    ASSERT_TRUE(answer && *answer);
    Facebook().LogOut();
    EXPECT_FALSE(Facebook().IsLoggedIn());
    EXPECT_EQ(Facebook().Token(), std::nullopt);
    // The graph must have forgotten the token too; clearing only the helper would leave it usable
    // elsewhere.
    EXPECT_FALSE(platform::LocalFacebookGraph::Shared().Me(**answer).has_value());
}

TEST_F(PlatformGlue, TheRewardedVideoPassesOnWhetherItWasEarned) {
    for (bool earned : {true, false}) {
        ads->ScriptNextRewarded(earned);
        int calls = 0;
        // Starts as the opposite of what is expected, so a callback that did not set it cannot
        // pass.
        bool result = !earned;
        Ads().ShowRewarded([&](bool reward) {
            ++calls;
            result = reward;
        });
        // The callback must not run within the call; it comes in one of the three frames below.
        EXPECT_EQ(calls, 0) << "the video plays first";
        for (int i = 0; i < 3; ++i) {
            core.Step();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, earned);
    }
}

TEST_F(PlatformGlue, ARewardIsAnsweredOnlyOnce) {
    Ads();
    // Waits until a rewarded video is loaded. The ads are placed on the line before because the
    // condition goes through the video helper's instance.
    ASSERT_TRUE(
        core.RunUntil([] { return krvo::AdnetVideoHelper::Instance()->HasRewardAds(); }, 1.0));
    std::vector<bool> answers;
    Ads().ShowRewarded([&](bool earned) { answers.push_back(earned); });
    // A network that reports the same video twice over, before its own report comes.
    platform::IRewardedAd* playing = ads->NewestRewarded();
    ASSERT_NE(playing, nullptr);
    // Raises by hand what the network would report: earned, closed, and closed once more. The
    // frames after it leave room for the scripted report of the same video, and still one single
    // answer may come.
    playing->OnUserEarnedReward.Raise();
    playing->OnAdClosed.Raise();
    playing->OnAdClosed.Raise();
    for (int i = 0; i < 3; ++i) {
        core.Step();
    }
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PlatformGlue, InterstitialsComeAtMostOnceInTenSecondsOfTheLastAsk) {
    // The wait counts from the last ask, even one that showed nothing. The asks fall at 20, 25,
    // 31, 42 and 52.5 s: at 31 s the last ad is 11 s old, but the ask at 25 s is only 6 s back, so
    // nothing shows. The gaps of 11 and 10.5 s let the second and third through.
    const struct {
        double after;
        // Total shown so far, not the number shown by this ask.
        size_t shown;
    } asks[] = {{20, 1}, {5, 1}, {6, 1}, {11, 2}, {10.5, 3}};
    Ads();
    for (const auto& ask : asks) {
        core.Advance(ask.after);
        krvo::Extension::ShowInterstitialAds();
        EXPECT_EQ(ads->InterstitialsShown(), ask.shown) << "after " << ask.after << " s";
    }
}

TEST_F(PlatformGlue, BannerPositions) {
    using Position = krvo::AdsController::Position;
    // NONE hides the banner without moving it, so its rows expect the place of the row before. The
    // order of the rows matters for that reason.
    const struct {
        Position position;
        bool shown;
        int32_t place;
    } cases[] = {{Position::BOTTOM, true, platform::AD_POSITION_BOTTOM},
                 {Position::NONE, false, platform::AD_POSITION_BOTTOM},
                 {Position::LEFT_BOTTOM, true, platform::AD_POSITION_BOTTOM_LEFT},
                 {Position::NONE, false, platform::AD_POSITION_BOTTOM_LEFT}};
    for (const auto& c : cases) {
        Ads().ShowBanner(c.position);
        core.Step();  // the first show loads the banner first
        EXPECT_EQ(ads->BannerShown(), c.shown) << static_cast<int>(c.position);
        EXPECT_EQ(ads->BannerPosition(), c.place) << static_cast<int>(c.position);
    }
    // Shown and hidden before a frame runs: the hide must win, and the pending show may not bring
    // the banner back.
    Ads().ShowBanner(Position::BOTTOM);
    Ads().HideBanner();
    core.Step();
    EXPECT_FALSE(ads->BannerShown());
}

TEST_F(PlatformGlue, ClearingTheAppleSignInRemovesBothKeys) {
    krvo::StorageManager::Save(krvo::SignInWithAppleHelper::CLIENT_USER_KEY, "apple.user.1");
    krvo::StorageManager::Save(krvo::SignInWithAppleHelper::USER_NAME_KEY, "Lan");
    // A key of no concern to Apple sign-in, to show that Clear() removes its own two keys and does
    // not empty the storage.
    krvo::StorageManager::Save("Other", "kept");
    Apple().Clear();
    EXPECT_FALSE(krvo::StorageManager::Exist(krvo::SignInWithAppleHelper::CLIENT_USER_KEY));
    EXPECT_FALSE(krvo::StorageManager::Exist(krvo::SignInWithAppleHelper::USER_NAME_KEY));
    EXPECT_TRUE(krvo::StorageManager::Exist("Other"));
}

// Adds time in small steps for the fan page, whose browser link follows the app link after a
// delay.
class FanPage : public PlatformGlue {
protected:
    krvo::KRVO_FanPageFacebookHelper& Helper() {
        return *krvo::KRVO_FanPageFacebookHelper::Instance();
    }
    void Seconds(double seconds) {
        // Adding 0.1 repeatedly drifts: eight steps give 0.7999999999999999, which is still below
        // 0.8 and would cause a ninth. The small margin keeps it at eight.
        for (double passed = 0; passed < seconds - 1e-9; passed += 0.1) {
            core.Step(0.1);
        }
    }
};

TEST_F(FanPage, TheAppLinkOpensAtOnceAndTheBrowserOneSecondLater) {
    Helper().OpenFanPage();
    EXPECT_EQ(opened, std::vector<std::string>{krvo::LocalGameConfig::LINK_APP_FACEBOOK_PAGE});
    Seconds(0.8);
    EXPECT_EQ(opened.size(), 1u);
    // Now 1.1 s in all, just past the one second delay.
    Seconds(0.3);
    EXPECT_EQ(opened, (std::vector<std::string>{krvo::LocalGameConfig::LINK_APP_FACEBOOK_PAGE,
                                                krvo::LocalGameConfig::LINK_FACEBOOK_PAGE}));
}

TEST_F(FanPage, GoingToTheBackgroundMeanwhileKeepsTheBrowserClosed) {
    Helper().OpenFanPage();
    Seconds(0.5);
    // Leaving the app within the delay means the app link worked. Coming back must not revive the
    // browser link, although 2.5 s pass in total.
    core.Pause(true);
    core.Pause(false);
    Seconds(2);
    EXPECT_EQ(opened, std::vector<std::string>{krvo::LocalGameConfig::LINK_APP_FACEBOOK_PAGE});
}

TEST_F(FanPage, OpeningAgainWaitsTheSecondAnewAndOpensTheBrowserOnce) {
    Helper().OpenFanPage();
    Seconds(0.6);
    Helper().OpenFanPage();
    // 1.2 s after the first call but only 0.6 s after the second. Had the first delay kept
    // running, a browser link would already be here.
    Seconds(0.6);
    EXPECT_EQ(opened.size(), 2u) << "two app links, no browser yet";
    Seconds(2);
    // Two app links and one browser link: the second call replaced the first delay instead of
    // adding another.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.back(), krvo::LocalGameConfig::LINK_FACEBOOK_PAGE);
}

TEST_F(FanPage, ThePageIdSetsBothLinksAndOnlyANumberIsTaken) {
    Helper().SetPageId("123456");
    // Not a plain number, so it is ignored and the id set before it stays in both links.
    Helper().SetPageId("123/../../x");
    Helper().OpenFanPage();
    Seconds(1.1);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"fb://page/123456", "https://www.facebook.com/123456"}));
}

TEST_F(FanPage, TheFanPageButtonOpensThePage) {
    engine::SceneObject& object = engine::CreateUiObject("FanPageButton").Object();
    engine::Button& button = object.AddComponent<engine::Button>();
    object.AddComponent<krvo::KRVO_OpenFacebookPage>();
    // One frame runs between adding the component and the click, giving it the chance to start and
    // listen to the button.
    core.Step();
    engine::PointerEventData click;
    button.OnPointerClick(click);
    EXPECT_EQ(opened, std::vector<std::string>{krvo::LocalGameConfig::LINK_APP_FACEBOOK_PAGE});
}

}  // namespace
}  // namespace economytest
