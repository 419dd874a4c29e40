// The staff console as `krvo --console` starts it (its first scene, the web-service client and
// the console controller) on the manual clock against the local web service in-process on a
// free loopback port, with the helpers of the console tests: accounts made in the store,
// typing and tapping by object path, and the console dialogs it answers with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "admin/BO_AppController.h"
#include "admin/BO_MessagePopup.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/LocalBackendOptions.h"
#include "devserver/webservice/WebServiceServer.h"
#include "foundation/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Text.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/AppStart.h"
#include "shell/UiDriver.h"
#include "ui/popups/PopupController.h"

namespace consoletest {

using devserver::Json;

class ConsoleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(5);
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        krvo::QorvexRequestController::Instance().DiscardAll();
        devserver::WebServiceOptions options =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        options.recordFrames = true;
        web = std::make_unique<devserver::WebServiceServer>(options);
        web->Start();
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        krvo::AppStart::Register({"127.0.0.1", web->Port()});
        engine::Scenes::Load(krvo::AppStart::CONSOLE_FIRST_SCENE);
        ASSERT_TRUE(RunUntil([] { return Scene() == krvo::BO_AppController::LOGIN_SCENE; }));
        // The client connects by itself; a login sent before that is refused "no_connection".
        ASSERT_TRUE(RunUntil([] { return krvo::Qorvex::IsAvailable(); }));
    }

    void TearDown() override {
        engineLoop.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Clear();
        if (web) {
            web->Stop();
        }
        web.reset();
    }

    // Frames of 1/60 s of game time until the condition holds, bounded in real time so that
    // the backend's answers have time to arrive.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            engineLoop->Step();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Settle(int count = 40) {
        int n = 0;
        RunUntil([&] { return ++n >= count; });
    }
    static std::string Scene() { return krvo::SceneLoader::CurrentScene().value_or(""); }

    // A user-name account made in the store; staff when asked.
    std::string MakeAccount(const std::string& userName, const std::string& password, bool staff) {
        devserver::WebServiceStore& store = web->Store();
        const std::string id =
            store.CreateAccount(std::nullopt, userName, store.HashPassword(password), userName).id;
        store.SetAdmin(id, staff);
        return id;
    }

    ::testing::AssertionResult Type(const std::string& path, const std::string& text) {
        krvo::UiTap tap = driver.Type(path, text);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Tap(const std::string& path) {
        krvo::UiTap tap = driver.Tap(path);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    // Types the credentials on "BO_Login" and presses its button.
    void LogIn(const std::string& userName, const std::string& password) {
        const std::string panel = std::string(krvo::BO_AppController::LOGIN_SCENE) + "/LoginPanel/";
        ASSERT_TRUE(Type(panel + "UsernameInput", userName));
        ASSERT_TRUE(Type(panel + "PasswordInput", password));
        ASSERT_TRUE(Tap(panel + "LoginButton"));
    }

    struct Dialog {
        std::string title, content;
    };
    // The newest console message dialog once shown, closed by its OK afterwards.
    std::optional<Dialog> TakeMessage() {
        krvo::PopupController* popups = krvo::PopupController::Instance();
        krvo::BasePopup* found = nullptr;
        const bool open = RunUntil([&] {
            for (krvo::BasePopup* p : popups->ActivePopups()) {
                if (p->PopupName == krvo::BO_MessagePopup::NAME_POPUP) {
                    found = p;
                }
            }
            return found != nullptr;
        });
        if (!open) {
            return std::nullopt;
        }
        Settle();
        auto text = [&](const char* name) {
            return found->Object()
                .FindChild(std::string("PopupView/") + name)
                ->GetComponent<engine::Text>()
                ->GetText();
        };
        Dialog dialog{text("Title"), text("Content")};
        EXPECT_TRUE(Tap(krvo::UiDriver::PathOf(found->Object()) + "/PopupView/OkeButton"));
        Settle();
        return dialog;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> web;
    std::unique_ptr<engine::Engine> engineLoop;
    krvo::UiDriver driver;
};

}  // namespace consoletest
