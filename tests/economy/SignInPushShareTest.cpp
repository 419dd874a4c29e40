// The glue to the device's services, each over its local stand-in: Facebook's graph and share
// link, Apple's quick and full sign-in, the push SDK's check (answered on a worker thread, its
// event raised on the main thread) with the token kept out of the log, the share sheet's
// pictures written whole as PNG, and the store pages through the URL opener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "economy/AppRate.h"
#include "economy/FacebookHelper.h"
#include "economy/PublisherButton.h"
#include "economy/PushbaseCloudMessageManager.h"
#include "economy/PushbaseController.h"
#include "economy/RatingButton.h"
#include "economy/Share.h"
#include "economy/SignInWithAppleHelper.h"
#include "engine/EngineTestSupport.h"
#include "foundation/StorageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ImageDecoder.h"
#include "platform/services/Services.h"
#include "support/RecordingUrlOpener.h"

namespace economytest {
namespace {

using platform::Services;

using testsupport::RecordingUrlOpener;

class Glue : public enginetest::EngineTest {
protected:
    Glue() {
        // Must come before any code that reads preferences. The file lies in the test's own
        // folder, so nothing stored by one test reaches the next.
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        engine::Clock::Set(1'700'000'000'000);
        Services::Reset();
        facebook = Install<platform::LocalFacebookLogin>(&Services::SetFacebookLogin);
        apple = Install<platform::LocalAppleSignIn>(&Services::SetAppleSignIn);
        push = Install<platform::LocalPush>(&Services::SetPush);
        sheet = Install<platform::LocalShareSheet>(&Services::SetShareSheet);
        // The opener records into the fixture's own vector, which therefore has to outlive it; the
        // reset in TearDown runs before the members are destroyed.
        Services::SetUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
    }
    void TearDown() override {
        // Goes first, for two reasons: a check still running on its worker must not answer into an
        // engine being torn down, and the pointer is good only until the reset below.
        push->WaitForChecks();
        EngineTest::TearDown();
        Services::Reset();
        engine::Clock::UseSystem();
    }

    // Local is named by the caller, while Interface is deduced from the setter, so one template
    // serves services of different interfaces.
    template <class Local, class Interface>
    static Local* Install(void (*set)(std::unique_ptr<Interface>)) {
        auto local = std::make_unique<Local>();
        // Taken before the move, because afterwards the unique_ptr is null and the address could
        // no longer be read from it.
        Local* raw = local.get();
        set(std::move(local));
        return raw;
    }
    template <class Helper>
    static Helper& Placed(const char* name) {
        // Reuses a helper that already exists instead of placing a second one beside it.
        if (Helper* placed = Helper::Instance()) {
            return *placed;
        }
        return engine::CreateObject(name).AddComponent<Helper>();
    }
    // False means that the condition did not come to hold within the limit. Callers assert on it,
    // so a lost callback fails the test instead of hanging it.
    bool Frames(const std::function<bool()>& done) { return core.RunUntil(done, 1.0); }

