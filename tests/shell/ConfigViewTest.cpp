/*
 * Runs the start-up scene against a local backend and judges it by what a player would see: the
 * status text, the loading bar, the open popups and the current scene. The fixture first writes
 * the server's records and files, then opens the scene and steps the engine until a condition
 * holds. Records have to be in place before the scene asks for them, so tests change the store
 * before they load "Config" or press OK. The manual clock makes delays measurable in game time,
 * while short real sleeps let network replies arrive.
 */
#include "shell/ConfigView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "backend/ClientTestSupport.h"
#include "backend/ConfigManager.h"
#include "backend/KRVO_AssetBundlesManager.h"
#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/DefaultConfig.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "platform/TestPictures.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AssetBundle.h"
#include "screens/ScreenPopupTemplates.h"
#include "screens/UpdatePopup.h"
#include "shell/AppScenes.h"
#include "shell/KRVO_Controller.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

using krvo::ConfigView;
using krvo::Json;
using krvo::LanguageManager;
using krvo::SceneLoader;

namespace {

// The scene "Config" against the local backend, through the real web-service client, frame by
// frame on the manual clock. The backend serves a border bundle that loads.
class ConfigViewTest : public backendtest::ClientTest {
protected:
    // The base set-up comes before the steps that use the server. The bundle file is written
    // before the record that points to it, and the popup templates and scenes are registered
    // before a test opens "Config".
    void SetUp() override {
        engine::Log::SetEcho(false);
        ClientTest::SetUp();
        platform::PreferenceStore::UseFile(folder / "prefs.sqlite");
        setenv("KRVO_CACHE_DIR", (folder / "cache").c_str(), 1);
        // The manager is a singleton that outlives a test. A bundle left by an earlier test would
        // make the check for a loaded bundle succeed without any download.
        krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
        const std::filesystem::path bundles =
            devserver::AssetBundleHandlers::Folder(folder.Path() / "data");
        std::filesystem::create_directories(bundles);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a request can read it. The manifest's one template, border_1, names
        // the second entry, p.png, as its image.
        std::ofstream(bundles / "borders.assetbundle", std::ios::binary)
            << platform::AssetBundle::Encode(
                   {{"manifest.json", R"({"templates":{"border_1":{"image":"p.png"}}})"},
                    {"p.png", testing_support::TinyPng()}});
        SetBundleFile("borders.assetbundle");
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        krvo::RegisterAppScenes();
    }

    // The client is torn down before the shared bundle is released, and log echo returns last, so
    // messages from the shutdown stay quiet too.
    void TearDown() override {
        ClientTest::TearDown();
        krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
        unsetenv("KRVO_CACHE_DIR");
        engine::Log::SetEcho(true);
    }

    // Publishes the bundle record with the file name doubling as its version. The file need not
    // exist: a name with nothing behind it is how a test gets a 404 from the real handler.
    void SetBundleFile(const std::string& file) {
        const Json record = {{"krvo_border",
                              {{"version", file},
                               {"androidUrl", "http://127.0.0.1:" + std::to_string(server->Port()) +
                                                  devserver::AssetBundleHandlers::PREFIX + file},
                               {"iOSUrl", ""}}}};
        server->Store().SetConfig("assetBundleConfig", record.dump());
    }
    // Starts from the default record, so just the Android version and its require flag change. The
    // store is read when the sequence runs, so a call after that point has no effect on the
    // current start.
    void SetStoreVersion(const std::string& version, bool required = false) {
        Json record = devserver::DefaultConfig()["versionConfig"];
        record["Android"]["version"] = version;
        record["Android"]["require"] = required;
        server->Store().SetConfig("versionConfig", record.dump());
    }
    void SetMaintenance(bool on) {
        server->Store().SetConfig("MaintenanceConfig",
                                  Json{{"isTurnOn", on}, {"message", ""}}.dump());
    }

    // Opens "Config" with the backend already reachable.
    void StartAvailable() {
        // Waiting for the client here means the view finds the backend available when it opens.
        // Calling StartApp alone gives the other case, where the view has to wait for a report.
        AddClient();
        ASSERT_TRUE(WaitAvailable());
        StartApp();
    }
    // The first scene's controller: it goes to "Config", and StartGame goes on to "Login".
    void StartApp() {
        engine::CreateObject("Controller").AddComponent<krvo::KRVO_Controller>();
        engineLoop->Step();
        ASSERT_NE(View(), nullptr);
        engineLoop->Step();  // the view's start
    }

