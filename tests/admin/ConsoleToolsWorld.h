// The staff console on the manual clock against the real local web service in-process: a staff
// account made through the store, the console started from its first scene and logged in on
// "BO_Login" until "BO_Home" shows its tools, plus the helpers of the tool tests: taps and
// typing by path, the console's dialogs read and closed, popups found by name, the frames the
// backend received, and a second client signed in as a player.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/LocalBackendOptions.h"
#include "devserver/WebServiceTestSupport.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceServer.h"
#include "foundation/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/AppStart.h"
#include "shell/UiDriver.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"

namespace consoletest {

using devserver::Json;

class ConsoleToolsWorld : public ::testing::Test {
protected:
    static constexpr const char* STAFF_USER = "staff01";
    static constexpr const char* STAFF_PASSWORD = "secret-01";

    void SetUp() override {
        engine::Random::Seed(7);
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        setenv("KRVO_CACHE_DIR", (folder.Path() / "cache").c_str(), 1);
        krvo::QorvexRequestController::Instance().DiscardAll();
        devserver::WebServiceOptions options =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        options.recordFrames = true;
        web = std::make_unique<devserver::WebServiceServer>(options);
        web->Start();
        staffId = MakeAccount("Staff One", STAFF_USER, STAFF_PASSWORD);
        web->Store().SetAdmin(staffId, true);
        // The shop entries as the console's configuration reads them.
        web->Store().SetConfig(
            "shopConfig",
            R"({"shops":[{"id":"chip_1"},{"id":"chip_2"}],"gemShops":[{"id":"gem_1"}]})");
        if (beforeLogin) {
            beforeLogin();
        }
        // The console's screen; a window test's window says the same.
        engine::Screen::SetResolution(1280, 720);
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        krvo::AppStart::Register({"127.0.0.1", web->Port()});
        engine::Scenes::Load(krvo::AppStart::CONSOLE_FIRST_SCENE);
        ASSERT_TRUE(RunUntil([] { return Scene() == "BO_Login" && krvo::Qorvex::IsAvailable(); }))
            << Scene();
        ASSERT_TRUE(Type("BO_Login/LoginPanel/UsernameInput", STAFF_USER));
        ASSERT_TRUE(Type("BO_Login/LoginPanel/PasswordInput", STAFF_PASSWORD));
        ASSERT_TRUE(Tap("BO_Login/LoginPanel/LoginButton"));
        ASSERT_TRUE(RunUntil([] { return Scene() == "BO_Home"; })) << Scene();
        ASSERT_EQ(TakeMessage(), "Đăng nhập thành công!!!");
    }

    void TearDown() override {
        player.reset();
        engineLoop.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Clear();
        web->Stop();
        web.reset();
        engine::Screen::Reset();
        unsetenv("KRVO_CACHE_DIR");
    }

    static std::string Scene() { return krvo::SceneLoader::CurrentScene().value_or(""); }
    static krvo::PopupController& Popups() { return *krvo::PopupController::Instance(); }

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
        ASSERT_TRUE(RunUntil([&] { return ++n >= count; }));
    }
    // The frames of that event key the backend received, as JSON, oldest first.
    std::vector<Json> Sent(const std::string& eventKey) {
        std::vector<Json> found;
        for (const devserver::WebServiceServer::ReceivedFrame& frame : web->Received()) {
            if (frame.eventKey == eventKey || frame.requestClass == eventKey) {
                found.push_back(Json::parse(frame.text, nullptr, false));
            }
        }
        return found;
    }
    // Runs frames until that many frames of the event key have arrived; the last of them.
    Json WaitSent(const std::string& eventKey, size_t count = 1) {
        EXPECT_TRUE(RunUntil([&] { return Sent(eventKey).size() >= count; }))
            << eventKey << " x" << count;
        const std::vector<Json> sent = Sent(eventKey);
        return sent.size() >= count ? sent[count - 1] : Json();
    }

