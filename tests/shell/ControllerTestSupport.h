// The app controller's world: the service world of the backend tests (manual clocks, the local
// web-service backend in-process, a connected client), every scene of the app with a bare root
// view of its kind, the real popup templates, the app's popup queue and the controller itself.
// Dialogs are read from the popups that are really open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/BonusManager.h"
#include "backend/ServiceTestSupport.h"
#include "backend/WebserviceManager.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Database.h"
#include "economy/AdsController.h"
#include "economy/EconomyPopupTemplates.h"
#include "economy/FacebookHelper.h"
#include "economy/SignInWithAppleHelper.h"
#include "foundation/BaseSceneView.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneLoader.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/ScreenPopupTemplates.h"
#include "shell/AppScenes.h"
#include "shell/KRVO_Controller.h"
#include "table/RealtimeManager.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/KRVO_PopupQueue.h"
#include "ui/popups/PopupController.h"

namespace controllertest {

using krvo::Json;
using krvo::KRVO_Controller;

// 2027-01-15 08:00:00 UTC.
constexpr int64_t TEST_NOW_MS = 1'800'000'000'000 - 1'800'000'000'000 % 86'400'000 + 8 * 3'600'000;
constexpr int64_t HOUR_MS = 3'600'000;

// Every scene of the app, each with a bare root view of its kind and nothing else.
inline void RegisterBareScenes() {
    for (const krvo::AppScene& scene : krvo::AppSceneTable()) {
        const krvo::SceneRootKind kind = scene.kind;
        const std::string name = scene.name;
        engine::Scenes::Register(name, [kind, name] {
            if (kind == krvo::SceneRootKind::Blank) {
                return;
            }
            engine::SceneObject& root = engine::CreateObject(name);
            if (kind == krvo::SceneRootKind::View) {
                root.AddComponent<krvo::BaseView>();
            } else {
                root.AddComponent<krvo::BaseSceneView>();
            }
        });
    }
}

// One open popup as the player sees it.
struct Shown {
    std::string name;
    std::string title;
    std::string content;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.name << ", " << shown.title << ", " << shown.content << "}";
}

inline std::string T(std::string_view key) {
    return krvo::LanguageManager::Get(key);
}

class ControllerTest : public backendtest::ServiceTest {
protected:
    void SetUp() override {
        engine::Clock::Set(TEST_NOW_MS);
        ServiceTest::SetUp();
        RegisterBareScenes();
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        krvo::RegisterEconomyPopupTemplates();
        Popups();
        queue = &engine::CreateObject("PopupQueue").AddComponent<krvo::KRVO_PopupQueue>();
        // The platform helpers the app's start places.
        krvo::AdsController::Place();
        engine::CreateObject("FacebookHelper").AddComponent<krvo::FacebookHelper>();
        engine::CreateObject("SignInWithAppleHelper").AddComponent<krvo::SignInWithAppleHelper>();
        controller = &engine::CreateObject("Controller").AddComponent<KRVO_Controller>();
        registry = krvo::WebserviceManager::Instance();
        Frame();
    }

    void TearDown() override {
        ServiceTest::TearDown();
        engine::Clock::UseSystem();
    }

    // One frame without game time.
    void Frame() { engineLoop->Step(0); }
    // Game time in quarter seconds, each frame also letting the backend's answers in.
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            engineLoop->Step(0.25);
            Settle();
        }
    }
    // Also no realtime event waiting to be handed out.
    bool Quiescent(size_t unanswered) override {
        krvo::RealtimeManager* manager = krvo::RealtimeManager::Instance();
        const platform::RealtimeClient* client = manager != nullptr ? manager->Client() : nullptr;
        return ServiceTest::Quiescent(unanswered) &&
               (client == nullptr || client->WaitingEventCount() == 0);
    }

    krvo::PopupController& Popups() { return *krvo::PopupController::Instance(); }

    [[nodiscard]] static std::string Scene() {
        return krvo::SceneLoader::CurrentScene().value_or("");
    }

    // The open popups, oldest first, with the texts of the message and confirm dialogs.
    std::vector<Shown> Open() {
        Frame();  // dialogs read their arguments a frame after they open
        std::vector<Shown> out;
        for (krvo::BasePopup* popup : Popups().ActivePopups()) {
            Shown shown{popup->Object().Name(), "", ""};
            if (auto* title = popup->Object().FindChild("PopupView/Title")) {
                if (auto* text = title->GetComponent<engine::Text>()) {
                    shown.title = text->GetText();
                }
            }
            if (auto* content = popup->Object().FindChild("PopupView/Content")) {
                if (auto* text = content->GetComponent<engine::Text>()) {
                    shown.content = text->GetText();
                }
            }
            out.push_back(shown);
        }
        return out;
    }
    std::vector<std::string> OpenNames() {
        std::vector<std::string> out;
        for (const Shown& shown : Open()) {
            out.push_back(shown.name);
        }
        return out;
    }

    // Clicks a button of the newest popup, as the event system would.
    void ClickOnTop(std::string_view path) {
        krvo::BasePopup* popup = Popups().GetLastPopup();
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* object = popup->Object().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        engine::PointerEventData event;
        button->OnPointerClick(event);
    }

    void CloseAllPopups() {
        Popups().HideAnyPopup();
        RunSeconds(1);
    }

    // The account a device login of this client reaches, made now.
    std::string MakeDeviceAccount() {
        std::string id = DeviceLogin();
        EXPECT_FALSE(id.empty());
        return id;
    }
    void SetNewPlayer(const std::string& id, bool newPlayer) {
        devserver::Statement(server->Store().Db(),
                             "UPDATE accounts SET new_player = ?2 WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, int64_t{newPlayer ? 1 : 0})
            .Run();
    }
    void SetProfile(const std::string& id, const std::string& member, const Json& value) {
        devserver::AccountProfiles profiles(server->Store().Db());
        Json profile = profiles.Get(id);
        profile[member] = value;
        profiles.Put(id, profile);
    }

    // Logs in by device through the controller and waits, bounded in real time, until the
    // required services loaded or failed; true when they loaded. Game time moves slowly
    // meanwhile, since the services load a second apart.
    bool LoginAndLoad() {
        bool done = false;
        auto ok = registry->InitWebserviceCompleteHandler.Add([&] { done = true; });
        auto failed = registry->InitWebserviceFailHandler.Add([&] { done = true; });
        controller->TLoginSystem();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < end) {
            engineLoop->Step(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        registry->InitWebserviceCompleteHandler.Remove(ok);
        registry->InitWebserviceFailHandler.Remove(failed);
        return done && registry->IsInitService();
    }

    // A loaded player with a name that needs no set-up, on "Home", with no popup open or
    // queued (the daily bonus is let in, then dropped).
    void LoginHome() {
        std::string id = MakeDeviceAccount();
        server->Store().SetName(id, "Player One");
        SetNewPlayer(id, false);
        bool bonus = false;
        auto answered = krvo::BonusManager::Instance().OnUpdateStatusDailyBonusHandler.Add(
            [&] { bonus = true; });
        ASSERT_TRUE(LoginAndLoad());
        ASSERT_EQ(Scene(), "Home");
        EXPECT_TRUE(Pump([&] { return bonus; })) << "the daily bonus answer";
        krvo::BonusManager::Instance().OnUpdateStatusDailyBonusHandler.Remove(answered);
        queue->RemoveAll();
        Popups().HideAnyPopup();
    }

    KRVO_Controller* controller = nullptr;
    krvo::WebserviceManager* registry = nullptr;
    krvo::KRVO_PopupQueue* queue = nullptr;
};

}  // namespace controllertest