    // Looked up afresh on each call, because loading "Config" again creates another view. The
    // result is null once another scene is current; Status and Bar dereference it unchecked, so
    // they may be called on "Config" alone.
    ConfigView* View() { return engine::FindObjectOfType<ConfigView>(); }
    engine::Text& Status() {
        return *View()->Object().FindChild("StatusText")->GetComponent<engine::Text>();
    }
    float Bar() {
        return View()
            ->Object()
            .FindChild("LoadingBar")
            ->GetComponent<engine::Image>()
            ->FillAmount();
    }
    // An inactive text does not count, even if its wording matches. The null check on the view
    // comes first so that this can be polled across the change to "Login", where it gives false.
    bool StatusIs(const char* key) {
        return View() && Status().Object().ActiveSelf() &&
               Status().GetText() == LanguageManager::Get(key);
    }

    krvo::PopupController& Popups() { return *krvo::PopupController::Instance(); }
    // The text of the newest open message dialog, or empty.
    std::string MessageText() {
        // A message counts only when it is the last active popup. With a message under a loading
        // overlay the result is empty; with the overlay under the message it is the message's
        // text.
        for (krvo::BasePopup* popup : Popups().ActivePopups()) {
            if (auto* message = dynamic_cast<krvo::MessagePopup*>(popup)) {
                if (popup == Popups().ActivePopups().back()) {
                    return message->Object()
                        .FindChild("PopupView/Content")
                        ->GetComponent<engine::Text>()
                        ->GetText();
                }
            }
        }
        return {};
    }
    bool MessageShows(const char* key) { return MessageText() == LanguageManager::Get(key); }
    // Acts on the newest popup, whatever its type, and hands the click straight to the button, so
    // no pointer position is involved. It returns void because the ASSERT macros require that.
    void ClickOk() {
        krvo::BasePopup* popup = Popups().GetLastPopup();
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* ok = popup->Object().FindChild("PopupView/OkeButton");
        ASSERT_NE(ok, nullptr);
        engine::PointerEventData event;
        ok->GetComponent<engine::Button>()->OnPointerClick(event);
    }

    bool StartedGame() { return SceneLoader::CurrentScene() == krvo::SceneConfig::LOGIN; }
    // Game time without leaving Config, in frames of 1/60 s with a pause for the network.
    bool StaysOnConfigFor(double seconds) {
        // The limit is in game time: 5 s are about 300 frames, which with 200 µs of sleep each
        // take at least 60 ms of real time. The scene is checked after each step, so a start in
        // the last frame is still noticed.
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            engineLoop->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (StartedGame()) {
                return false;
            }
        }
        return true;
    }
    // Steps until the game starts; returns the game time the wait took.
    std::optional<double> SecondsUntilStarted() {
        // An empty result means the game did not start before StepUntil gave up. ASSERT_TRUE on
        // the result tests for presence, so a wait of 0.0 s would still pass. The value is
        // accurate to about a frame, hence the 0.1 s tolerance where it is compared.
        const double start = engine::Time::GameTime();
        if (!StepUntil([&] { return StartedGame(); })) {
            return std::nullopt;
        }
        return engine::Time::GameTime() - start;
    }
};

TEST_F(ConfigViewTest, AnAvailableBackendRunsTheWholeSequenceThenStartsTheGame3sLater) {
    StartAvailable();
    EXPECT_FALSE(Status().Object().ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return StatusIs("config_load_config"); }));
    // One language request has been received by the time the configuration status shows, which
    // fixes the order of the two steps.
    EXPECT_EQ(ReceivedOf(".LanguageRequest"), 1u);
    ASSERT_TRUE(StepUntil([&] { return StatusIs("config_completed"); }));
    EXPECT_TRUE(krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle);
    EXPECT_LT(Bar(), 0.5f);
    // StartedGame has to be tested first: on "Login" there is no view, and Bar would dereference
    // null. The next check then tells which half ended the wait, and so proves that the bar was
    // full before the scene changed.
    ASSERT_TRUE(StepUntil([&] { return StartedGame() || Bar() == 1.0f; }));
    EXPECT_FALSE(StartedGame());
    ASSERT_TRUE(SecondsUntilStarted());
    EXPECT_FALSE(Popups().HasActivePopup());
    EXPECT_EQ(ReceivedOf(".ConfigRequest"), 2u);  // the configuration and the maintenance check
}