    ::testing::AssertionResult Tap(const std::string& path) {
        if (!RunUntil([&] { return krvo::UiDriver::CanTap(path).Ok(); }, std::chrono::seconds(5))) {
            return ::testing::AssertionFailure() << krvo::UiDriver::CanTap(path).failure;
        }
        krvo::UiTap tap = driver.Tap(path);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        // One frame: the tap is dispatched in it.
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Type(const std::string& path, const std::string& text) {
        if (!RunUntil([&] { return krvo::UiDriver::CanTap(path).Ok(); }, std::chrono::seconds(5))) {
            return ::testing::AssertionFailure() << krvo::UiDriver::CanTap(path).failure;
        }
        krvo::UiTap tap = driver.Type(path, text);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }

    // The newest open popup of that name, once it is shown and listens.
    krvo::BasePopup* Shown(std::string_view name) {
        krvo::BasePopup* found = nullptr;
        const bool open = RunUntil([&] {
            found = nullptr;
            for (krvo::BasePopup* p : Popups().ActivePopups()) {
                if (p->PopupName == name && !p->IsHidden()) {
                    found = p;
                }
            }
            return found != nullptr;
        });
        EXPECT_TRUE(open) << name << " did not open";
        if (open) {
            Settle();
        }
        return found;
    }
    template <class Popup>
    Popup* ShownAs(std::string_view name) {
        return dynamic_cast<Popup*>(Shown(name));
    }
    static std::string In(krvo::BasePopup& popup, std::string_view path) {
        return krvo::UiDriver::PathOf(popup.Object()) + "/PopupView/" + std::string(path);
    }
    template <class T = engine::SceneObject>
    static T* Part(krvo::BasePopup& popup, std::string_view path) {
        engine::SceneObject* found = popup.Object().FindChild("PopupView/" + std::string(path));
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return found;
        } else {
            return found != nullptr ? found->GetComponent<T>() : nullptr;
        }
    }
    static std::string TextOf(krvo::BasePopup& popup, std::string_view path) {
        const engine::Text* text = Part<engine::Text>(popup, path);
        return text != nullptr ? text->GetText() : "(no label)";
    }
    static std::string FieldOf(krvo::BasePopup& popup, std::string_view path) {
        const engine::InputField* field = Part<engine::InputField>(popup, path);
        return field != nullptr ? field->GetText() : "(no field)";
    }
    // The text of the newest console message (and its title), closed by its button afterwards.
    std::string TakeMessage(std::string* title = nullptr) {
        krvo::BasePopup* message = Shown("BO_MessagePopup");
        if (message == nullptr) {
            return "(no message)";
        }
        const std::string text = TextOf(*message, "Content");
        if (title != nullptr) {
            *title = TextOf(*message, "Title");
        }
        EXPECT_TRUE(Tap(In(*message, "OkeButton")));
        Settle();
        return text;
    }
    bool MessageOpen() { return Popups().IsActive("BO_MessagePopup"); }
    void Confirm(bool yes) {
        krvo::BasePopup* confirm = Shown("BO_ConfirmPopup");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(Tap(In(*confirm, yes ? "OkeButton" : "CancelButton")));
        Settle();
    }
    void CloseAll() {
        Popups().HideAnyPopup();
        Settle();
    }

    // An account of the store, its id; with a user name and password when given.
    std::string MakeAccount(const std::string& name, const std::string& user = "",
                            const std::string& password = "") {
        devserver::WebServiceStore& store = web->Store();
        return store
            .CreateAccount(std::nullopt,
                           user.empty() ? std::nullopt : std::optional<std::string>(user),
                           password.empty() ? std::string() : store.HashPassword(password), name)
            .id;
    }
    void SetBalances(const std::string& id, int64_t chips, int64_t gems) {
        devserver::Statement(web->Store().Db(),
                             "UPDATE accounts SET chips = ?1, gems = ?2 WHERE id = ?3")
            .Bind(1, chips)
            .Bind(2, gems)
            .Bind(3, id)
            .Run();
    }
    int64_t Chips(const std::string& id) { return web->Store().AccountById(id)->chips; }
    int64_t Gems(const std::string& id) { return web->Store().AccountById(id)->gems; }

    // A second client, signed in by device as a new player; its account id.
    std::string ConnectPlayer(const std::string& deviceId = "player-device") {
        player = std::make_unique<wstest::Client>(web->Port());
        const Json reply =
            PlayerCall(wstest::Request(".DeviceAuthenticationRequest", {{"deviceId", deviceId}}));
        return reply.value("userId", std::string());
    }
    // Sends as the player and runs frames until the reply with its request id arrives.
    Json PlayerCall(const Json& request) {
        player->Send(request);
        std::optional<Json> reply;
        EXPECT_TRUE(RunUntil([&] {
            for (const Json& frame : player->frames) {
                if (frame.is_object() && frame.value("requestId", "") == request["requestId"]) {
                    reply = frame;
                    return true;
                }
            }
            return false;
        })) << request.dump();
        return reply.value_or(Json());
    }
    // Runs frames until the player has been pushed a script message of that key.
    std::optional<Json> PlayerPush(const std::string& key) {
        std::optional<Json> push;
        RunUntil([&] {
            for (const Json& frame : player->frames) {
                if (frame.is_object() && frame.value("messageKey", "") == key) {
                    push = frame;
                    return true;
                }
            }
            return player->closed.has_value();
        });
        return push;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> web;
    std::unique_ptr<engine::Engine> engineLoop;
    std::unique_ptr<wstest::Client> player;
    krvo::UiDriver driver;
    std::string staffId;
    // A fixture's own set-up of the backend, after the staff account is made and before the
    // console logs in.
    std::function<void()> beforeLogin;
};

}  // namespace consoletest