    // Declared before the other members and so destroyed after them. A derived fixture's
    // destructor also still finds the folder there.
    testing_support::TempFolder folder;
    platform::LocalFacebookLogin* facebook = nullptr;
    platform::LocalAppleSignIn* apple = nullptr;
    platform::LocalPush* push = nullptr;
    platform::LocalShareSheet* sheet = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Glue, TheFacebookNameComesFromTheGraphOrAsItsError) {
    struct Case {
        const char* what;
        bool logIn;
        std::optional<platform::FacebookGraphResult> scripted;
        std::optional<std::string> name;
        std::optional<std::string> error;
    };
    // The last two cases end in the same error by different ways: {"id":"1"} is valid JSON without
    // the key, while <html> does not parse at all.
    const std::vector<Case> cases = {
        {"signed in", true, std::nullopt, "Local Player", std::nullopt},
        {"not signed in", false, std::nullopt, std::nullopt, "no valid access token"},
        {"a graph error", true, platform::FacebookGraphResult{"rate limited", ""}, std::nullopt,
         "rate limited"},
        {"no name in the answer", true, platform::FacebookGraphResult{"", R"({"id":"1"})"},
         std::nullopt, "dont have key [name]"},
        {"not JSON", true, platform::FacebookGraphResult{"", "<html>"}, std::nullopt,
         "dont have key [name]"},
    };
    krvo::FacebookHelper& helper = Placed<krvo::FacebookHelper>("Facebook");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One helper serves all the cases, so the login of the case before has to be undone, or
        // "not signed in" would still find a session.
        helper.LogOut();
        if (c.logIn) {
            bool done = false;
            helper.Login({}, [&](std::optional<std::string>) { done = true; });
            ASSERT_TRUE(Frames([&] { return done; }));
        }
        if (c.scripted)
            facebook->ScriptGraphAnswer(*c.scripted);
        std::optional<std::string> name, error;
        helper.GetUserName([&](const std::string& n) { name = n; },
                           [&](const std::string& e) { error = e; });
        // Waits for either callback, and both results are compared below, so an answer that goes
        // to the wrong callback fails at once instead of running out the time.
        ASSERT_TRUE(Frames([&] { return name || error; }));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(facebook->GraphQueries().back(), "/me?fields=name");
    }
}

TEST_F(Glue, FacebookFriendsFillTheListLaterAndTheLinkIsShared) {
    krvo::FacebookHelper& helper = Placed<krvo::FacebookHelper>("Facebook");
    bool done = false;
    helper.Login({}, [&](std::optional<std::string>) { done = true; });
    ASSERT_TRUE(Frames([&] { return done; }));
    facebook->SetFriends({{"11", "An"}, {"22", "Binh"}});
    auto friends = helper.GetFriendsPlayingThisGame();
    EXPECT_TRUE(friends->empty()) << "handed out at once, filled later";
    // The caller keeps the same list object and looks at it again: its size goes from 0 to 2
    // during later frames, and it then holds the ids, not the names.
    ASSERT_TRUE(Frames([&] { return friends->size() == 2; }));
    EXPECT_EQ(*friends, (std::vector<std::string>{"11", "22"}));

    std::optional<bool> shared;
    helper.Share("https://krvo.example/", "krvo", "Play with me", [&](bool s) { shared = s; });
    ASSERT_TRUE(Frames([&] { return shared.has_value(); }));
    EXPECT_TRUE(*shared);
    EXPECT_EQ(facebook->SharedLinks(), std::vector<std::string>{"https://krvo.example/"});
}

TEST_F(Glue, AppleSignInIsQuickWhileTheStoredCredentialHoldsElseFull) {
    using Outcome = platform::AppleSignInOutcome;
    krvo::SignInWithAppleHelper& helper = Placed<krvo::SignInWithAppleHelper>("Apple");
    // The steps build on each other and cannot be reordered: each starts from the keys and the
    // credential that the one before left. In the third, the check finds the credential revoked
    // (checks 1 to 2) and a full sign-in follows (logins 1 to 2). In the fourth, the keys are
    // cleared, so there is nothing to check: checks stay at 2 while logins go to 3.
    struct Step {
        const char* what;
        std::optional<Outcome> script;
        bool revoke, clear;
        size_t logins, checks;
        bool signedIn;
    };
    // Counts are running totals of full sign-ins and credential checks.
    const std::vector<Step> steps = {
        {"no keys: the full sign-in", std::nullopt, false, false, 1, 0, true},
        {"keys and a valid credential: quick", std::nullopt, false, false, 1, 1, true},
        {"a revoked credential falls back to the full sign-in", std::nullopt, true, false, 2, 2,
         true},
        {"logged out: the full sign-in again", std::nullopt, false, true, 3, 2, true},
        {"a cancelled full sign-in is an error", Outcome::Cancelled, false, true, 4, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.revoke)
            apple->Revoke(platform::LocalAppleSignIn::LOCAL_USER_ID);
        if (s.clear)
            helper.Clear();
        if (s.script)
            apple->ScriptNextLogin(*s.script);
        // A new capture for each step, so that a line logged by an earlier step cannot satisfy or
        // break the checks of this one.
        engine::LogCapture log;
        std::optional<platform::AppleUserInfo> user;
        std::optional<std::string> error;
        helper.SignInWithApple([&](const platform::AppleUserInfo& u) { user = u; },
                               [&](const std::string& e) { error = e; });
        ASSERT_TRUE(Frames([&] { return user || error; }));
        EXPECT_EQ(apple->LoginCount(), s.logins);
        EXPECT_EQ(apple->CredentialChecks(), s.checks);
        EXPECT_EQ(user.has_value(), s.signedIn);
        using Keys = krvo::SignInWithAppleHelper;
        if (s.signedIn) {
            EXPECT_EQ(user->userId, platform::LocalAppleSignIn::LOCAL_USER_ID);
            EXPECT_EQ(user->displayName, platform::LocalAppleSignIn::LOCAL_NAME)
                << "the stored name, also when Apple gives none";
            EXPECT_EQ(user->email, platform::LocalAppleSignIn::LOCAL_EMAIL);
            EXPECT_EQ(krvo::StorageManager::LoadString(Keys::CLIENT_USER_KEY), user->userId);
            EXPECT_EQ(krvo::StorageManager::LoadString(Keys::USER_NAME_KEY), user->displayName);
            EXPECT_FALSE(log.Contains(user->idToken));
        } else {
            EXPECT_TRUE(log.Contains("Errors occurred: "));
            // Clear removed the key before this attempt, and a cancelled sign-in must not write
            // one, or the next attempt would take the quick way without a user.
            EXPECT_FALSE(krvo::StorageManager::Exist(Keys::CLIENT_USER_KEY));
        }
    }
}

TEST_F(Glue, ThePushCheckAnswersOnAWorkerAndTheReadyEventComesOnTheMainThread) {
    using Status = platform::PushDependencyStatus;
    struct Case {
        Status status;
        bool ready;
        const char* logged;
    };
    const Case cases[] = {
        {Status::Available, true, nullptr},
        {Status::UnavailableMissing, false,
         "Could not resolve all Pushbase dependencies: UnavailableMissing"},
        {Status::UnavailableDisabled, false,
         "Could not resolve all Pushbase dependencies: UnavailableDisabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::PushDependencyStatusName(c.status));
        // Set before the controller exists, because its first frame starts the check that reads
        // this status.
        push->SetStatus(c.status);
        engine::LogCapture log;
        engine::SceneObject& object = engine::CreateObject("PushbaseController");
        auto& controller = object.AddComponent<krvo::PushbaseController>();
        std::vector<std::thread::id> raisedOn;
        auto heard = controller.PushbaseReadyToUseHandler.Subscribe(
            [&] { raisedOn.push_back(std::this_thread::get_id()); });
        // This frame starts the check and the wait lasts until the worker has answered. No frame
        // runs in between, so the flag may already be set while the event must still be pending;
        // the next step raises it.
        core.Step();
        push->WaitForChecks();
        EXPECT_NE(push->LastAnswerThread(), std::this_thread::get_id());
        EXPECT_EQ(controller.IsReadyToUse(), c.ready) << "set by the worker";
        EXPECT_TRUE(raisedOn.empty()) << "nothing raised from the worker";
        core.Step();
        EXPECT_EQ(raisedOn, c.ready ? std::vector<std::thread::id>{std::this_thread::get_id()}
                                    : std::vector<std::thread::id>{});
        // Where no text is expected, the left side stops before Contains gets a null pointer. Both
        // sides are then false, so the log is not judged for the available status.
        EXPECT_EQ(c.logged != nullptr && log.Contains(c.logged), c.logged != nullptr);
        engine::Destroy(object);
        // Lets the destroyed controller go before the next case places its own.
        core.Step();
    }
}

TEST_F(Glue, TheMessageManagerListensOnceReadyAndKeepsTheTokenOutOfTheLog) {
    // Both orders matter: a manager placed first has to wait for the ready event, while one placed
    // afterwards has missed it and must find the controller ready by itself.
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst ? "placed before the check answered" : "placed when ready");
        engine::LogCapture log;
        engine::SceneObject& controllerObject = engine::CreateObject("PushbaseController");
        controllerObject.AddComponent<krvo::PushbaseController>();
        engine::SceneObject* managerObject = nullptr;
        auto placeManager = [&] {
            managerObject = &engine::CreateObject("PushbaseCloudMessageManager");
            managerObject->AddComponent<krvo::PushbaseCloudMessageManager>();
        };
        if (managerFirst)
            placeManager();
        core.Step();
        push->WaitForChecks();
        core.Step();
        if (!managerFirst)
            placeManager();
        core.Step();
        auto& manager = *krvo::PushbaseCloudMessageManager::Instance();
        if (managerFirst) {
            ASSERT_TRUE(Frames([&] { return !manager.Token().empty(); })) << "the stand-in's own";
        }
        push->DeliverToken("secret-token-123");
        push->DeliverMessage({"sender@krvo", "m1", {{"k", "v"}}});
        core.Step();
        EXPECT_EQ(manager.Token(), "secret-token-123");
        // The log may say that a token came, but not which one.
        EXPECT_FALSE(log.Contains("secret-token-123"));
        EXPECT_FALSE(log.Contains("local-push-"));
        EXPECT_TRUE(log.Contains("received a registration token"));
        // Exactly one line for one message: a manager that had subscribed twice would log it
        // twice.
        EXPECT_EQ(log.Count("Received a new message from: sender@krvo"), 1u);
        engine::Destroy(*managerObject);
        engine::Destroy(controllerObject);
        core.Step();
    }
}