TEST_F(ConfigViewTest, TheBarCreepsToHalfWhileTheBackendIsAwayAndNothingIsAsked) {
    StartApp();
    // After 5 s the bar must be past a quarter but short of half. The next 5.1 s bring the total
    // above 10 s, where it has to rest at exactly one half until the backend reports.
    engineLoop->Advance(5.0);
    EXPECT_GT(Bar(), 0.25f);
    EXPECT_LT(Bar(), 0.5f);
    engineLoop->Advance(5.1);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_FALSE(Status().Object().ActiveSelf());
    EXPECT_FALSE(StartedGame());
    // The backend's first availability report starts the sequence.
    AddClient();
    EXPECT_TRUE(SecondsUntilStarted());
    EXPECT_EQ(ReceivedOf(".LanguageRequest"), 1u);
}

// A reconnection while the sequence runs reports the backend available again: the sequence
// starts over, the replies of the first run are dropped and the game starts once.
TEST_F(ConfigViewTest, ASecondAvailabilityReportRunsTheSequenceAgainAndStartsTheGameOnce) {
    StartAvailable();
    ASSERT_TRUE(StepUntil([&] { return StatusIs("config_load_config"); }));
    // Raised by hand while the first run is waiting for its configuration, so the replies to that
    // run arrive when the second has already begun.
    krvo::Qorvex::OnServerAvailableHandler.Raise(true);
    int loginLoads = 0;
    // StartedGame sees just the current scene and could not tell one load of "Login" from two, so
    // completed loads are counted. The handler is static and the lambda refers to a local, which
    // is why the subscription is removed before the test ends.
    const engine::Subscription counter = SceneLoader::OnLoadSceneCompletedHandler.Add(
        [&](const std::string& name) { loginLoads += name == krvo::SceneConfig::LOGIN ? 1 : 0; });
    ASSERT_TRUE(SecondsUntilStarted());
    // Longer than the 3 s start delay, so a timer surviving from the first run would fire within
    // this time and raise the count to 2.
    engineLoop->Advance(4.0);
    SceneLoader::OnLoadSceneCompletedHandler.Remove(counter);
    EXPECT_EQ(loginLoads, 1);
    EXPECT_EQ(ReceivedOf(".LanguageRequest"), 2u);
    // The first run's configuration request, then the second run's and its maintenance check.
    EXPECT_EQ(ReceivedOf(".ConfigRequest"), 3u);
}

TEST_F(ConfigViewTest, MaintenanceKeepsTheAppHereWithTheOverlayOpenWhileTheBarFills) {
    SetMaintenance(true);
    StartAvailable();
    krvo::LoadingPopup::ShowPopup(false);
    ASSERT_TRUE(StepUntil([&] { return StatusIs("config_completed"); }));
    ASSERT_TRUE(StepUntil([&] { return MessageShows("MESSAGE_POPUP_CONTENT_MAINTENANCE"); }));
    EXPECT_TRUE(Popups().IsActive(krvo::LoadingPopup::LOADING_POPUP));
    // The bar fills although the start is held back, so a full bar alone does not mean that the
    // game is about to begin. The 5 s that follow exceed the normal start delay.
    engineLoop->Advance(2.05);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(StaysOnConfigFor(5.0));
    EXPECT_TRUE(Popups().IsActive(krvo::LoadingPopup::LOADING_POPUP));
    // OK only closes the notice.
    ClickOk();
    EXPECT_TRUE(StaysOnConfigFor(4.0));
}

TEST_F(ConfigViewTest, OnlyAStrictlyNewerStoreVersionOpensTheUpdatePopup) {
    struct Case {
        const char* storeVersion;
        bool newer;
        bool required;
    };
    // The case 0.9.12 is marked required and still expects no popup: the flag matters only
    // together with a newer version. The last two cases cover the optional and the required form
    // for larger version steps.
    const Case cases[] = {
        {krvo::KRVO_Model::APP_VERSION, false, false},
        {"1.0", false, false},
        {"0.9.12", false, true},
        {"1.0.1", true, false},
        {"1.10.0", true, false},
        {"2.0.0", true, true},
    };
    StartAvailable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeVersion);
        SetStoreVersion(c.storeVersion, c.required);
        // A fresh "Config" for each case; the overlay of a slow start-up is open.
        SceneLoader::LoadInstantly(krvo::SceneConfig::CONFIG);
        engineLoop->Step();
        krvo::LoadingPopup::ShowPopup(false);
        ASSERT_TRUE(StepUntil([&] { return StatusIs("config_completed"); }));
        // Unlike under maintenance, the overlay must close by itself here. The wait measured below
        // begins once it has gone.
        ASSERT_TRUE(
            StepUntil([&] { return !Popups().IsActive(krvo::LoadingPopup::LOADING_POPUP); }));
        if (!c.newer) {
            const std::optional<double> waited = SecondsUntilStarted();
            ASSERT_TRUE(waited);
            EXPECT_NEAR(*waited, ConfigView::START_GAME_DELAY, 0.1);
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return Popups().IsActive(krvo::UpdatePopup::UPDATE); }));
        EXPECT_TRUE(StaysOnConfigFor(5.0));
        krvo::BasePopup* update = Popups().GetLastPopup();
        engine::SceneObject* close = update->Object().FindChild("PopupView/CloseButton");
        ASSERT_NE(close, nullptr);
        // A required update hides its close button, so the player cannot dismiss it. That is why
        // the test closes this form through the popup controller and the optional one with a
        // click.
        EXPECT_EQ(close->ActiveSelf(), !c.required);
        if (c.required) {
            Popups().HidePopup(*update);  // the test's own way out of a required update
        } else {
            engine::PointerEventData event;
            close->GetComponent<engine::Button>()->OnPointerClick(event);
        }
        // The popup has already been open for 5 s, yet a full START_GAME_DELAY is expected from
        // here: the countdown begins when the popup closes, not when the sequence completes.
        const std::optional<double> waited = SecondsUntilStarted();
        ASSERT_TRUE(waited);
        EXPECT_NEAR(*waited, ConfigView::START_GAME_DELAY, 0.1);
    }
}

