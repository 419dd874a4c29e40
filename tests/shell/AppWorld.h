// The whole app on the manual clock against both local backends in-process on free loopback
// ports: the first scene of the app, every scene and template, and the headless player who
// taps the road in (language, terms, guest login, the new-player set-up) unless a fixture
// leaves it to its test. The backends can be stopped and
// started again on the same ports and data, as a restarted backend would be.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/LocalBackendOptions.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/DefaultConfig.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "foundation/AppData.h"
#include "foundation/ConnectType.h"
#include "foundation/SceneLoader.h"
#include "foundation/StorageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/AppStart.h"
#include "shell/HeadlessPlayer.h"
#include "shell/KRVO_Controller.h"
#include "table/RealtimeManager.h"
#include "ui/popups/PopupController.h"

namespace apptest {

class AppWorld : public ::testing::Test {
protected:
    static constexpr const char* ZONE = "krvo";

    void SetUp() override {
        engine::Random::Seed(11);
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        // Downloaded bundles go to this run's own cache, not the user's.
        setenv("KRVO_CACHE_DIR", (folder.Path() / "cache").c_str(), 1);
        krvo::QorvexRequestController::Instance().DiscardAll();
        // The installation has had its first home visit already, so that no avatar popup
        // covers what the test opens, unless the test is about that visit.
        if (!firstHomeVisit) {
            krvo::AppData seen;
            seen.showAvatarFeature = true;
            krvo::StorageManager::SaveJson(seen, krvo::KRVO_Controller::APP_DATA);
        }
        StartBackends();
        StartApp();
    }

    void TearDown() override {
        StopApp();
        StopBackends();
        unsetenv("KRVO_CACHE_DIR");
    }

    // The app's run, from its first scene, over the device's stored data.
    void StartApp() {
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Add(
            [this](const std::string& name) { scenes.push_back(name); });
        krvo::AppStart::Register({"127.0.0.1", webPort});
        engine::CreateObject("HeadlessPlayer")
            .AddComponent<krvo::HeadlessPlayer>(
                krvo::HeadlessPlayerOptions{playRoadIn, false, 0, {}});
        engine::Scenes::Load(krvo::AppStart::FIRST_SCENE);
    }
    void StopApp() {
        engineLoop.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        krvo::RealtimeManager::DisconnectHandler.Clear();
        krvo::RealtimeManager::LoginHandler.Clear();
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Clear();
    }
    // The app quits and starts again on the same device; the backends keep running.
    void RestartApp() {
        StopApp();
        scenes.clear();
        StartApp();
    }

    // The first start picks free ports; a restart takes the same ports and the same data.
    void StartBackends() {
        devserver::WebServiceOptions options =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        options.port = webPort;
        options.httpPort = httpPort;
        options.recordFrames = recordFrames;
        options.languagePackagePath =
            devserver::DefaultConfigPath().parent_path() / "language_package.json";
        if (webOptions) {
            webOptions(options);
        }
        web = std::make_unique<devserver::WebServiceServer>(options);
        web->Start();
        webPort = web->Port();
        httpPort = web->HttpPort().value_or(0);

        devserver::RealtimeServerSettings settings;
        settings.port = realtimePort;
        settings.zones = {ZONE};
        realtime = std::make_unique<devserver::RealtimeServer>(settings, web->Verifier());
        if (cardTables)
            tableBackend = std::make_unique<devserver::WebServiceTableBackend>(*web);
        realtime->SetZoneExtension(
            ZONE, std::make_unique<devserver::CardZoneExtension>(tableBackend.get()));
        ASSERT_TRUE(realtime->Start());
        realtimePort = realtime->Port();
        web->SetRealtimeEndpoint("127.0.0.1", realtimePort);
    }

    void StopBackends() {
        if (realtime) {
            realtime->Stop();
        }
        realtime.reset();
        tableBackend.reset();
        if (web) {
            web->Stop();
        }
        web.reset();
    }

    // Frames of 1/60 s of game time until the condition holds, bounded in real time so that
    // the backends' answers have time to arrive.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            engineLoop->Step();
            ++frames;
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    static krvo::KRVO_Controller& Controller() { return *krvo::KRVO_Controller::Instance(); }
    static std::string Scene() { return krvo::SceneLoader::CurrentScene().value_or(""); }
    static bool HomeAndConnected() {
        return Scene() == "Home" && krvo::KRVO_Controller::Instance() &&
               Controller().SystemConnectType() == krvo::ConnectType::Connected;
    }
    // The player closes the daily bonus that the first login of the day opens on "Home".
    bool CloseDailyBonus() {
        krvo::PopupController* popups = krvo::PopupController::Instance();
        if (!popups || !RunUntil([&] { return popups->IsActive("NewDailyBonusPopup"); })) {
            return false;
        }
        popups->HidePopup("NewDailyBonusPopup");
        return RunUntil([&] { return !popups->HasActivePopup(); });
    }
    // Whether the realtime server counts the signed-in player in its zone.
    bool InZone() {
        bool found = false;
        const std::string id = krvo::AccountManager::Instance().MyAccount.Id();
        realtime->Execute(
            [&](devserver::RealtimeServer& s) { found = s.FindUserByName(ZONE, id) != nullptr; });
        return found;
    }

    // Off in a fixture whose test taps the road in itself.
    bool playRoadIn = true;
    // On in a fixture whose test is about the first visit to home of an installation.
    bool firstHomeVisit = false;
    // A fixture's own settings of the web service, set before SetUp.
    std::function<void(devserver::WebServiceOptions&)> webOptions;
    // On in a fixture that sits at card tables: the zone runs them over the web service.
    bool cardTables = false;
    // On in a fixture that reads the web service's received frames.
    bool recordFrames = false;
    testing_support::TempFolder folder;
    uint16_t webPort = 0;
    uint16_t httpPort = 0;
    uint16_t realtimePort = 0;
    std::unique_ptr<devserver::WebServiceServer> web;
    std::unique_ptr<devserver::RealtimeServer> realtime;
    std::unique_ptr<devserver::WebServiceTableBackend> tableBackend;
    std::unique_ptr<engine::Engine> engineLoop;
    std::vector<std::string> scenes;
    int64_t frames = 0;
};

}  // namespace apptest