TEST_F(Glue, ACheckAnsweringAfterTheControllerIsGoneTouchesNothing) {
    engine::SceneObject& object = engine::CreateObject("PushbaseController");
    object.AddComponent<krvo::PushbaseController>();
    core.Step();
    engine::Destroy(object);
    core.Step();
    // Waits out the worker, then runs one more frame, so that anything its answer queued for the
    // main thread gets to run while no controller exists.
    push->WaitForChecks();
    core.Step();
    EXPECT_EQ(krvo::PushbaseController::Instance(), nullptr);
}

class SharePictures : public Glue {
protected:
    SharePictures() {
        const char* old = std::getenv("KRVO_DATA_DIR");
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (old != nullptr)
            _oldDataDir = old;
        setenv("KRVO_DATA_DIR", (folder.Path() / "data").c_str(), 1);
    }
    // The variable belongs to the whole process, so it is put back for later tests. One that was
    // not set before is removed, not left as an empty text.
    ~SharePictures() override {
        if (_oldDataDir)
            setenv("KRVO_DATA_DIR", _oldDataDir->c_str(), 1);
        else
            unsetenv("KRVO_DATA_DIR");
    }
    static platform::Texture Picture(uint8_t red, uint8_t alpha = 255) {
        platform::Texture texture;
        texture.width = 3;
        texture.height = 2;
        // 3 by 2 pixels at four bytes each, so 24 bytes in all; only red and alpha differ between
        // pictures.
        for (int i = 0; i < 6; ++i)
            texture.rgba.insert(texture.rgba.end(), {red, 20, 30, alpha});
        return texture;
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs one share and the single frame in which it must finish, since the callback writes to a
    // local variable. The result has three states: true, false for a share that failed, and empty
    // when the callback did not come in that frame.
    std::optional<bool> Offer(
        const std::function<void(krvo::Share&, krvo::Share::Callback)>& share) {
        std::optional<bool> shared;
        share(*krvo::Share::Instance(), [&](bool s) { shared = s; });
        EXPECT_FALSE(shared.has_value()) << "written at the end of the frame";
        core.Step();
        return shared;
    }

private:
    std::optional<std::string> _oldDataDir;
};

TEST_F(SharePictures, APictureIsWrittenWholeAsPngAndOfferedAsPng) {
    const auto first =
        Offer([](krvo::Share& s, auto done) { s.SharePicture(Picture(200), "Hi", done); });
    ASSERT_EQ(first, true);
    const std::filesystem::path file = krvo::Share::PicturePath();
    EXPECT_EQ(file.filename(), "ShareScores.png");
    ASSERT_EQ(sheet->Pictures().size(), 1u);
    const auto& offered = sheet->Pictures()[0];
    EXPECT_EQ(offered.picture.file, file);
    EXPECT_EQ(offered.picture.mimeType, "image/png");
    EXPECT_EQ(offered.picture.text, "Hi");
    const auto decoded = platform::ImageDecoder::Decode(offered.bytes);
    ASSERT_TRUE(decoded.has_value()) << "the bytes are a PNG";
    // PNG is lossless, so the red value comes back exactly.
    EXPECT_EQ(decoded->PixelAt(0, 0).r, 200);

    // A second picture replaces the first whole and leaves no temporary file.
    ASSERT_EQ(Offer([](krvo::Share& s, auto done) { s.SharePicture(Picture(90), "", done); }),
              true);
    // Read from the disk this time, not from the sheet: 90 instead of 200 shows that the file
    // itself was replaced.
    EXPECT_EQ(platform::ImageDecoder::Decode(Bytes(file))->PixelAt(0, 0).r, 90);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ShareScores.png"});

    // A picture that cannot be encoded offers nothing and keeps the last file.
    ASSERT_EQ(Offer([](krvo::Share& s, auto done) { s.SharePicture({}, "", done); }), false);
    // Still the two pictures from before, so the empty one did not reach the sheet.
    EXPECT_EQ(sheet->Pictures().size(), 2u);
    EXPECT_EQ(platform::ImageDecoder::Decode(Bytes(file))->PixelAt(0, 0).r, 90);
}

TEST_F(SharePictures, TheScreenIsSharedOpaqueAndTextGoesStraightToTheSheet) {
    // The captured pixels have alpha 0, so the 255 found below can only have been set on the way
    // to the sheet.
    Services::SetScreenCapture(
        std::make_unique<platform::HeadlessScreenCapture>(4, 4, platform::Rgba{10, 200, 30, 0}));
    ASSERT_EQ(Offer([](krvo::Share& s, auto done) { s.ShareScreenshot("score", done); }), true);
    ASSERT_EQ(sheet->Pictures().size(), 1u);
    const auto decoded = platform::ImageDecoder::Decode(sheet->Pictures()[0].bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->PixelAt(1, 1).g, 200);
    EXPECT_EQ(decoded->PixelAt(1, 1).a, 255) << "no alpha in a screenshot";

    std::optional<bool> shared;
    krvo::Share::Instance()->ShareText("come play", [&](bool s) { shared = s; });
    // No frame is run here: unlike a picture, a text has its answer before ShareText returns.
    EXPECT_EQ(shared, true);
    EXPECT_EQ(sheet->Texts(), std::vector<std::string>{"come play"});
}

TEST_F(Glue, StorePagesOpenThroughTheUrlOpener) {
    // This id differs from the one the plain rating button opens, so the pages show whose id was
    // used: the button keeps to its own, and OpenRating at the end takes this one.
    engine::CreateObject("AppRate").AddComponent<krvo::AppRate>()._bundleIndentifier = "vn.krvo";
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&)> add;
        const char* page;
    };
    const Case cases[] = {
        {"rating button", [](engine::SceneObject& o) { o.AddComponent<krvo::RatingButton>(); },
         "https://play.google.com/store/apps/details?id=com.krvo.app"},
        {"rating button of another id",
         [](engine::SceneObject& o) {
             // Set after the component is added but before its first frame, and still used, since
             // the page is opened only at the click.
             o.AddComponent<krvo::RatingButton>()._bundleIndentifier = "vn.other";
         },
         "https://play.google.com/store/apps/details?id=vn.other"},
        {"publisher button",
         [](engine::SceneObject& o) { o.AddComponent<krvo::PublisherButton>(); },
         "https://play.google.com/store/apps/dev?id=5700313618786177705"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the comparison below also proves that one click opens
        // exactly one page.
        opened.clear();
        engine::SceneObject& object = engine::CreateUiObject("Button").Object();
        engine::Button& button = object.AddComponent<engine::Button>();
        c.add(object);
        // Frames for the added component to start and attach itself to the button before the
        // click.
        core.Step();
        core.Step();
        engine::PointerEventData click;
        // The click is handed to this button directly, so the buttons left over from earlier cases
        // do not react.
        button.OnPointerClick(click);
        EXPECT_EQ(opened, std::vector<std::string>{c.page});
    }
    opened.clear();
    krvo::AppRate::OpenRating();
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=vn.krvo"});
}

}  // namespace
}  // namespace economytest