// Each failure of a start-up request shows the configuration error; its OK starts again from
// the language step, which then succeeds.
TEST_F(ConfigViewTest, AFailedStepShowsTheConfigurationErrorAndOkRetriesFromTheLanguage) {
    struct Case {
        const char* name;
        std::function<void(devserver::WebServiceServer&)> fail;
    };
    const auto errorReply = [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "unavailable"}}}};
    };
    // Two kinds of failure: the first two cases answer a request with an error object, the last
    // two let the request succeed but store valid JSON of an unsuitable shape, such as a string in
    // place of the maintenance object.
    const Case cases[] = {
        {"language",
         [&](auto& s) {
             s.SetScript(".LanguageRequest", errorReply);
         }},
        {"configuration",
         [&](auto& s) {
             s.SetScript(".ConfigRequest", errorReply);
         }},
        {"configuration record",
         [](auto& s) {
             s.Store().SetConfig("vipConfig", "[1,2]");
         }},
        {"maintenance record",
         [](auto& s) {
             s.Store().SetConfig("MaintenanceConfig", R"("none")");
         }},
    };
    StartAvailable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail(*server);
        SceneLoader::LoadInstantly(krvo::SceneConfig::CONFIG);
        engineLoop->Step();
        ASSERT_TRUE(StepUntil([&] { return MessageShows("MESSAGE_POPUP_CONTENT_CONFIG_ERROR"); }));
        EXPECT_EQ(Popups().ActivePopups().size(), 1u);
        EXPECT_TRUE(StaysOnConfigFor(4.0));
        // Taken as a baseline because earlier cases have added requests of their own. The retry
        // must add exactly one, which shows that it went back to the language step.
        const size_t languageRequests = ReceivedOf(".LanguageRequest");

        // Undoes every kind of failure whichever case is running, so the next one starts from
        // working records. It has to precede the click, since OK sends the requests again at once.
        server->ClearScripts();
        server->Store().SetConfig("vipConfig", devserver::DefaultConfig()["vipConfig"].dump());
        SetMaintenance(false);
        ClickOk();
        ASSERT_TRUE(SecondsUntilStarted());
        EXPECT_EQ(ReceivedOf(".LanguageRequest"), languageRequests + 1);
        EXPECT_FALSE(Popups().HasActivePopup());
    }
}

TEST_F(ConfigViewTest, ABundleThatFailsToLoadIsLoggedAndNoticedAndTheStartGoesOn) {
    SetBundleFile("missing.assetbundle");
    engine::LogCapture log;
    StartAvailable();
    ASSERT_TRUE(
        StepUntil([&] { return MessageShows("message_popup_content_assetbundle_load_error"); }));
    // The sequence waits at the bundle step while the notice is open, and the 4 s below show that
    // no timer carries it on.
    EXPECT_FALSE(StatusIs("config_completed"));
    EXPECT_TRUE(StaysOnConfigFor(4.0));
    EXPECT_FALSE(krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle);
    bool logged = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        logged = logged || (entry.level == engine::LogLevel::Error &&
                            entry.text.find("404") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    // OK moves on instead of retrying: the file is still absent, yet the completed status follows.
    // The border bundle is therefore optional for starting the game.
    ClickOk();
    ASSERT_TRUE(StepUntil([&] { return StatusIs("config_completed"); }));
    EXPECT_TRUE(SecondsUntilStarted());
}

}  // namespace
